#pragma once

namespace bw {
class Scene;

// The open world: terrain generated around a camera flying over it, restored from the world
// file at start, under the day-night sun.
void BuildWorldScene(Scene& scene);

}  // namespace bw
