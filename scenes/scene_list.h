#pragma once

namespace bw {
class Engine;

// Registers the game's scenes in build order: index 0 is what the game opens with.
void RegisterScenes(Engine& engine);

}  // namespace bw
