/*
 * Binds each command-line option to a field of the result, so parsing writes straight into it and
 * an option left out keeps its default.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

namespace bw {

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  CLI::App app{"Blockwild: a block survival game"};
  app.add_option("--scene", o.scene, "Scene to open: a build index or a name (default 0)");
  app.add_option("--data-dir", o.dataDir, "Folder for saves and settings");
  app.add_flag("--headless", o.headless, "Run without a window");
  // Zero passes the check and still means no limit; a negative count is a parse error.
  app.add_option("--frames", o.frames, "Exit after this many frames")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--frame-time", o.frameTime, "Fixed frame time in seconds (real time if unset)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--log-file", o.logFile, "Also write the log to this file");
  app.add_option("--screenshot", o.screenshot, "Write the last frame to this PNG file");
  try {
    // CLI11 wants the arguments last to first, without the program name.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    // A request for help also lands here: exit prints the text and returns 0 for help, non-zero
    // for a wrong command line.
    parsed.exitCode = app.exit(e);
  }
  return parsed;
}

}  // namespace bw
