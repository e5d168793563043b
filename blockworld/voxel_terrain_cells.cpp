// The store's cell operations: reads, writes, neighbour tests and shapes.

#include <glm/geometric.hpp>

#include "blockworld/voxel_terrain.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace bw {

std::optional<Block> VoxelTerrain::GetBlock(int x, int y, int z) const {
  const Chunk* c = FindChunk(x, y, z);
  // Chunks take local coordinates, so the origin is subtracted: with an edge of 16, x = -1 lies in
  // the chunk at -16 and becomes 15. Where there is no chunk the result is nullopt.
  return c ? c->GetBlock(x - c->x, y - c->y, z - c->z) : std::nullopt;
}

std::optional<Block> VoxelTerrain::GetBlock(Vec3 position) const {
  const Vec3Int c = CellOf(position);
  return GetBlock(c.x, c.y, c.z);
}

BlockId VoxelTerrain::GetBlockID(Vec3 position) const {
  const Vec3Int c = CellOf(position);
  return GetBlockID(c.x, c.y, c.z);
}

void VoxelTerrain::SetBlockID(int x, int y, int z, BlockId id) {
  Chunk* c = FindChunk(x, y, z);
  if (!c) {
    // Emptying a cell never makes a chunk to empty it in.
    if (id == kNoBlock) return;
    // CreateChunk takes its origin as given, so the cell is rounded to the grid first; (17, 5, -3)
    // with an edge of 16 gives (16, 0, -16).
    const Vec3Int o = ChunkOriginOf(x, y, z);
    c = CreateChunk(o.x, o.y, o.z);
  }
  c->SetBlockID(x - c->x, y - c->y, z - c->z, id);
}

void VoxelTerrain::SetBlockID(Vec3 position, BlockId id) {
  const Vec3Int c = CellOf(position);
  SetBlockID(c.x, c.y, c.z, id);
}

// Looks at the six neighbours only, not at the cell itself, so an empty cell with an empty
// neighbour also answers true; the ground, ceiling and wall tests do require a block.
bool VoxelTerrain::IsBlockVisible(int x, int y, int z) const {
  return !ContainsBlock(x, y + 1, z) || !ContainsBlock(x, y - 1, z) ||
         !ContainsBlock(x - 1, y, z) || !ContainsBlock(x + 1, y, z) ||
         !ContainsBlock(x, y, z + 1) || !ContainsBlock(x, y, z - 1);
}

bool VoxelTerrain::IsBlockGround(int x, int y, int z) const {
  return ContainsBlock(x, y, z) && !ContainsBlock(x, y + 1, z);
}

bool VoxelTerrain::IsBlockCeiling(int x, int y, int z) const {
  return ContainsBlock(x, y, z) && !ContainsBlock(x, y - 1, z);
}

// Only the four sideways neighbours count; a block open just above or below is not a wall.
bool VoxelTerrain::IsBlockWall(int x, int y, int z) const {
  return ContainsBlock(x, y, z) && (!ContainsBlock(x - 1, y, z) || !ContainsBlock(x + 1, y, z) ||
                                    !ContainsBlock(x, y, z + 1) || !ContainsBlock(x, y, z - 1));
}

bool VoxelTerrain::IsBlockVisible(Vec3 p) const {
  const Vec3Int c = CellOf(p);
  return IsBlockVisible(c.x, c.y, c.z);
}

bool VoxelTerrain::IsBlockGround(Vec3 p) const {
  const Vec3Int c = CellOf(p);
  return IsBlockGround(c.x, c.y, c.z);
}

bool VoxelTerrain::IsBlockCeiling(Vec3 p) const {
  const Vec3Int c = CellOf(p);
  return IsBlockCeiling(c.x, c.y, c.z);
}

bool VoxelTerrain::IsBlockWall(Vec3 p) const {
  const Vec3Int c = CellOf(p);
  return IsBlockWall(c.x, c.y, c.z);
}

void VoxelTerrain::Fill(Vec3 a, Vec3 b, BlockId id) {
  const Vec3Int lo = CellOf(a), hi = CellOf(b);
  // lo and hi are not sorted: each axis steps from a toward b, so x from 2 to -1 sets 2, 1, 0,
  // while -1 to 2 sets -1, 0, 1.
  const Vec3Int step(lo.x < hi.x ? 1 : -1, lo.y < hi.y ? 1 : -1, lo.z < hi.z ? 1 : -1);
  // The b side is exclusive, so an axis whose two ends agree sets nothing at all.
  for (int x = lo.x; x != hi.x; x += step.x) {
    for (int y = lo.y; y != hi.y; y += step.y) {
      for (int z = lo.z; z != hi.z; z += step.z) SetBlockID(x, y, z, id);
    }
  }
}

void VoxelTerrain::Sphere(Vec3 position, int radius, BlockId id) {
  if (radius <= 0) {
    Log::Error("Attemped creating a sphere but the radius is too small (<= 0)", &gameObject());
    return;
  }
  const Vec3Int p = CellOf(position);
  const float r = static_cast<float>(radius);
  for (int i = -radius; i <= radius; ++i) {
    for (int j = -radius; j <= radius; ++j) {
      for (int k = -radius; k <= radius; ++k) {
        const Vec3 offset(static_cast<float>(i), static_cast<float>(j), static_cast<float>(k));
        // Strictly closer than the radius: radius 1 sets the centre cell alone, and radius 2 sets
        // the full 3x3x3 cube, since its corners are about 1.73 away while two cells along an axis
        // are already 2.
        if (glm::distance(position, position + offset) < r)
          SetBlockID(p.x + i, p.y + j, p.z + k, id);
      }
    }
  }
}

}  // namespace bw
