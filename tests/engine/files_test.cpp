/*
 * Exercises whole-file reads and writes, folder creation and the choice of data folder against
 * real temporary folders. The write tests inject a failure at a chosen step and then check three
 * things together: the old content, the number of entries in the folder and the errors logged. The
 * data folder test changes process-wide environment variables, so it restores them after each
 * case.
 */
#include "engine/core/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/core/log.h"
#include "tests/engine/temp_folder.h"

namespace bw {
namespace {

TEST(FilesTest, WriteThenReadGivesTheSameBytes) {
  test::TempFolder folder;
  const auto path = folder / "world.dat";
  // The explicit length keeps the bytes after the embedded zero; 15 is the 14 written characters
  // plus the literal's own terminating zero.
  const std::string binary("chunk\0\xff\n\r\x01 end", 15);
  ASSERT_TRUE(WriteFileAtomic(path, binary));
  EXPECT_EQ(ReadFile(path), binary);

  // A shorter write replaces the file whole rather than overwriting its start.
  ASSERT_TRUE(WriteFileAtomic(path, "ab"));
  EXPECT_EQ(ReadFile(path), "ab");
  ASSERT_TRUE(WriteFileAtomic(path, ""));
  EXPECT_EQ(ReadFile(path), "");
  // Three writes to one path leave one entry, so no temporary file stays beside it.
  EXPECT_EQ(folder.EntryCount(), 1);
}

TEST(FilesTest, FailedWriteAtAnyStepKeepsTheOldFile) {
  for (WriteStep step : {WriteStep::Create, WriteStep::Write, WriteStep::Sync, WriteStep::Rename}) {
    SCOPED_TRACE(static_cast<int>(step));
    test::TempFolder folder;
    const auto path = folder / "settings.json";
    ASSERT_TRUE(WriteFileAtomic(path, "old and good"));

    // Created after the good write, so the single error counted below belongs to the failed one.
    LogCapture capture;
    {
      ScopedWriteFailure failure(step);
      EXPECT_FALSE(WriteFileAtomic(path, "new content that never fully lands"));
    }
    EXPECT_EQ(ReadFile(path), "old and good");
    EXPECT_EQ(folder.EntryCount(), 1) << "the temporary file was left behind";
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains("settings.json"));
  }
}

TEST(FilesTest, WriteIntoMissingFolderFailsWithError) {
  test::TempFolder folder;
  LogCapture capture;
  EXPECT_FALSE(WriteFileAtomic(folder / "gone" / "a.txt", "x"));
  // Appending an empty path leaves a trailing separator and no file name to write to.
  EXPECT_FALSE(WriteFileAtomic(folder.path() / "", "x"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}

TEST(FilesTest, ReadingMissingFileIsQuietAndUnreadableIsLogged) {
  test::TempFolder folder;
  LogCapture capture;
  EXPECT_EQ(ReadFile(folder / "never-saved"), std::nullopt);
  EXPECT_TRUE(capture.records().empty());
  EXPECT_EQ(ReadFile(folder.path()), std::nullopt);  // a folder cannot be read as a file
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST(FilesTest, EnsureFolderCreatesNestedAndRefusesFiles) {
  test::TempFolder folder;
  const auto nested = folder / "a" / "b" / "c";
  EXPECT_TRUE(EnsureFolder(nested));
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  // A folder that already exists counts as success.
  EXPECT_TRUE(EnsureFolder(nested));

  ASSERT_TRUE(WriteFileAtomic(folder / "file", "x"));
  LogCapture capture;
  EXPECT_FALSE(EnsureFolder(folder / "file"));
  EXPECT_FALSE(EnsureFolder(folder / "file" / "below"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}

// Sets or clears an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string because the pointer from getenv may go stale once the variable is
    // changed.
    if (const char* old = std::getenv(name)) old_ = old;
    // Null unsets the variable while "" sets it to empty; the cases below need both.
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(FilesTest, DefaultDataFolderFollowsXdgThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data/xdg", "/home/p", "/data/xdg/blockwild"},
      {"", "/home/p", "/home/p/.local/share/blockwild"},
      {nullptr, "/home/p", "/home/p/.local/share/blockwild"},
      {"relative/dir", "/home/p", "/home/p/.local/share/blockwild"},
  };
  // An empty, unset or relative XDG value falls back to the home folder.
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DefaultDataFolder(), std::filesystem::path(c.expected))
        << (c.xdg ? c.xdg : "(unset)");
  }
}

}  // namespace
}  // namespace bw
