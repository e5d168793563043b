/*
 * Starts real programs and watches them from outside, through the files they write and the process
 * list in /proc. Starting does not wait for the program to end, so results are polled for. Failure
 * to start, by contrast, must be known when the call returns.
 */
#include "engine/core/process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "tests/engine/temp_folder.h"

namespace bw {
namespace {

// Polls `done` for a few seconds; started programs finish on their own schedule.
bool Eventually(const std::function<bool()>& done) {
  // 500 tries 10 ms apart give about five seconds.
  for (int i = 0; i < 500; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // One more check, for a condition met during the last sleep.
  return done();
}

// Any process, running or zombie, whose parent is this test program.
int ChildProcessCount() {
  int children = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    // Only the all-digit names in /proc are processes.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    // A process may end between the listing and this read, so a failed read is skipped.
    if (!std::getline(stat, line)) continue;
    // "pid (command) state ppid ...": the command may hold spaces and parentheses.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int parent = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) == 2 &&
        parent == ::getpid()) {
      ++children;
    }
  }
  return children;
}

TEST(ProcessTest, StartedProgramIsReapedWhenItEnds) {
  // The count covers the whole test program, so a child left by anything earlier would spoil the
  // result.
  ASSERT_EQ(ChildProcessCount(), 0);
  ASSERT_TRUE(SpawnDetached({"true"}));
  EXPECT_TRUE(Eventually([] { return ChildProcessCount() == 0; })) << "a zombie was left";
}

TEST(ProcessTest, ArgumentsArriveExactlyAsGiven) {
  test::TempFolder folder;
  const auto out = folder / "out";
  const std::string tricky = "a b; echo $(id) > hacked 'q' \"dq\" *";
  // The script's $0 is the second "sh", $1 the tricky text and $2 the output path. It writes to a
  // ".part" file and renames it, so once the output exists its content is complete.
  ASSERT_TRUE(
      SpawnDetached({"sh", "-c", "printf '%s' \"$1\" > \"$2.part\" && mv \"$2.part\" \"$2\"", "sh",
                     tricky, out.string()}));
  ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(out); }));
  EXPECT_EQ(ReadFile(out), tricky);
  // Had a shell interpreted the text, its redirection would have created this file.
  EXPECT_FALSE(std::filesystem::exists("hacked"));
}

TEST(ProcessTest, ProgramThatCannotStartIsAnError) {
  for (const std::vector<std::string>& argv : std::vector<std::vector<std::string>>{
           {}, {""}, {"blockwild-no-such-program"}, {"/no/such/folder/program"}}) {
    SCOPED_TRACE(argv.empty() ? "(none)" : argv[0]);
    LogCapture capture;
    EXPECT_FALSE(SpawnDetached(argv));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
  }
}

}  // namespace
}  // namespace bw
