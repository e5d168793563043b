#pragma once
// Block terrain meshes for tests and benchmarks: the faces of every filled cell of a cube of
// cells that border an empty cell or the cube's edge, wound so that they face outwards.

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/components/mesh.h"

namespace bw::test {

using CellTest = std::function<bool(int x, int y, int z)>;

inline std::shared_ptr<Mesh> MakeBlockMesh(int size, const CellTest& filled) {
  struct Face {
    int dx, dy, dz;
    Vec3 corners[4];
  };
  static const Face kFaces[] = {
      {0, 0, -1, {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}},
      {-1, 0, 0, {{0, 1, 1}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1}}},
      {0, 0, 1, {{1, 1, 1}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}}},
      {1, 0, 0, {{1, 1, 0}, {1, 1, 1}, {1, 0, 1}, {1, 0, 0}}},
      {0, 1, 0, {{0, 1, 1}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}}},
      {0, -1, 0, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}},
  };
  auto inside = [&](int x, int y, int z) {
    return x >= 0 && y >= 0 && z >= 0 && x < size && y < size && z < size && filled(x, y, z);
  };
  std::vector<Vec3> vertices;
  std::vector<uint32_t> triangles;
  for (int x = 0; x < size; ++x) {
    for (int y = 0; y < size; ++y) {
      for (int z = 0; z < size; ++z) {
        if (!inside(x, y, z)) continue;
        for (const Face& f : kFaces) {
          if (inside(x + f.dx, y + f.dy, z + f.dz)) continue;
          const auto base = static_cast<uint32_t>(vertices.size());
          for (Vec3 c : f.corners) vertices.push_back(c + Vec3(x, y, z));
          for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) triangles.push_back(base + i);
        }
      }
    }
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  return mesh;
}

// Ground as a generated surface chunk has it: every column filled up to its height. Rolling
// ground climbs at most a block from one column to the next; rugged ground jumps by up to
// seven, the worst a chunk's face count gets short of a checkerboard.
inline std::shared_ptr<Mesh> MakeTerrainChunkMesh(bool rugged) {
  return MakeBlockMesh(16, [rugged](int x, int y, int z) {
    const int height =
        rugged ? 4 + (x * 7 + z * 3 + (x * z) % 5) % 8
               : 7 + static_cast<int>(std::lround(2 * std::sin(x / 5.0) + 2 * std::cos(z / 7.0)));
    return y < height;
  });
}

}  // namespace bw::test
