#include "blockworld/chunk_mesher.h"

#include <bit>
#include <cstring>

#include "blockworld/chunk_cells.h"

namespace bw {

namespace {

constexpr int kFaces = 6;

// Corners of each face for the cell at the origin, in the order front (-z), left (-x),
// back (+z), right (+x), top (+y), bottom (-y). Corners 0, 1, 2 run clockwise seen from outside.
const Vec3 kCornerOffsets[kFaces][4] = {
    {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}, {{0, 1, 1}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1}},
    {{1, 1, 1}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}}, {{1, 1, 0}, {1, 1, 1}, {1, 0, 1}, {1, 0, 0}},
    {{0, 1, 1}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}}, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}},
};

// Four lanes of floats or indices; the compiler maps them onto whatever vector unit the target
// has, so one face is three adds and a handful of stores.
using Lanes4f = float __attribute__((vector_size(16)));
using Lanes4u = uint32_t __attribute__((vector_size(16)));
static_assert(sizeof(Vec3) == 12 && sizeof(Vec2) == 8, "vertices are copied as plain floats");

// A face's four corners as twelve floats (x0 y0 z0 x1 | y1 z1 x2 y2 | z2 x3 y3 z3), the shape
// in which they are added to a cell's position.
struct FaceTemplate {
  Lanes4f part[3];
};

FaceTemplate MakeTemplate(const Vec3 (&corners)[4]) {
  float f[12];
  for (int c = 0; c < 4; ++c) {
    f[3 * c] = corners[c].x;
    f[3 * c + 1] = corners[c].y;
    f[3 * c + 2] = corners[c].z;
  }
  FaceTemplate t;
  std::memcpy(t.part, f, sizeof f);
  return t;
}

const FaceTemplate kFaceTemplates[kFaces] = {
    MakeTemplate(kCornerOffsets[0]), MakeTemplate(kCornerOffsets[1]),
    MakeTemplate(kCornerOffsets[2]), MakeTemplate(kCornerOffsets[3]),
    MakeTemplate(kCornerOffsets[4]), MakeTemplate(kCornerOffsets[5]),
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
  for (const CellKind& k : cells.palette())
    in.tiles.push_back(k.info ? k.info->blockTexture : BlockTexture{});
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
      for (int f = 0; f < kFaces; ++f) {
        if (s[f]) faces += static_cast<size_t>(std::popcount(s[f]));
      }
    }
  }

  // Texture coordinates of every face of every kind in the palette, worked out once.
  std::vector<std::array<Vec2, 4>> tileUVs(in.tiles.size() * kFaces);
  for (size_t k = 0; k < in.tiles.size(); ++k) {
    for (int f = 0; f < kFaces; ++f) {
      tileUVs[k * kFaces + f] = AtlasTileUVs(in.tiles[k].Face(f), in.tiling, in.padding);
    }
  }

  // Reserved, not resized: filling zeros first would write the whole output twice. Each row is
  // built in a small buffer that stays in the first-level cache, then appended in one copy.
  out.vertices.reserve(faces * 4);
  out.uv.reserve(faces * 4);
  out.triangles.reserve(faces * 6);
  constexpr int kRowFaces = kMaxChunkSize * kFaces;
  Vec3 rowVertices[kRowFaces * 4];
  Vec2 rowUVs[kRowFaces * 4];
  uint32_t rowTriangles[kRowFaces * 6];
  uint32_t next = 0;
  for (int x = 0; x < n; ++x) {
    if (visible && !visible->load(std::memory_order_relaxed)) return false;
    for (int y = 0; y < n; ++y) {
      const int r = x * n + y;
      if (occ[r] == 0) continue;
      const uint64_t* s = &shown[static_cast<size_t>(r) * kFaces];
      uint64_t any = s[0] | s[1] | s[2] | s[3] | s[4] | s[5];
      Vec3* vert = rowVertices;
      Vec2* uv = rowUVs;
      uint32_t* tri = rowTriangles;
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      while (any) {
        const int z = std::countr_zero(any);
        any &= any - 1;
        const float fz = static_cast<float>(z);
        const Lanes4f base[3] = {{fx, fy, fz, fx}, {fy, fz, fx, fy}, {fz, fx, fy, fz}};
        const std::array<Vec2, 4>* kindUVs = &tileUVs[size_t{in.slots[r * n + z]} * kFaces];
        // The cell's shown faces as six bits, walked in face order: one loop exit to predict
        // per cell instead of six coin flips.
        unsigned cellFaces = 0;
        for (int f = 0; f < kFaces; ++f) cellFaces |= static_cast<unsigned>((s[f] >> z) & 1) << f;
        while (cellFaces) {
          const int f = std::countr_zero(cellFaces);
          cellFaces &= cellFaces - 1;
          const FaceTemplate& t = kFaceTemplates[f];
          const Lanes4f corners[3] = {base[0] + t.part[0], base[1] + t.part[1],
                                      base[2] + t.part[2]};
          std::memcpy(vert, corners, sizeof corners);
          std::memcpy(uv, kindUVs[f].data(), sizeof(Vec2) * 4);
          const Lanes4u first = Lanes4u{0, 1, 2, 2} + next;
          const uint32_t last[2] = {next + 3, next};
          std::memcpy(tri, &first, sizeof first);
          std::memcpy(tri + 4, last, sizeof last);
          vert += 4;
          uv += 4;
          tri += 6;
          next += 4;
        }
      }
      out.vertices.insert(out.vertices.end(), rowVertices, vert);
      out.uv.insert(out.uv.end(), rowUVs, uv);
      out.triangles.insert(out.triangles.end(), rowTriangles, tri);
    }
  }
  return true;
}

}  // namespace bw
