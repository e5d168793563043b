/*
 * Tests the opening of links and the device id kept in a data folder. OpenURL runs against a fake
 * launcher that records argument lists, so no outside program starts; a refused link logs a
 * warning and never reaches it. The device id tests build several Application objects over one
 * temporary folder to show that the id is read back from disk.
 */
#include "engine/core/application.h"

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "tests/engine/temp_folder.h"

namespace bw {
namespace {

// Records what the application would have started instead of starting it.
struct FakeLauncher {
  std::vector<std::vector<std::string>> calls;
  bool result = true;

  Application::Launcher Get() {
    // Captures this, so the FakeLauncher must outlive the Application that holds the function; the
    // tests declare it first for that reason.
    return [this](const std::vector<std::string>& argv) {
      calls.push_back(argv);
      return result;
    };
  }
};

TEST(ApplicationTest, OpensOnlyWebAndStoreLinks) {
  struct Case {
    std::string url;
    bool opened;
  };
  // The scheme is matched whole and without regard to case, so "httpss" and "itms" fail although
  // they resemble allowed ones. Control characters are refused even behind a valid scheme. The
  // explicit length 20 keeps the embedded NUL, at which a plain literal would end.
  const Case cases[] = {
      {"https://example.com/path?q=1#top", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"market://details?id=com.example", true},
      {"itms-apps://apps.example.com/app/id123", true},
      {"Itms-Apps:x", true},
      {"", false},
      {"https", false},
      {"https:", false},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"itms://example.com", false},
      {"httpss://example.com", false},
      {"://example.com", false},
      {" https://example.com", false},
      {"--help https://example.com", false},
      {"/usr/bin/xterm", false},
      {"example.com", false},
      {"https://example.com\n--new-window", false},
      {std::string("https://exa\0mple.com", 20), false},
      {"https://example.com\x7f", false},
      {"http\t://example.com", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    test::TempFolder folder;
    FakeLauncher launcher;
    Application app(folder.path(), launcher.Get());
    LogCapture capture;
    EXPECT_EQ(app.OpenURL(c.url), c.opened);
    if (c.opened) {
      ASSERT_EQ(launcher.calls.size(), 1u);
      // The link travels as one separate argument with its spelling unchanged, capitals included.
      EXPECT_EQ(launcher.calls[0], (std::vector<std::string>{"xdg-open", c.url}));
      EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
    } else {
      EXPECT_TRUE(launcher.calls.empty());
      EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    }
  }
}

TEST(ApplicationTest, OpenURLReportsALauncherThatFails) {
  test::TempFolder folder;
  FakeLauncher launcher;
  launcher.result = false;
  Application app(folder.path());
  app.SetLauncher(launcher.Get());
  EXPECT_FALSE(app.OpenURL("https://example.com"));
  // The link itself was accepted; the false result comes from the launcher.
  EXPECT_EQ(launcher.calls.size(), 1u);
}

TEST(ApplicationTest, DeviceIdIsKeptPerDataFolder) {
  test::TempFolder root;
  const auto folderA = root / "a";  // missing until the id is first asked for
  const auto folderB = root / "b";
  const std::string first = Application(folderA).DeviceUniqueIdentifier();
  ASSERT_EQ(first.size(), 32u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;

  Application again(folderA);  // as after a restart
  EXPECT_EQ(again.DeviceUniqueIdentifier(), first);
  EXPECT_EQ(again.DeviceUniqueIdentifier(), first);
  // The file ends in a newline that is not part of the id.
  EXPECT_EQ(ReadFile(folderA / "device-id"), first + "\n");

  EXPECT_NE(Application(folderB).DeviceUniqueIdentifier(), first);
}

TEST(ApplicationTest, DamagedDeviceIdIsReplaced) {
  // The last two are near misses: one has 32 characters but ends in g, the other has 33 hex
  // digits.
  for (const char* damaged :
       {"", "not an id", "0123456789abcdef0123456789abcdeg", "0123456789abcdef0123456789abcdef0"}) {
    SCOPED_TRACE(damaged);
    test::TempFolder folder;
    ASSERT_TRUE(WriteFileAtomic(folder / "device-id", damaged));
    LogCapture capture;
    const std::string id = Application(folder.path()).DeviceUniqueIdentifier();
    EXPECT_NE(id, damaged);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    // A new object gets the same id, so the replacement was written back to the folder.
    EXPECT_EQ(Application(folder.path()).DeviceUniqueIdentifier(), id);
  }
}

}  // namespace
}  // namespace bw
