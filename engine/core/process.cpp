#include "engine/core/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <exception>
#include <system_error>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace bw {

namespace {

// Owns a posix_spawnattr_t for the length of one spawn.
class SpawnAttributes {
 public:
  SpawnAttributes() { ok_ = ::posix_spawnattr_init(&attr_) == 0; }
  ~SpawnAttributes() {
    if (ok_) ::posix_spawnattr_destroy(&attr_);
  }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;

  // A fresh signal state: the game may block or ignore signals (SIGPIPE) on its threads, and the
  // program we start should not inherit that.
  bool Prepare() {
    if (!ok_) return false;
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    return ::posix_spawnattr_setsigmask(&attr_, &none) == 0 &&
           ::posix_spawnattr_setsigdefault(&attr_, &defaults) == 0 &&
           ::posix_spawnattr_setpgroup(&attr_, 0) == 0 &&
           ::posix_spawnattr_setflags(
               &attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP) == 0;
  }
  const posix_spawnattr_t* get() const { return &attr_; }

 private:
  posix_spawnattr_t attr_{};
  bool ok_ = false;
};

void Reap(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

bool SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) {
    Log::Error("Cannot start a program: no program named");
    return false;
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  SpawnAttributes attributes;
  if (!attributes.Prepare()) {
    Log::Error("Cannot start " + argv[0] + ": setting up the new process failed");
    return false;
  }
  pid_t pid = 0;
  const int error = ::posix_spawnp(&pid, args[0], nullptr, attributes.get(), args.data(), environ);
  if (error != 0) {
    Log::Error("Cannot start " + argv[0] + ": " +
               std::error_code(error, std::generic_category()).message());
    return false;
  }
  try {
    std::thread(Reap, pid).detach();
  } catch (const std::exception& e) {
    // The program runs regardless; it only lingers as a zombie until the game exits.
    Log::Warning("Started " + argv[0] + " but cannot wait for it: " + e.what());
  }
  return true;
}

}  // namespace bw
