/*
 * Drives the chunked block store through its public calls and reads the outcome back from the
 * chunks map, from single cells or from the Occupied helper. The fixture supplies a fresh terrain
 * for each test, and a write of a real block makes the chunk it needs on demand. Map entries
 * change at once, but scene objects are destroyed and timed batching runs only inside
 * engine.Frame, so tests that check those step frames by hand.
 */
#include "blockworld/voxel_terrain.h"

#include <algorithm>
#include <random>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "tests/blockworld/world_fixture.h"

namespace bw::test {
namespace {

using TerrainTest = WorldTest;
using Cell = std::tuple<int, int, int>;

// Every occupied cell of the store, in world coordinates.
std::set<Cell> Occupied(const VoxelTerrain& terrain) {
  // Chunk origin plus local index gives the world cell: local 15 in the chunk at -16 is cell -1. A
  // sorted set makes comparisons independent of the order in which the map yields chunks.
  std::set<Cell> cells;
  for (const auto& [key, chunk] : terrain.chunks) {
    const int n = chunk->size();
    for (int x = 0; x < n; ++x)
      for (int y = 0; y < n; ++y)
        for (int z = 0; z < n; ++z)
          if (chunk->GetBlockID(x, y, z) != kNoBlock)
            cells.insert({chunk->x + x, chunk->y + y, chunk->z + z});
  }
  return cells;
}

// Origins round down, not towards zero. Cell -33 belongs to the chunk at -48 with local index 15,
// since -48 + 15 = -33; truncation would pick -32 and a negative local index.
TEST_F(TerrainTest, CellsMapToChunkOriginsAndLocalCells) {
  struct Row {
    Vec3Int cell;
    Vec3Int origin;
    Vec3Int local;
  };
  const Row rows[] = {
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
      {{15, 15, 15}, {0, 0, 0}, {15, 15, 15}},
      {{16, 0, 0}, {16, 0, 0}, {0, 0, 0}},
      {{-1, 0, 0}, {-16, 0, 0}, {15, 0, 0}},
      {{-16, -17, -32}, {-16, -32, -32}, {0, 15, 0}},
      {{-33, 40, -1}, {-48, 32, -16}, {15, 8, 15}},
  };
  // The store is not cleared between rows, so the row for cell 15 writes into the chunk that the
  // row for cell 0 made.
  for (const Row& row : rows) {
    EXPECT_EQ(terrain.ChunkOriginOf(row.cell.x, row.cell.y, row.cell.z), row.origin);
    terrain.SetBlockID(row.cell.x, row.cell.y, row.cell.z, kStone);
    Chunk* chunk = terrain.FindChunk(row.cell.x, row.cell.y, row.cell.z);
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(Vec3Int(chunk->x, chunk->y, chunk->z), row.origin);
    EXPECT_EQ(chunk->GetBlockID(row.local.x, row.local.y, row.local.z), kStone);
    // The map key is the origin itself as a Vec3, and the chunk's scene object sits at that same
    // position under the terrain's transform.
    EXPECT_EQ(terrain.chunks.count(Vec3(row.origin)), 1u);
    EXPECT_EQ(chunk->sceneObject()->transform().position(), Vec3(row.origin));
    EXPECT_EQ(chunk->sceneObject()->transform().parent(), &terrainObject.transform());
  }
}

TEST_F(TerrainTest, PositionsNameTheCellTheyLieIn) {
  // Cell -1 covers x from -1 up to but not including 0, so -0.5 and exactly -1.0 both reach this
  // block.
  terrain.SetBlockID(-1, 3, 15, kDirt);
  EXPECT_EQ(terrain.GetBlockID(Vec3(-0.5f, 3.7f, 15.99f)), kDirt);
  EXPECT_EQ(terrain.GetBlockID(Vec3(-0.0f, 3.0f, 15.0f)), kNoBlock) << "-0 is cell 0";
  EXPECT_EQ(terrain.GetBlockID(Vec3(-1.0f, 3.999f, 15.0f)), kDirt);
  EXPECT_EQ(terrain.GetBlockID(-1, 3, 15), kDirt);
  EXPECT_EQ(VoxelTerrain::CellOf({-0.5f, 3.999f, -16.0f}), Vec3Int(-1, 3, -16));
}

TEST_F(TerrainTest, ReadsAndEmptyingWritesNeverMakeChunks) {
  EXPECT_EQ(terrain.GetBlockID(5, 5, 5), kNoBlock);
  EXPECT_FALSE(terrain.GetBlock(5, 5, 5));
  EXPECT_FALSE(terrain.ContainsBlock(5, 5, 5));
  // Erasing where no chunk exists must not create one, or clearing empty space would fill the map
  // with empty chunks.
  terrain.SetBlockID(5, 5, 5, kNoBlock);
  terrain.RemoveBlockAt(Vec3(70, 0, 0));
  EXPECT_TRUE(terrain.chunks.empty());

  terrain.SetBlockID(5, 5, 5, kDirt);
  ASSERT_EQ(terrain.chunks.size(), 1u);
  Chunk* chunk = terrain.FindChunk(0, 0, 0);
  EXPECT_EQ(chunk->count(), 1);
  EXPECT_TRUE(chunk->dirty());
  terrain.RemoveBlockAt(5, 5, 5);
  EXPECT_EQ(chunk->count(), 0);
  EXPECT_EQ(terrain.chunks.size(), 1u) << "emptying the last block keeps the chunk";
}

TEST_F(TerrainTest, FillSetsTheHalfOpenBox) {
  struct Row {
    Vec3 a, b;
    size_t cells;
  };
  // The first corner is included and the second excluded, whichever way an axis runs: 5 to 2 gives
  // 5, 4 and 3. The first row is 20 x 1 x 20 = 400 cells, while equal ends on one axis, as for y
  // in the third, give none. Fractions are floored before this.
  const Row rows[] = {
      {{-10, 0, -10}, {10, 1, 10}, 400},
      {{5, 0, 0}, {2, 1, 1}, 3},
      {{0, 0, 0}, {4, 0, 4}, 0},
      {{0.9f, 0.2f, -0.1f}, {2.5f, 1.0f, 1.0f}, 4},  // x 0..1, y 0, z -1..0
  };
  for (const Row& row : rows) {
    terrain.Clear();
    terrain.Fill(row.a, row.b, kStone);
    EXPECT_EQ(Occupied(terrain).size(), row.cells) << row.a.x << " " << row.b.x;
  }
  terrain.Clear();
  terrain.Fill({5, 0, 0}, {2, 1, 1}, kStone);
  EXPECT_EQ(Occupied(terrain), (std::set<Cell>{{5, 0, 0}, {4, 0, 0}, {3, 0, 0}}));
  // Covers x 4 alone, because the far corner 5 is excluded.
  terrain.Fill({4, 0, 0}, {5, 1, 1}, kNoBlock);
  EXPECT_EQ(Occupied(terrain), (std::set<Cell>{{5, 0, 0}, {3, 0, 0}})) << "-1 carves";
}

// Distances run between whole cells, not from the exact point, and the comparison is strict. With
// radius 1 the direct neighbours lie at distance 1 and stay out. With radius 2 the cube's corners,
// at about 1.73, are in, and cells two steps away are out.
TEST_F(TerrainTest, SphereSetsCellsCloserThanTheRadius) {
  const Vec3 p{-0.5f, 10.25f, 3.5f};  // cell (-1, 10, 3)
  terrain.Sphere(p, 1, kStone);
  EXPECT_EQ(Occupied(terrain), (std::set<Cell>{{-1, 10, 3}}));

  terrain.Clear();
  terrain.Sphere(p, 2, kStone);
  std::set<Cell> cube;
  for (int i = -1; i <= 1; ++i)
    for (int j = -1; j <= 1; ++j)
      for (int k = -1; k <= 1; ++k) cube.insert({-1 + i, 10 + j, 3 + k});
  EXPECT_EQ(Occupied(terrain), cube);

  terrain.Clear();
  // Both calls are refused before they write, and each logs one error.
  terrain.Sphere(p, 0, kStone);
  terrain.Sphere(p, -4, kStone);
  EXPECT_TRUE(Occupied(terrain).empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("Attemped creating a sphere but the radius is too small (<= 0)"));
}

TEST_F(TerrainTest, NeighbourQueries) {
  // A 3x4x3 block of stone (y -1..2) with its centre column's top removed.
  terrain.Fill({0, -1, 0}, {3, 3, 3}, kStone);
  // Leaves (1, 1, 1) solid with only its upper side open, while (1, 0, 1) still has solid
  // neighbours on all six sides.
  terrain.RemoveBlockAt(1, 2, 1);
  EXPECT_FALSE(terrain.IsBlockVisible(1, 0, 1)) << "buried";
  EXPECT_TRUE(terrain.IsBlockVisible(1, 1, 1)) << "open to the removed cell above";
  EXPECT_TRUE(terrain.IsBlockVisible(1, 2, 1)) << "the cell itself is not examined";
  EXPECT_TRUE(terrain.IsBlockGround(1, 1, 1));
  EXPECT_FALSE(terrain.IsBlockGround(1, 0, 1));
  EXPECT_FALSE(terrain.IsBlockGround(1, 2, 1)) << "an empty cell is no ground";
  EXPECT_TRUE(terrain.IsBlockCeiling(1, -1, 1)) << "nothing below y -1";
  EXPECT_FALSE(terrain.IsBlockCeiling(1, 0, 1));
  // At x 0 the neighbour at x -1 is empty, and an open side is what makes a wall.
  EXPECT_TRUE(terrain.IsBlockWall(0, 1, 1));
  EXPECT_FALSE(terrain.IsBlockWall(1, 1, 1)) << "open above only";
  EXPECT_TRUE(terrain.IsBlockGround(Vec3(1.5f, 1.5f, 1.5f)));
}

TEST_F(TerrainTest, ChunkLookupCreationAndDeletion) {
  // Any position inside the chunk will do; it is floored to the origin, here -0.5 to -16, 17 to 16
  // and 3 to 0.
  Chunk* made = terrain.CreateChunk(Vec3(-0.5f, 17, 3));
  EXPECT_EQ(Vec3Int(made->x, made->y, made->z), Vec3Int(-16, 16, 0));
  EXPECT_EQ(made->parent(), &terrain);
  EXPECT_TRUE(terrain.ChunkExists(-1, 31, 15));
  EXPECT_TRUE(terrain.ChunkExists(Vec3(-16, 16, 0)));
  EXPECT_FALSE(terrain.ChunkExists(0, 16, 0));
  EXPECT_EQ(terrain.FindOrCreateChunk(-3, 20, 9), made);
  EXPECT_EQ(terrain.CreateChunk(-16, 16, 0), made) << "the stored chunk stays";
  EXPECT_EQ(terrain.chunks.size(), 1u);

  Chunk* other = terrain.FindOrCreateChunk(Vec3(40, 0, 0));
  EXPECT_EQ(Vec3Int(other->x, other->y, other->z), Vec3Int(32, 0, 0));
  EXPECT_EQ(terrain.chunks.size(), 2u);

  GameObject* object = made->sceneObject();
  // A Ref turns false once its object is destroyed, so it can still be tested after the frame,
  // when the raw pointer may not be used.
  Ref<GameObject> watch(object);
  // The map entry disappears immediately, so lookups fail while the scene object is still alive.
  terrain.DeleteChunk(Vec3(-1, 20, 1));
  EXPECT_FALSE(terrain.ChunkExists(-1, 20, 1));
  EXPECT_TRUE(watch) << "the object goes at the end of the frame";
  engine.Frame(0.02f);
  EXPECT_FALSE(watch);

  terrain.DeleteChunk(32, 0, 0);
  EXPECT_TRUE(terrain.chunks.empty());
  terrain.DeleteChunk(32, 0, 0);  // nothing there: ignored
}

TEST_F(TerrainTest, LookupsAgreeWithTheMapThroughManyDeletions) {
  // A fixed seed repeats the same draws on each run, so a failure can be reproduced.
  std::mt19937 random(7);
  std::vector<Vec3Int> origins;
  for (int i = 0; i < 300; ++i) {
    // Chunk coordinates run from -20 to 19 on x and z and from -3 to 2 on y, so negative origins
    // are well covered. The same origin can be drawn twice.
    const Vec3Int o(int(random() % 40) - 20, int(random() % 6) - 3, int(random() % 40) - 20);
    origins.push_back(o * 16);
    terrain.CreateChunk(o.x * 16, o.y * 16, o.z * 16);
  }
  std::shuffle(origins.begin(), origins.end(), random);
  for (size_t i = 0; i < origins.size(); i += 2)
    terrain.DeleteChunk(origins[i].x, origins[i].y, origins[i].z);
  // Because of duplicates, an origin at an odd index may have been deleted through its twin. The
  // map therefore decides what to expect, not the index. The offsets 3, 15 and 0 stay within the
  // 16-cell chunk, so the probe is not just its origin.
  for (const Vec3Int& o : origins) {
    const auto it = terrain.chunks.find(Vec3(o));
    Chunk* inMap = it == terrain.chunks.end() ? nullptr : it->second.get();
    EXPECT_EQ(terrain.FindChunk(o.x + 3, o.y + 15, o.z), inMap);
  }
}

TEST_F(TerrainTest, ClearEmptiesTheMapAndDestroysEveryChild) {
  terrain.SetBlockID(0, 0, 0, kStone);
  terrain.SetBlockID(100, 0, 0, kStone);
  // A child that belongs to no chunk; Clear removes it along with the chunk objects.
  GameObject& stray = scene.CreateGameObject("Stray", &terrainObject.transform());
  Ref<GameObject> strayRef(stray), chunkRef(terrain.FindChunk(0, 0, 0)->sceneObject());
  terrain.Clear();
  EXPECT_TRUE(terrain.chunks.empty());
  EXPECT_EQ(terrain.GetBlockID(0, 0, 0), kNoBlock);
  engine.Frame(0.02f);
  EXPECT_FALSE(strayRef);
  EXPECT_FALSE(chunkRef);
}

TEST_F(TerrainTest, GetChunksByDistance) {
  for (int x : {0, 16, 32, 64}) terrain.CreateChunk(x, 0, 0);
  auto origins = [](const std::vector<Chunk*>& found) {
    std::set<int> xs;
    for (Chunk* c : found) xs.insert(c->x);
    return xs;
  };
  // Distance is measured to the chunk origin and the limit is inclusive: radius 0 finds a chunk
  // whose origin is exactly the point, and half a unit away finds none.
  EXPECT_EQ(origins(terrain.GetChunks(Vec3(0, 0, 0), 0.0f)), (std::set<int>{0}));
  EXPECT_TRUE(terrain.GetChunks(Vec3(0.5f, 0, 0), 0.0f).empty());
  EXPECT_EQ(origins(terrain.GetChunks(Vec3(16, 0, 0), 16.0f)), (std::set<int>{0, 16, 32}));
  // An int argument counts in chunks instead of units: 2 reaches 2 x 16 = 32, and 4 reaches the
  // farthest origin at 64.
  EXPECT_EQ(origins(terrain.GetChunks(Vec3(0, 0, 0), 2)), (std::set<int>{0, 16, 32}));
  EXPECT_EQ(origins(terrain.GetChunks(Vec3(0, 0, 0), 4)).size(), 4u);
}

TEST_F(TerrainTest, ValidationKeepsDisposeAtLeastRender) {
  // 50 is below the render distance, so it is raised to that value, 128; 300 is already above it
  // and stays.
  terrain.disposeDistance = 50;
  terrain.OnValidate();
  EXPECT_EQ(terrain.disposeDistance, 128);
  terrain.disposeDistance = 300;
  terrain.OnValidate();
  EXPECT_EQ(terrain.disposeDistance, 300);
  // The chunk size is clamped at both ends, from 1 to kMaxChunkSize.
  terrain.ChunkSize = 0;
  terrain.OnValidate();
  EXPECT_EQ(terrain.ChunkSize, 1);
  terrain.ChunkSize = 1000;
  terrain.OnValidate();
  EXPECT_EQ(terrain.ChunkSize, kMaxChunkSize);
}

TEST_F(TerrainTest, RefreshNeedsMaterialAndCatalogue) {
  terrain.SetBlockID(0, 0, 0, kStone);
  const char* kError = "The terrain does not contain a material or a block dictionary to render!";
  struct Row {
    const char* what;
    std::function<void()> spoil;
  };
  const Row rows[] = {
      {"no material", [&] { terrain.material = nullptr; }},
      {"no catalogue", [&] { terrain.blockDictionary = nullptr; }},
      {"empty catalogue", [&] { terrain.blockDictionary = std::make_shared<BlockDictionary>(); }},
  };
  for (const Row& row : rows) {
    // Kept so the setup can be restored after each row; otherwise a later row would fail for an
    // earlier row's reason.
    auto material = terrain.material;
    auto dictionary = terrain.blockDictionary;
    row.spoil();
    log.Clear();
    terrain.Refresh();
    terrain.FastRefresh();
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << row.what;
    EXPECT_TRUE(log.Contains(kError)) << row.what;
    EXPECT_EQ(log.records()[0].context, "WorldGen") << row.what;
    // A refused refresh leaves the chunk marked dirty, so the pending rebuild is not lost.
    EXPECT_TRUE(terrain.FindChunk(0, 0, 0)->dirty()) << row.what;
    terrain.material = material;
    terrain.blockDictionary = dictionary;
  }
}

TEST_F(TerrainTest, BatchingFollowsItsTimer) {
  terrain.SetBlockID(0, 0, 0, kStone);
  Chunk* chunk = terrain.FindChunk(0, 0, 0);
  chunk->needsBatching = true;
  EXPECT_TRUE(terrain.batchDirty());

  terrain.staticBatchingInterval = -1;
  for (int i = 0; i < 5; ++i) engine.Frame(1.0f / 4);
  EXPECT_TRUE(chunk->needsBatching) << "a negative interval means no pass ever";

  terrain.staticBatchingInterval = 0.5f;
  engine.Frame(0.3f);  // the timer started at 1 and now counts down
  EXPECT_TRUE(chunk->needsBatching);
  // With the frame above, five steps of 0.3 make 1.5 seconds, past the starting 1, so the pass
  // falls within this loop.
  for (int i = 0; i < 4; ++i) engine.Frame(0.3f);
  EXPECT_FALSE(chunk->needsBatching);
  EXPECT_FALSE(log.Contains("Static batching")) << "handed over under the terrain object";
  EXPECT_TRUE(chunk->sceneObject()->isStatic);
  // Finishing a rebuild with empty results raises needsBatching again, yet batchDirty stays false.
  chunk->FinishRefresh({}, {}, {});
  EXPECT_FALSE(terrain.batchDirty()) << "the count matches and nothing is out of date";
  terrain.FastBatch();
  EXPECT_TRUE(chunk->needsBatching) << "FastBatch passes only when something changed";
  // The new chunk changes the count since the last pass, which lets FastBatch run and clear the
  // first chunk's flag.
  terrain.CreateChunk(16, 0, 0);
  terrain.FastBatch();
  EXPECT_FALSE(chunk->needsBatching);
}

}  // namespace
}  // namespace bw::test
