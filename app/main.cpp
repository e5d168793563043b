/*
 * Parses the arguments, then runs the game unless parsing already set an exit code, even 0.
 */
#include "app/game_loop.h"
#include "app/options.h"

int main(int argc, char** argv) {
  const bw::ParsedOptions parsed = bw::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.exitCode) return *parsed.exitCode;
  return bw::RunGame(parsed.options);
}
