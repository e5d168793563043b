/*
 * Checks how log records reach their sinks: the in-memory capture, the console and the file. Log
 * calls are global and go to every registered sink, so a test registers its own, logs, and looks
 * at what arrived. Captures register themselves for their lifetime, whereas the console and file
 * sinks are added and removed by hand.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "tests/engine/temp_folder.h"

namespace bw {
namespace {

// Supplies the display name that a record should carry as its context.
class NamedThing : public Object {
 public:
  std::string_view DisplayName() const override { return "Torch"; }
};

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(LogTest, CaptureKeepsLevelMessageAndContext) {
  LogCapture capture;
  NamedThing torch;
  Log::Info("lit");
  Log::Warning("low fuel", &torch);
  Log::Error("burnt out");

  // Held as a separate vector because the records are still formatted after the capture has been
  // cleared.
  const std::vector<LogRecord> records = capture.records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].level, LogLevel::Info);
  EXPECT_EQ(records[0].context, "");
  EXPECT_EQ(records[1].level, LogLevel::Warning);
  EXPECT_EQ(records[1].message, "low fuel");
  EXPECT_EQ(records[1].context, "Torch");
  EXPECT_EQ(records[2].level, LogLevel::Error);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(capture.Contains("fuel"));
  EXPECT_FALSE(capture.Contains("water"));

  capture.Clear();
  EXPECT_TRUE(capture.records().empty());
  EXPECT_EQ(FormatLogRecord(records[1]), "[warning] Torch: low fuel");
  EXPECT_EQ(FormatLogRecord(records[0]), "[info] lit");
}

TEST(LogTest, DestroyedCaptureStopsReceivingAndOthersGoOn) {
  LogCapture outer;
  {
    LogCapture inner;
    Log::Info("both");
    EXPECT_EQ(inner.records().size(), 1u);
  }
  Log::Info("outer only");
  // The outer capture has "both" and "outer only"; the inner one saw just the first.
  EXPECT_EQ(outer.records().size(), 2u);

  // Registering the same sink twice must not deliver twice.
  Log::AddSink(&outer);
  Log::Info("once");
  EXPECT_EQ(outer.records().size(), 3u);
}

TEST(LogTest, RecordsFromManyThreadsAllArrive) {
  LogCapture capture;
  constexpr int kThreads = 8;
  constexpr int kEach = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < kEach; ++i) Log::Warning("mesh");
    });
  }
  // All writers must have finished before the count, which should be 8 * 500 = 4000.
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(capture.Count(LogLevel::Warning), kThreads * kEach);
}

TEST(LogTest, ConsoleSplitsInfoFromProblems) {
  ConsoleLogSink console;
  Log::AddSink(&console);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Log::Info("saved");
  Log::Warning("slow frame");
  Log::Error("no audio");
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  // The sink is a local variable, so it is taken off the list before it goes out of scope.
  Log::RemoveSink(&console);

  EXPECT_EQ(out, "[info] saved\n");
  EXPECT_EQ(err, "[warning] slow frame\n[error] no audio\n");
}

TEST(LogTest, FileSinkAppendsAcrossOpenings) {
  test::TempFolder folder;
  const auto path = folder / "game.log";
  // Each pass opens the same path anew, so the second would lose the first line if opening
  // truncated the file.
  for (const char* message : {"first run", "second run"}) {
    FileLogSink file(path);
    ASSERT_TRUE(file.IsOpen());
    Log::AddSink(&file);
    Log::Info(message);
    // Flushed per line: the content is on disk while the sink is still open.
    EXPECT_NE(ReadAll(path).find(message), std::string::npos);
    Log::RemoveSink(&file);
  }
  EXPECT_EQ(ReadAll(path), "[info] first run\n[info] second run\n");
}

TEST(LogTest, FileSinkThatCannotOpenIsHarmless) {
  test::TempFolder folder;
  LogCapture capture;
  FileLogSink file(folder / "missing" / "game.log");
  EXPECT_FALSE(file.IsOpen());
  // The warning comes from constructing the sink, before it is registered or written to.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
  Log::AddSink(&file);
  Log::Error("goes nowhere but the capture");
  Log::RemoveSink(&file);
  // Neither opening nor logging creates the missing folder.
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

}  // namespace
}  // namespace bw
