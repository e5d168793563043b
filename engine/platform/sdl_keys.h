#pragma once

#include <SDL.h>

#include "engine/input/key_code.h"

namespace bw {

// By physical position, so that the movement keys sit where they do on any keyboard layout.
KeyCode KeyFromScancode(SDL_Scancode scancode);
KeyCode KeyFromMouseButton(Uint8 button);

}  // namespace bw
