# Every outside library comes from Debian packages that scripts/install-deps.sh installs.
find_package(PkgConfig REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
find_package(SDL2 CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

if(BLOCKWILD_BUILD_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(BLOCKWILD_BUILD_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
# Single-precision Bullet through CMake's own module; Debian's BulletConfig.cmake is broken.
find_package(Bullet REQUIRED)
