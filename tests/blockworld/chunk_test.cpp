/*
 * Covers a chunk as an object: its identity, its components, cell writes, deletion, neighbours,
 * texture coordinates and size limits. Chunks made through the terrain are registered there and
 * can be deleted; ones built directly on the scene have no terrain and behave differently. Two
 * flags are kept apart throughout: the chunk's own dirty() says the mesh is out of date, while the
 * manager's dirty marks an edit. Bulk generation sets only the first, single writes and Clear set
 * both.
 */
#include "blockworld/chunk.h"

#include <gtest/gtest.h>

#include "blockworld/chunk_manager.h"
#include "engine/core/components/physics.h"
#include "engine/core/components/rendering.h"
#include "tests/blockworld/world_fixture.h"

namespace bw::test {
namespace {

using ChunkTest = WorldTest;

TEST_F(ChunkTest, ObjectsAreNamedInCreationOrderAcrossStores) {
  // The counter is static and may already have moved on in earlier tests, so expectations are
  // relative to its current value.
  const int first = Chunk::curID;
  Chunk* a = terrain.CreateChunk(0, 0, 0);
  GameObject& otherObject = scene.CreateGameObject("Other");
  VoxelTerrain& other = otherObject.AddComponent<VoxelTerrain>();
  Chunk* b = other.CreateChunk(0, 0, 0);
  Chunk* c = terrain.CreateChunk(16, 0, 0);
  EXPECT_EQ(a->id(), first);
  EXPECT_EQ(b->id(), first + 1);
  EXPECT_EQ(c->id(), first + 2);
  EXPECT_EQ(a->sceneObject()->name, "CHUNK_" + std::to_string(first));
  EXPECT_EQ(c->sceneObject()->name, "CHUNK_" + std::to_string(first + 2));
  terrain.Clear();
  EXPECT_EQ(terrain.CreateChunk(0, 0, 0)->id(), first + 3) << "the counter is never reset";
}

TEST_F(ChunkTest, NewChunkCarriesItsComponentsInOrder) {
  Chunk* chunk = terrain.CreateChunk(0, 16, 0);
  GameObject& o = *chunk->sceneObject();
  // The components below are checked by position, so adding one at creation or changing the order
  // breaks this test.
  EXPECT_TRUE(o.isStatic);
  const auto& components = o.components();
  ASSERT_EQ(components.size(), 4u);
  EXPECT_NE(dynamic_cast<MeshFilter*>(components[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<MeshRenderer*>(components[1].get()), nullptr);
  auto* manager = dynamic_cast<ChunkManager*>(components[2].get());
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->parent, chunk);
  EXPECT_NE(dynamic_cast<MeshCollider*>(components[3].get()), nullptr);
  EXPECT_FALSE(chunk->visible());
  EXPECT_FALSE(chunk->dirty());
  EXPECT_FALSE(chunk->needsBatching);
  ASSERT_TRUE(chunk->mesh());
  EXPECT_TRUE(chunk->mesh()->isDynamic());
  EXPECT_EQ(chunk->pos(), Vec3(0, 16, 0));
}

TEST_F(ChunkTest, WritesMarkTheMeshOutOfDateAndTheChunkEdited) {
  Chunk* chunk = terrain.CreateChunk(0, 0, 0);
  ChunkManager& manager = *chunk->chunkManager();

  BlockGrid grid(16, 16, 16);
  grid.at(1, 2, 3) = Block(chunk, kStone);
  grid.at(15, 15, 15) = Block(chunk, kLeaves);
  // The grid's shape equals the chunk's, so it is accepted, and its two blocks become the whole
  // count.
  chunk->SetBlocks(grid);
  EXPECT_TRUE(chunk->dirty());
  EXPECT_FALSE(manager.dirty) << "generation is no edit";
  EXPECT_EQ(chunk->count(), 2);
  EXPECT_EQ(chunk->GetBlockID(1, 2, 3), kStone);
  EXPECT_EQ(chunk->GetBlock(15, 15, 15)->ToString(), "Leaves");

  chunk->SetBlockID(0, 0, 0, kDirt);
  EXPECT_TRUE(manager.dirty);
  EXPECT_EQ(chunk->count(), 3);

  // The first index past either end, tried on each axis. Such writes are ignored, reads give
  // kNoBlock and GetBlock gives an empty optional, so the count stays at 3.
  for (int bad : {-1, 16}) {
    chunk->SetBlockID(bad, 0, 0, kDirt);
    chunk->SetBlockID(0, bad, 0, kDirt);
    chunk->SetBlockID(0, 0, bad, kDirt);
    EXPECT_EQ(chunk->GetBlockID(bad, 0, 0), kNoBlock);
    EXPECT_FALSE(chunk->GetBlock(0, 0, bad));
  }
  EXPECT_EQ(chunk->count(), 3);

  Chunk* fresh = terrain.CreateChunk(16, 0, 0);
  // Clearing counts as an edit even when the chunk had no blocks.
  fresh->Clear();
  EXPECT_TRUE(fresh->dirty());
  EXPECT_TRUE(fresh->chunkManager()->dirty);
}

TEST_F(ChunkTest, SetBlocksRefusesAGridOfAnotherShape) {
  Chunk* chunk = terrain.CreateChunk(0, 0, 0);
  chunk->SetBlockID(4, 4, 4, kStone);
  // Half the depth of the chunk. The dirt at (0, 0, 0) would fit, but the grid is refused as a
  // whole and the stone already there survives.
  BlockGrid flat(16, 16, 8);
  flat.at(0, 0, 0) = Block(chunk, kDirt);
  chunk->SetBlocks(flat);
  EXPECT_TRUE(log.Contains(
      "Chunk SetBlocks is invalid in size, please provide a 3D array of blocks with the same size "
      "as the chunk."));
  EXPECT_EQ(log.records().back().context, chunk->sceneObject()->name);
  EXPECT_EQ(chunk->GetBlockID(4, 4, 4), kStone);
  EXPECT_EQ(chunk->GetBlockID(0, 0, 0), kNoBlock);
}

TEST_F(ChunkTest, DeleteNeedsAStore) {
  Chunk loose(scene, 0, 0, 0, 16);
  // The reference turns false once the object is destroyed, so it can be tested after the object
  // may be gone.
  Ref<GameObject> object(loose.sceneObject());
  loose.Delete();
  EXPECT_TRUE(log.Contains(
      "This chunk has been created without a terrain, to delete it, you must do it manually"));
  engine.Frame(0.02f);
  EXPECT_TRUE(object) << "nothing is destroyed";

  Chunk* chunk = terrain.CreateChunk(32, 0, 0);
  // A shared pointer here would keep the mesh alive and defeat the expiry check below.
  std::weak_ptr<Mesh> mesh = chunk->mesh();
  Ref<GameObject> stored(chunk->sceneObject());
  chunk->Delete();
  EXPECT_FALSE(terrain.ChunkExists(32, 0, 0));
  EXPECT_TRUE(mesh.expired()) << "the chunk's mesh goes with it";
  // The chunk leaves the terrain at once, but its scene object is checked only after a frame has
  // run.
  engine.Frame(0.02f);
  EXPECT_FALSE(stored);
}

TEST_F(ChunkTest, NeighbourChunksInAxisOrder) {
  Chunk* centre = terrain.CreateChunk(0, 0, 0);
  Chunk* east = terrain.CreateChunk(16, 0, 0);
  Chunk* below = terrain.CreateChunk(0, -16, 0);
  // From the cell (15, 0, 0): +x is east, -y below, -z nothing; the rest stays inside.
  const std::vector<Chunk*> found = centre->GetNeighborChunks(15, 0, 0);
  // Of the six neighbours three leave the chunk: (16, 0, 0), (0, -16, 0) and (0, 0, -16). Entries
  // come in the order +x, -y, -z, with null for the chunk that does not exist.
  EXPECT_EQ(found, (std::vector<Chunk*>{east, below, nullptr}));
  // -x of x = 0 leaves the centre: an absent chunk stays as a null entry.
  EXPECT_EQ(centre->GetNeighborChunks(0, 5, 5), (std::vector<Chunk*>{nullptr}));
}

TEST_F(ChunkTest, AtlasTilesToTextureCoordinates) {
  Chunk* chunk = terrain.CreateChunk(0, 0, 0);
  auto expect = [](const std::array<Vec2, 4>& got, float u0, float u1, float vTop, float vBottom,
                   const char* what) {
    // Corners run top left, top right, bottom right, bottom left, the same order as a face's
    // vertices.
    const Vec2 want[4] = {{u0, vTop}, {u1, vTop}, {u1, vBottom}, {u0, vBottom}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(got[i].x, want[i].x, 1e-6f) << what << " corner " << i;
      EXPECT_NEAR(got[i].y, want[i].y, 1e-6f) << what << " corner " << i;
    }
  };
  // 17 is column 1, row 1 of a 16 by 16 atlas. Rows count from the top while v grows upward, so
  // the top edge is 1 - 1/16 = 15/16.
  expect(chunk->GetUVs(17), 1 / 16.f, 2 / 16.f, 15 / 16.f, 14 / 16.f, "tile 17");
  expect(chunk->GetUVs(0), 0, 1 / 16.f, 1, 15 / 16.f, "tile 0");
  expect(chunk->GetUVs(255), 15 / 16.f, 1, 1 / 16.f, 0, "last tile");
  // 256 is the first index past 16 * 16. Tiles outside the atlas give zeros at all four corners.
  for (int outside : {256, -1, 100000}) expect(chunk->GetUVs(outside), 0, 0, 0, 0, "outside");

  terrain.UVPadding = 0.05f;
  // Padding is a share of one tile, taken off every side: u runs from 0.05/16 to 0.95/16.
  expect(chunk->GetUVs(0), 0.05f / 16, 0.95f / 16, 1 - 0.05f / 16, 1 - 0.95f / 16, "padded");
  terrain.tiling = 0;
  expect(chunk->GetUVs(0), 0, 0, 0, 0, "tiling 0");
  // The square of -3 is 9, so a range check against tiling * tiling alone would let tile 0
  // through.
  terrain.tiling = -3;
  expect(chunk->GetUVs(0), 0, 0, 0, 0, "negative tiling");
  terrain.tiling = 4;
  terrain.UVPadding = 0;
  // Column 2, row 1 of a 4 by 4 atlas, since 6 = 1 * 4 + 2.
  expect(chunk->GetUVs(6), 2 / 4.f, 3 / 4.f, 3 / 4.f, 2 / 4.f, "tiling 4");
}

TEST_F(ChunkTest, SizeIsKeptWithinWhatAChunkHolds) {
  // Too large a size is cut to the limit and logged as an error, and the chunk still gets built.
  Chunk big(scene, 0, 0, 0, 200);
  EXPECT_EQ(big.size(), kMaxChunkSize);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  Chunk odd(scene, 0, 0, 0, 5);
  EXPECT_EQ(odd.size(), 5);
  // The last cell of a 5-wide chunk, which must be reachable although the size is not a power of
  // two.
  odd.SetBlockID(4, 4, 4, kStone);
  EXPECT_EQ(odd.GetBlockID(4, 4, 4), kStone);
}

}  // namespace
}  // namespace bw::test
