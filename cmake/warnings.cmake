# Every target of ours compiles warning-clean with these.
add_library(blockwild_warnings INTERFACE)
target_compile_options(blockwild_warnings INTERFACE -Wall -Wextra -Wpedantic
                       $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)

# A folder's library: explicit sources, our warnings, includes from the project root so that
# headers are named by their folder ("engine/core/scene.h").
function(blockwild_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE blockwild_warnings)
endfunction()
