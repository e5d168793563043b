#pragma once

namespace bw {
class Scene;

// A small lit scene of textured cubes turning in front of the camera: the place to look at the
// renderer, the input and the interface before the game's own scenes exist.
void BuildSandboxScene(Scene& scene);

}  // namespace bw
