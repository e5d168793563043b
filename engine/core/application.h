#pragma once
// The running game as the platform sees it: quitting, opening links in the browser or store, and
// an identifier for this installation.

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class Application {
 public:
  // Starts a program from its argv without waiting for it; true when it started.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  static constexpr std::string_view kVersion = "1.01";

  // `dataFolder` holds the player's files (DefaultDataFolder() in the game). Without a launcher,
  // links are opened with SpawnDetached.
  explicit Application(std::filesystem::path dataFolder, Launcher launcher = {});

  // Asks the main loop to stop at the end of the frame. Safe from any thread.
  void Quit() { quitRequested_.store(true); }
  bool QuitRequested() const { return quitRequested_.load(); }

  // Opens a web or store link with the desktop's opener ("xdg-open" URL). Only http, https,
  // market and itms-apps links are opened; anything else (files, scripts, other programs'
  // schemes) is refused with a warning, so text from a server or a mod cannot run things.
  // True when the opener started.
  bool OpenURL(std::string_view url);
  void SetLauncher(Launcher launcher);

  // A random 128-bit id in hex, made on first use and kept in the data folder's "device-id" file,
  // so it stays the same across runs until the player deletes their data.
  std::string DeviceUniqueIdentifier();

  const std::filesystem::path& dataFolder() const { return dataFolder_; }

 private:
  std::filesystem::path dataFolder_;
  Launcher launcher_;
  std::atomic<bool> quitRequested_{false};
  std::string deviceId_;
};

}  // namespace bw
