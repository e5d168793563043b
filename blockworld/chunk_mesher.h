#pragma once
// Building a chunk's mesh from a copy of its cells: the faces that border empty or transparent
// cells, with atlas texture coordinates. This runs on the mesh workers, so it touches nothing
// but its input, the chunk's visibility flag and its own output.

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "blockworld/block_info.h"
#include "engine/core/math.h"

namespace bw {

class ChunkCells;

// What a worker needs of a chunk, copied on the main thread when the rebuild starts.
struct MeshInput {
  int size = 0;
  std::vector<uint16_t> slots;
  std::vector<uint64_t> occupied;
  std::vector<uint64_t> opaque;
  std::vector<BlockTexture> tiles;  // per palette slot
  int tiling = 16;
  float padding = 0;

  static MeshInput CopyOf(const ChunkCells& cells, int tiling, float padding);
};

struct MeshData {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> triangles;
  std::vector<Vec2> uv;
};

// The four texture coordinates of atlas tile `tile` for corners 0..3 of a face: the tile's top
// edge for corners 0 and 1, its bottom edge for 2 and 3. A tile outside the atlas, or an atlas
// of fewer than one tile per row, gives (0, 0) everywhere.
std::array<Vec2, 4> AtlasTileUVs(int tile, int tiling, float padding);

// Fills `out` with the mesh of `in`. Gives up (false) as soon as it sees `visible` cleared, since
// a hidden chunk is rebuilt when it is shown again; `visible` may be null for "always".
bool BuildChunkMesh(const MeshInput& in, MeshData& out, const std::atomic<bool>* visible);

}  // namespace bw
