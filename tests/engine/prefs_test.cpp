/*
 * Checks a typed key-value store that lives in memory and reaches its JSON file only through Save.
 * Most tests write through one Prefs and read through a fresh one on the same path, which shows
 * what is really on disk. Log captures tell quiet outcomes, such as a missing file, from those
 * that must warn.
 */
#include "engine/core/prefs.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "tests/engine/temp_folder.h"

namespace bw {
namespace {

class PrefsTest : public testing::Test {
 protected:
  // Declared before the path because members are initialised in order and the path is built from
  // the folder.
  test::TempFolder folder_;
  std::filesystem::path file_ = folder_ / "prefs.json";
};

std::string FloatKey(size_t i) { return std::string("f").append(std::to_string(i)); }

TEST_F(PrefsTest, ValuesSurviveAReloadFromDisk) {
  // Values that are easily lost in text: inexact fractions, negative zero, a number near the
  // smallest a float can hold, and the largest.
  const float floats[] = {
      0.1f, 1.0f / 3.0f, -0.0f, 3.0f, 1e-45f, std::numeric_limits<float>::max(), -123456.789f};
  {
    Prefs prefs(file_);
    prefs.SetInt("volume", 7);
    prefs.SetInt("min", std::numeric_limits<int>::min());
    prefs.SetInt("max", std::numeric_limits<int>::max());
    for (size_t i = 0; i < std::size(floats); ++i) prefs.SetFloat(FloatKey(i), floats[i]);
    prefs.SetString("name", "Ærø \"quoted\"\nline two");
    prefs.SetString("empty", "");
    ASSERT_TRUE(prefs.Save());
  }
  // Starts just before the reload, so the final check shows that loading a good file logs nothing.
  LogCapture capture;
  Prefs prefs(file_);
  EXPECT_EQ(prefs.GetInt("volume"), 7);
  EXPECT_EQ(prefs.GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(prefs.GetInt("max"), std::numeric_limits<int>::max());
  for (size_t i = 0; i < std::size(floats); ++i) {
    // Bit for bit, so that -0 and the last digit of 0.1 count.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs.GetFloat(FloatKey(i), 99.0f)),
              std::bit_cast<std::uint32_t>(floats[i]))
        << floats[i];
  }
  EXPECT_EQ(prefs.GetString("name"), "Ærø \"quoted\"\nline two");
  // An empty string is a stored value, not a missing key.
  EXPECT_TRUE(prefs.HasKey("empty"));
  EXPECT_TRUE(capture.records().empty());
}

TEST_F(PrefsTest, AKeyHoldsOneTypeAndOtherTypesReadAsDefault) {
  Prefs prefs(file_);
  EXPECT_FALSE(prefs.HasKey("k"));
  EXPECT_EQ(prefs.GetInt("k", 5), 5);
  EXPECT_EQ(prefs.GetString("k", "none"), "none");

  prefs.SetInt("k", 3);
  // The stored 3 is not converted to 3.0; a read of another type gets the caller's default.
  EXPECT_EQ(prefs.GetFloat("k", -1.0f), -1.0f);
  EXPECT_EQ(prefs.GetString("k", "d"), "d");

  prefs.SetString("k", "text");  // replaces the int
  EXPECT_EQ(prefs.GetInt("k", -2), -2);
  EXPECT_EQ(prefs.GetString("k"), "text");

  prefs.SetFloat("k", 2.5f);
  EXPECT_EQ(prefs.GetFloat("k"), 2.5f);
  // Without a default argument a mismatched int read gives 0.
  EXPECT_EQ(prefs.GetInt("k"), 0);
  ASSERT_TRUE(prefs.Save());
  // The type is saved along with the value, so the reloaded key is still a float and not an int.
  EXPECT_EQ(Prefs(file_).GetFloat("k"), 2.5f);
  EXPECT_EQ(Prefs(file_).GetInt("k", 9), 9);

  prefs.DeleteKey("k");
  EXPECT_FALSE(prefs.HasKey("k"));
  // Deleting an unknown key is allowed.
  prefs.DeleteKey("never there");
}

TEST_F(PrefsTest, MissingFileIsAnEmptyStoreWithoutComplaint) {
  LogCapture capture;
  Prefs prefs(folder_ / "not-yet" / "prefs.json");
  EXPECT_FALSE(prefs.HasKey("anything"));
  EXPECT_TRUE(capture.records().empty());
  // The first save creates the folder.
  prefs.SetInt("a", 1);
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(Prefs(folder_ / "not-yet" / "prefs.json").GetInt("a"), 1);
}

TEST_F(PrefsTest, DamagedFileGivesAnEmptyStoreAndAWarning) {
  // Each text breaks one rule: the syntax, the shape of the sections, the type of a value, its
  // range, or one key in one section. For example 3000000000 is above the int limit of 2147483647,
  // and 1e300 is above the float limit of about 3.4e38. An empty file counts as damaged, unlike a
  // missing one.
  const char* cases[] = {
      "",
      "{\"ints\": {\"a\": 1}",  // cut short
      "not json at all",
      "[1, 2, 3]",
      "\"just a string\"",
      "{\"ints\": [1, 2]}",
      "{\"ints\": {\"a\": \"1\"}}",
      "{\"ints\": {\"a\": 1.5}}",
      "{\"ints\": {\"a\": 3000000000}}",
      "{\"ints\": {\"a\": -3000000000}}",
      "{\"floats\": {\"a\": \"0.5\"}}",
      "{\"floats\": {\"a\": 1e300}}",
      "{\"floats\": {\"a\": null}}",
      "{\"strings\": {\"a\": 3}}",
      "{\"strings\": {\"a\": {\"nested\": true}}}",
      "{\"bools\": {\"a\": true}}",
      "{\"ints\": {\"a\": 1}, \"strings\": {\"a\": \"x\"}}",
      "{\"strings\": {\"a\": \"\xff\xfe\"}}",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(WriteFileAtomic(file_, text));
    LogCapture capture;
    Prefs prefs(file_);
    // One bad entry rejects the whole file: where "a" is a good int but also appears as a string,
    // neither is kept.
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(capture.Contains("prefs.json"));
  }
}

TEST_F(PrefsTest, ValidFileWithGoodValuesLoads) {
  // Hand-edited files: whole numbers are fine as floats, and sections may be missing.
  ASSERT_TRUE(WriteFileAtomic(file_, R"({"floats": {"fov": 90}, "strings": {"lang": "nl"}})"));
  LogCapture capture;
  Prefs prefs(file_);
  EXPECT_EQ(prefs.GetFloat("fov"), 90.0f);
  EXPECT_EQ(prefs.GetString("lang"), "nl");
  EXPECT_TRUE(capture.records().empty());
}

TEST_F(PrefsTest, InterruptedSaveLeavesThePreviousFile) {
  Prefs prefs(file_);
  prefs.SetInt("level", 4);
  ASSERT_TRUE(prefs.Save());

  prefs.SetInt("level", 5);
  prefs.SetString("extra", "new");
  LogCapture capture;
  {
    // The failure lasts only for this block, so the later retry can succeed.
    ScopedWriteFailure failure(WriteStep::Write);
    EXPECT_FALSE(prefs.Save());
  }
  EXPECT_GE(capture.Count(LogLevel::Error), 1);
  // A second store reads the file itself, since the first still holds the unsaved level 5 in
  // memory.
  Prefs onDisk(file_);
  EXPECT_EQ(onDisk.GetInt("level"), 4);
  EXPECT_FALSE(onDisk.HasKey("extra"));

  // The failed save did not count as saved: trying again writes the changes.
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(Prefs(file_).GetInt("level"), 5);
}

TEST_F(PrefsTest, DeleteAllThenSaveEmptiesTheFile) {
  Prefs prefs(file_);
  prefs.SetInt("coins", 120);
  prefs.SetString("skin", "fox");
  ASSERT_TRUE(prefs.Save());

  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("coins"));
  ASSERT_TRUE(prefs.Save());
  // Looks at the raw text, because a reload alone would not show old values left in the file.
  const std::optional<std::string> text = ReadFile(file_);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->find("coins"), std::string::npos);
  EXPECT_EQ(text->find("fox"), std::string::npos);
  EXPECT_FALSE(Prefs(file_).HasKey("skin"));
}

TEST_F(PrefsTest, ReloadDropsUnsavedChanges) {
  Prefs prefs(file_);
  prefs.SetInt("kept", 1);
  ASSERT_TRUE(prefs.Save());
  prefs.SetInt("kept", 2);
  prefs.SetInt("lost", 3);
  // Goes back to the file: the changed key returns to 1 and the key that was never saved
  // disappears.
  prefs.Reload();
  EXPECT_EQ(prefs.GetInt("kept"), 1);
  EXPECT_FALSE(prefs.HasKey("lost"));
}

TEST_F(PrefsTest, ValuesTheFileCannotHoldAreRefused) {
  Prefs prefs(file_);
  prefs.SetFloat("good", 1.0f);
  LogCapture capture;
  prefs.SetFloat("nan", std::nanf(""));
  prefs.SetFloat("inf", std::numeric_limits<float>::infinity());
  // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is not a valid second byte.
  prefs.SetString("bytes", "\xc3\x28");
  // Keys must be valid UTF-8 as well; this is the fourth warning counted below.
  prefs.SetInt("\xff", 1);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 4);
  EXPECT_FALSE(prefs.HasKey("nan"));
  EXPECT_FALSE(prefs.HasKey("inf"));
  EXPECT_FALSE(prefs.HasKey("bytes"));
  // One bad value must not cost the player every other setting.
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(Prefs(file_).GetFloat("good"), 1.0f);
}

}  // namespace
}  // namespace bw
