/*
 * Compares the chunk mesher with hand-written expectations and with a slow reference mesher. Tests
 * put blocks into a cell grid, copy it into a MeshInput and build vertices, triangle indices and
 * texture coordinates from the copy. Whole arrays are compared in order, so the order of cells,
 * faces and corners is part of what is checked, not just the set of faces. The last cases cover
 * giving up on a hidden chunk and the reuse of palette slots in the cell storage.
 */
#include "blockworld/chunk_mesher.h"

#include <random>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "blockworld/chunk_cells.h"
#include "tests/blockworld/world_fixture.h"

namespace bw::test {
namespace {

// Outward normals in face order: front, left, back, right, top, bottom. The order must agree with
// the corner and step tables below and with the tile order of BlockTexture.
const Vec3 kOutward[6] = {{0, 0, -1}, {-1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};

class MesherTest : public ::testing::Test {
 protected:
  void Put(int x, int y, int z, BlockId id) {
    // An id missing from the catalogue is still stored, with a null kind.
    const auto* kind = catalogue->Find(id);
    cells.Set(cells.Index(x, y, z), id, kind ? *kind : nullptr);
  }
  MeshData Build() {
    MeshData out;
    // The null last argument means there is no visibility flag to watch, so the build has to run
    // to its end.
    EXPECT_TRUE(BuildChunkMesh(MeshInput::CopyOf(cells, 16, 0), out, nullptr));
    return out;
  }
  std::shared_ptr<BlockDictionary> catalogue = TestCatalogue();
  ChunkCells cells{16};
};

// The mesh built the plain way: every cell, every face, in the order the game defines.
MeshData ReferenceMesh(const ChunkCells& cells, int tiling, float padding) {
  // Four corners per face, as offsets from the cell's low corner. Their order fixes both the
  // winding of the triangles and which texture corner each vertex gets.
  static const int kCorner[6][4][3] = {
      {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}, {{0, 1, 1}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1}},
      {{1, 1, 1}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}}, {{1, 1, 0}, {1, 1, 1}, {1, 0, 1}, {1, 0, 0}},
      {{0, 1, 1}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}}, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}};
  static const int kStep[6][3] = {{0, 0, -1}, {-1, 0, 0}, {0, 0, 1},
                                  {1, 0, 0},  {0, 1, 0},  {0, -1, 0}};
  const int n = cells.size();
  MeshData out;
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y)
      for (int z = 0; z < n; ++z) {
        const CellKind& self = cells.KindAt(cells.Index(x, y, z));
        if (self.id == kNoBlock) continue;
        // Taken before the cell adds vertices, so its triangles can be written after all its faces
        // are known.
        const uint32_t base = static_cast<uint32_t>(out.vertices.size());
        int shownFaces = 0;
        for (int f = 0; f < 6; ++f) {
          const int nx = x + kStep[f][0], ny = y + kStep[f][1], nz = z + kStep[f][2];
          bool shown;
          // A neighbour outside the grid counts as empty, so faces on the chunk's border show
          // whatever the next chunk holds.
          if (!cells.Contains(nx, ny, nz) || cells.IdAt(cells.Index(nx, ny, nz)) == kNoBlock) {
            shown = true;
          } else if (self.info->transparent) {
            // A transparent block hides its face against any block, opaque or transparent, of its
            // own kind or another.
            shown = false;
          } else {
            // An opaque block shows its face only where the neighbour lets it be seen through.
            shown = cells.KindAt(cells.Index(nx, ny, nz)).info->transparent;
          }
          if (!shown) continue;
          const auto uvs = AtlasTileUVs(self.info->blockTexture.Face(f), tiling, padding);
          for (int c = 0; c < 4; ++c) {
            out.vertices.emplace_back(x + kCorner[f][c][0], y + kCorner[f][c][1],
                                      z + kCorner[f][c][2]);
            out.uv.push_back(uvs[c]);
          }
          ++shownFaces;
        }
        // Hidden faces added no vertices, so the shown ones lie packed in fours from base. With
        // base 24, the second shown face starts at 28 and gives 28, 29, 30, 30, 31, 28.
        for (int f = 0; f < shownFaces; ++f) {
          const uint32_t b = base + 4 * f;
          out.triangles.insert(out.triangles.end(), {b, b + 1, b + 2, b + 2, b + 3, b});
        }
      }
  return out;
}

TEST_F(MesherTest, OneBlockShowsEveryFaceInOrderFacingOut) {
  Put(2, 3, 4, kStone);
  const MeshData mesh = Build();
  ASSERT_EQ(mesh.vertices.size(), 24u);
  ASSERT_EQ(mesh.triangles.size(), 36u);
  ASSERT_EQ(mesh.uv.size(), 24u);

  const Vec3 expected[24] = {
      {2, 4, 4}, {3, 4, 4}, {3, 3, 4}, {2, 3, 4},  // front
      {2, 4, 5}, {2, 4, 4}, {2, 3, 4}, {2, 3, 5},  // left
      {3, 4, 5}, {2, 4, 5}, {2, 3, 5}, {3, 3, 5},  // back
      {3, 4, 4}, {3, 4, 5}, {3, 3, 5}, {3, 3, 4},  // right
      {2, 4, 5}, {3, 4, 5}, {3, 4, 4}, {2, 4, 4},  // top
      {2, 3, 4}, {3, 3, 4}, {3, 3, 5}, {2, 3, 5},  // bottom
  };
  for (int i = 0; i < 24; ++i) EXPECT_EQ(mesh.vertices[i], expected[i]) << "vertex " << i;
  for (int f = 0; f < 6; ++f) {
    const uint32_t b = 4 * f;
    const std::vector<uint32_t> want{b, b + 1, b + 2, b + 2, b + 3, b};
    EXPECT_EQ(
        std::vector<uint32_t>(mesh.triangles.begin() + 6 * f, mesh.triangles.begin() + 6 * f + 6),
        want);
    for (int t = 0; t < 2; ++t) {
      const uint32_t* i = &mesh.triangles[6 * f + 3 * t];
      // The cross product of two edges follows the winding. For the front face the edges (1, 0, 0)
      // and (1, -1, 0) give (0, 0, -1), which points out of the block; reversed indices would flip
      // the sign.
      const Vec3 n = glm::cross(mesh.vertices[i[1]] - mesh.vertices[i[0]],
                                mesh.vertices[i[2]] - mesh.vertices[i[0]]);
      EXPECT_GT(glm::dot(glm::normalize(n), kOutward[f]), 0.999f)
          << "face " << f << " triangle " << t;
    }
    // Texture coordinates: stone's tile for this face is 6 + f.
    const auto uvs = AtlasTileUVs(kStone * 6 + f, 16, 0);
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(mesh.uv[b + c], uvs[c]) << "face " << f << " corner " << c;
  }
}

TEST_F(MesherTest, CullingBetweenNeighbours) {
  struct Row {
    const char* what;
    BlockId first, second;  // at local (0, 0, 0) and (1, 0, 0)
    int faces;
  };
  // Two separate blocks have 12 faces. Opaque or transparent pairs lose both touching faces and
  // keep 10; a mixed pair loses only the transparent block's face and keeps 11.
  const Row rows[] = {
      {"two opaque blocks", kStone, kDirt, 10},
      {"opaque beside transparent", kStone, kLeaves, 11},
      {"transparent beside opaque", kLeaves, kStone, 11},
      {"two transparent blocks of one kind", kLeaves, kLeaves, 10},
      {"two transparent blocks of two kinds", kLeaves, kGlass, 10},
  };
  for (const Row& row : rows) {
    cells.Clear();
    Put(0, 0, 0, row.first);
    Put(1, 0, 0, row.second);
    const MeshData mesh = Build();
    EXPECT_EQ(mesh.vertices.size(), 4u * row.faces) << row.what;
    EXPECT_EQ(mesh.triangles.size(), 6u * row.faces) << row.what;
  }
  // The opaque block at (0, 0, 0) keeps all six faces; the transparent one loses its left face.
  cells.Clear();
  Put(0, 0, 0, kStone);
  Put(1, 0, 0, kLeaves);
  const MeshData mesh = Build();
  // Cells are visited with x outermost, so stone's 24 coordinates come before those of the leaves.
  // The first corner of each face is enough to tell which tile it uses.
  for (int f = 0; f < 6; ++f) EXPECT_EQ(mesh.uv[4 * f], AtlasTileUVs(kStone * 6 + f, 16, 0)[0]);
  // Face 1, the left one, is missing because it touches the stone. The other five follow from
  // index 24.
  const int leafFaces[] = {0, 2, 3, 4, 5};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(mesh.uv[24 + 4 * i], AtlasTileUVs(kLeaves * 6 + leafFaces[i], 16, 0)[0]);
  }
}

TEST_F(MesherTest, BorderFacesAlwaysShow) {
  // A full chunk shows exactly its outer shell: 6 sides of 16 x 16 faces.
  for (int x = 0; x < 16; ++x)
    for (int y = 0; y < 16; ++y)
      for (int z = 0; z < 16; ++z) Put(x, y, z, kStone);
  EXPECT_EQ(Build().vertices.size(), 4u * 6 * 16 * 16);
}

TEST_F(MesherTest, MatchesThePlainMesherOnRandomCells) {
  // The fixed seed gives the same cells on every run, so a mismatch can be reproduced.
  std::mt19937 random(1234);
  // Empty appears twice, so about a third of the cells are holes and inner faces show up often.
  const BlockId kinds[] = {kNoBlock, kNoBlock, kStone, kDirt, kLeaves, kGlass};
  for (int size : {16, 5, 33, 64}) {
    for (int round = 0; round < 2; ++round) {
      ChunkCells grid(size);
      for (int i = 0; i < size * size * size; ++i) {
        const BlockId id = kinds[random() % 6];
        if (id != kNoBlock) grid.Set(i, id, *catalogue->Find(id));
      }
      // Round 0 runs without padding, round 1 with 0.05.
      const float padding = round * 0.05f;
      MeshData fast;
      ASSERT_TRUE(BuildChunkMesh(MeshInput::CopyOf(grid, 16, padding), fast, nullptr));
      const MeshData plain = ReferenceMesh(grid, 16, padding);
      // Exact equality works for floats here because corners are whole numbers and the reference
      // takes its coordinates from AtlasTileUVs.
      ASSERT_EQ(fast.vertices, plain.vertices) << "size " << size;
      ASSERT_EQ(fast.triangles, plain.triangles) << "size " << size;
      ASSERT_EQ(fast.uv, plain.uv) << "size " << size;
    }
  }
}

TEST_F(MesherTest, GivesUpWhenTheChunkIsHidden) {
  Put(0, 0, 0, kStone);
  std::atomic<bool> visible{false};
  MeshData out;
  EXPECT_FALSE(BuildChunkMesh(MeshInput::CopyOf(cells, 16, 0), out, &visible));
  visible = true;
  // Reuses the same output after the abandoned build, so exactly 24 vertices also shows that
  // nothing was left over from it.
  EXPECT_TRUE(BuildChunkMesh(MeshInput::CopyOf(cells, 16, 0), out, &visible));
  EXPECT_EQ(out.vertices.size(), 24u);
}

TEST(ChunkCellsTest, PaletteSlotsAreReusedAndKindsReleased) {
  auto catalogue = TestCatalogue();
  ChunkCells cells(16);
  // Held weakly so that the test itself does not keep stone's entry alive.
  std::weak_ptr<BlockInfo> stone = *catalogue->Find(kStone);
  cells.Set(0, kStone, *catalogue->Find(kStone));
  cells.Set(1, kStone, *catalogue->Find(kStone));
  // Counts as a block although it has no kind.
  cells.Set(2, 9, nullptr);
  EXPECT_EQ(cells.count(), 3);
  EXPECT_TRUE(cells.HasBlockWithoutKind());
  cells.Set(2, kNoBlock, nullptr);
  EXPECT_FALSE(cells.HasBlockWithoutKind());
  // Takes the slot that id 9 has just given up. Stone's slot is still in use by cell 1 and comes
  // free only with the next write.
  cells.Set(0, kDirt, *catalogue->Find(kDirt));
  cells.Set(1, kDirt, *catalogue->Find(kDirt));
  EXPECT_EQ(cells.count(), 2);
  EXPECT_EQ(cells.palette().size(), 3u)
      << "empty, stone's (now free), dirt in the unknown id's old slot";
  // With the catalogue gone, only a palette slot could still own stone, so expiry shows that the
  // unused slot dropped its pointer.
  catalogue.reset();
  EXPECT_TRUE(stone.expired()) << "a slot nobody uses lets its kind go";
  EXPECT_EQ(cells.IdAt(0), kDirt);
  EXPECT_EQ(cells.IdAt(5), kNoBlock);
}

}  // namespace
}  // namespace bw::test
