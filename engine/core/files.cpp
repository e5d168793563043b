#include "engine/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"

namespace bw {

namespace {

// -1 when no failure is injected, else the WriteStep to fail at.
std::atomic<int> injectedFailure{-1};

bool FailsAt(WriteStep step) { return injectedFailure.load() == static_cast<int>(step); }

std::string ErrnoText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

void LogWriteError(const std::filesystem::path& path, std::string_view what, int error) {
  Log::Error("Cannot save " + path.string() + ": " + std::string(what) + " failed (" +
             ErrnoText(error) + ")");
}

// A name no other writer in this or another process picks at the same moment; dot-prefixed so
// folder listings and the game's own scans skip it.
std::filesystem::path TempPathFor(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  std::string name(".");
  name += path.filename().string();
  name += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  return path.parent_path() / name;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The rename is only durable once the folder's entry is on disk too. Failing here is not worth
// failing the save for: the new file is already in place.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
  if (path.filename().empty()) {
    Log::Error("Cannot save to " + path.string() + ": it names a folder, not a file");
    return false;
  }
  const std::filesystem::path temp = TempPathFor(path);
  int fd = -1;
  if (FailsAt(WriteStep::Create)) {
    errno = ENOSPC;
  } else {
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  }
  if (fd < 0) {
    LogWriteError(path, "creating a temporary file", errno);
    return false;
  }

  std::string_view failedStep;
  int error = 0;
  auto fail = [&](std::string_view step, int code) {
    if (error != 0) return;  // keep the first cause; later ones follow from it
    failedStep = step;
    error = code;
  };
  if (FailsAt(WriteStep::Write)) {
    WriteAll(fd, bytes.substr(0, bytes.size() / 2));
    fail("writing", ENOSPC);
  } else if (!WriteAll(fd, bytes)) {
    fail("writing", errno);
  }
  if (error == 0) {
    if (FailsAt(WriteStep::Sync)) {
      fail("syncing", EIO);
    } else if (::fsync(fd) != 0) {
      fail("syncing", errno);
    }
  }
  // close can report a delayed write error too.
  if (::close(fd) != 0) fail("closing", errno);
  if (error == 0) {
    if (FailsAt(WriteStep::Rename)) {
      fail("replacing the old file", EIO);
    } else if (::rename(temp.c_str(), path.c_str()) != 0) {
      fail("replacing the old file", errno);
    }
  }
  if (error != 0) {
    ::unlink(temp.c_str());
    LogWriteError(path, failedStep, error);
    return false;
  }
  SyncFolder(path.parent_path());
  return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    if (error != ENOENT) Log::Error("Cannot read " + path.string() + ": " + ErrnoText(error));
    return std::nullopt;
  }
  // Read straight into the result, sized from the file (a world file runs to tens of
  // megabytes); whatever follows that size, if the file grew, is read to its end all the same.
  std::string bytes;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size > 0) bytes.resize(static_cast<size_t>(info.st_size));
  size_t used = 0;
  char spill[64 * 1024];
  while (true) {
    const bool full = used == bytes.size();
    const ssize_t n = full ? ::read(fd, spill, sizeof spill)
                           : ::read(fd, bytes.data() + used, bytes.size() - used);
    if (n == 0) break;
    if (n < 0) {
      const int error = errno;
      if (error == EINTR) continue;
      Log::Error("Cannot read " + path.string() + ": " + ErrnoText(error));
      ::close(fd);
      return std::nullopt;
    }
    if (full) bytes.append(spill, static_cast<size_t>(n));
    used += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(used);
  return bytes;
}

std::filesystem::path DefaultDataFolder() {
  // Relative values are ignored, as the XDG rules ask: they would move with the working folder.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && *dataHome && std::filesystem::path(dataHome).is_absolute()) {
    return std::filesystem::path(dataHome) / "blockwild";
  }
  std::string home;
  if (const char* homeVar = std::getenv("HOME"); homeVar && *homeVar) {
    home = homeVar;
  } else {
    // Services and some launchers start us without HOME; the account database still knows it.
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found &&
        found->pw_dir) {
      home = found->pw_dir;
    }
  }
  if (home.empty()) {
    Log::Warning("Neither XDG_DATA_HOME nor HOME is set; keeping data in the working folder");
    return std::filesystem::path("blockwild");
  }
  return std::filesystem::path(home) / ".local" / "share" / "blockwild";
}

bool EnsureFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  if (std::filesystem::exists(folder, ec)) {
    Log::Error("Cannot use " + folder.string() + " as a folder: something else is there");
    return false;
  }
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    Log::Error("Cannot create the folder " + folder.string() + ": " + ec.message());
    return false;
  }
  return true;
}

ScopedWriteFailure::ScopedWriteFailure(WriteStep step) {
  injectedFailure.store(static_cast<int>(step));
}

ScopedWriteFailure::~ScopedWriteFailure() { injectedFailure.store(-1); }

}  // namespace bw
