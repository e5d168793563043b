#pragma once
// Starting other programs (the desktop's URL opener) without a shell and without waiting.

#include <string>
#include <vector>

namespace bw {

// Starts argv[0], looked up on PATH, with exactly these arguments: nothing is interpreted by a
// shell, so text from elsewhere cannot turn into commands. Returns once the program is running
// (false, logged, when it cannot be started); a background thread collects its exit so no zombie
// process is left behind. The program gets its own process group, so Ctrl+C in the game's
// terminal does not reach it.
bool SpawnDetached(const std::vector<std::string>& argv);

}  // namespace bw
