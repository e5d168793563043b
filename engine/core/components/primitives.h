#pragma once
// Ready-made meshes for tests, tools and placeholder scenery.

#include <memory>

#include "engine/core/components/mesh.h"

namespace bw {

// A unit cube centred on the origin: 24 vertices (four a face, so each face has its own
// normals and texture coordinates running 0..1), 36 indices wound clockwise seen from outside.
std::shared_ptr<Mesh> MakeCubeMesh();

}  // namespace bw
