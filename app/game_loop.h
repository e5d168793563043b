#pragma once

#include "app/options.h"

namespace bw {

// Sets up the engine, opens the chosen scene and runs frames until the game quits or the frame
// count is reached. Returns the process exit code.
int RunGame(const Options& options);

}  // namespace bw
