#pragma once

namespace bw {
class Scene;

// A few chunks of rolling ground with trees, a camera looking over them and a sun: the place to
// look at chunk meshing, face culling and the atlas.
void BuildChunkTestScene(Scene& scene);

}  // namespace bw
