#pragma once
// The game's command line.

#include <optional>
#include <string>
#include <vector>

namespace bw {

struct Options {
  std::string scene;  // a build index or a scene name; empty for scene 0
  std::string dataDir;
  bool headless = false;
  int frames = 0;          // 0: run until quit
  float frameTime = 0.0f;  // 0: real time
  std::string logFile;
  std::string screenshot;  // a PNG of the last frame goes here
};

// Parsed options, or the exit code for a command line that asked for help or was wrong (the
// message is printed).
struct ParsedOptions {
  Options options;
  std::optional<int> exitCode;
};
ParsedOptions ParseOptions(const std::vector<std::string>& args);

}  // namespace bw
