#include "blockworld/chunk_mesher.h"

#include <bit>

#include "blockworld/chunk_cells.h"

namespace bw {

namespace {

constexpr int kFaces = 6;

// Corners of each face for the cell at the origin, in the order front (-z), left (-x),
// back (+z), right (+x), top (+y), bottom (-y). Corners 0, 1, 2 run clockwise seen from outside.
constexpr float kCorners[kFaces][4][3] = {
    {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}},
    {{0, 1, 1}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1}},
    {{1, 1, 1}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}},
    {{1, 1, 0}, {1, 1, 1}, {1, 0, 1}, {1, 0, 0}},
    {{0, 1, 1}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}},
    {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}},
};

// A face of a cell shows when the neighbour across it is empty, or when the cell is opaque and
// the neighbour is not: two transparent blocks hide the faces between them, and a transparent
// block shows nothing toward any block. Whole rows at once.
inline uint64_t Shown(uint64_t occ, uint64_t opq, uint64_t nOcc, uint64_t nOpq) {
  return (occ & ~nOcc) | (opq & ~nOpq);
}

}  // namespace

MeshInput MeshInput::CopyOf(const ChunkCells& cells, int tiling, float padding) {
  MeshInput in;
  in.size = cells.size();
  in.slots = cells.slots();
  in.occupied = cells.occupied();
  in.opaque = cells.opaque();
  in.tiles.reserve(cells.palette().size());
  for (const CellKind& k : cells.palette()) in.tiles.push_back(k.info ? k.info->blockTexture : BlockTexture{});
  in.tiling = tiling;
  in.padding = padding;
  return in;
}

std::array<Vec2, 4> AtlasTileUVs(int tile, int tiling, float padding) {
  if (tiling < 1 || tile < 0 || static_cast<int64_t>(tile) >= int64_t{tiling} * tiling) {
    return {Vec2(0), Vec2(0), Vec2(0), Vec2(0)};
  }
  const float t = static_cast<float>(tiling);
  const float col = static_cast<float>(tile % tiling);
  const float row = static_cast<float>(tile / tiling);  // row 0 is the atlas's top row
  const float u0 = (col + padding) / t, u1 = (col + 1 - padding) / t;
  const float vTop = 1 - (row + padding) / t, vBottom = 1 - (row + 1 - padding) / t;
  return {Vec2(u0, vTop), Vec2(u1, vTop), Vec2(u1, vBottom), Vec2(u0, vBottom)};
}

bool BuildChunkMesh(const MeshInput& in, MeshData& out, const std::atomic<bool>* visible) {
  const int n = in.size;
  const int rows = n * n;
  out.vertices.clear();
  out.triangles.clear();
  out.uv.clear();

  // Shown faces of every row, counted first so the three lists are sized exactly once.
  std::vector<uint64_t> shown(static_cast<size_t>(rows) * kFaces);
  std::vector<uint64_t> occ(rows), opq(rows);
  for (int r = 0; r < rows; ++r) {
    occ[r] = ReadRow(in.occupied.data(), r, n);
    opq[r] = ReadRow(in.opaque.data(), r, n);
  }
  size_t faces = 0;
  for (int x = 0; x < n; ++x) {
    for (int y = 0; y < n; ++y) {
      const int r = x * n + y;
      const uint64_t o = occ[r], p = opq[r];
      if (o == 0) continue;
      uint64_t* s = &shown[static_cast<size_t>(r) * kFaces];
      // Outside the grid reads as empty, so border faces always show.
      s[0] = Shown(o, p, o << 1, p << 1);
      s[1] = x > 0 ? Shown(o, p, occ[r - n], opq[r - n]) : o;
      s[2] = Shown(o, p, o >> 1, p >> 1);
      s[3] = x < n - 1 ? Shown(o, p, occ[r + n], opq[r + n]) : o;
      s[4] = y < n - 1 ? Shown(o, p, occ[r + 1], opq[r + 1]) : o;
      s[5] = y > 0 ? Shown(o, p, occ[r - 1], opq[r - 1]) : o;
      for (int f = 0; f < kFaces; ++f) faces += static_cast<size_t>(std::popcount(s[f]));
    }
  }

  // Texture coordinates of every face of every kind in the palette, worked out once.
  std::vector<std::array<Vec2, 4>> tileUVs(in.tiles.size() * kFaces);
  for (size_t k = 0; k < in.tiles.size(); ++k) {
    for (int f = 0; f < kFaces; ++f) {
      tileUVs[k * kFaces + f] = AtlasTileUVs(in.tiles[k].Face(f), in.tiling, in.padding);
    }
  }

  out.vertices.resize(faces * 4);
  out.uv.resize(faces * 4);
  out.triangles.resize(faces * 6);
  Vec3* vert = out.vertices.data();
  Vec2* uv = out.uv.data();
  uint32_t* tri = out.triangles.data();
  uint32_t next = 0;
  for (int x = 0; x < n; ++x) {
    if (visible && !visible->load(std::memory_order_relaxed)) return false;
    for (int y = 0; y < n; ++y) {
      const int r = x * n + y;
      if (occ[r] == 0) continue;
      const uint64_t* s = &shown[static_cast<size_t>(r) * kFaces];
      uint64_t any = s[0] | s[1] | s[2] | s[3] | s[4] | s[5];
      while (any) {
        const int z = std::countr_zero(any);
        any &= any - 1;
        const Vec3 cell(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        const std::array<Vec2, 4>* kindUVs = &tileUVs[size_t{in.slots[r * n + z]} * kFaces];
        for (int f = 0; f < kFaces; ++f) {
          if (!((s[f] >> z) & 1)) continue;
          for (int c = 0; c < 4; ++c) {
            vert[c] = cell + Vec3(kCorners[f][c][0], kCorners[f][c][1], kCorners[f][c][2]);
            uv[c] = kindUVs[f][c];
          }
          tri[0] = next;
          tri[1] = next + 1;
          tri[2] = next + 2;
          tri[3] = next + 2;
          tri[4] = next + 3;
          tri[5] = next;
          vert += 4;
          uv += 4;
          tri += 6;
          next += 4;
        }
      }
    }
  }
  return true;
}

}  // namespace bw
