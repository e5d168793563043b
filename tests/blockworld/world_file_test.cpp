/*
 * Tests saving and loading a terrain through a real file in a temporary folder. The file refers to
 * the catalogue and material by name, and LoadWorld looks them up in the engine's asset registry,
 * which the fixture fills first. Only edited chunks are stored; DescribeWorld supplies that
 * content both for comparing stores and for building faulty files. A load refused for its header
 * or assets leaves the store alone, whereas a damaged record still lets the chunks before it in.
 */
#include <gtest/gtest.h>

#include "blockworld/chunk_manager.h"
#include "engine/core/assets.h"
#include "engine/core/files.h"
#include "tests/blockworld/world_fixture.h"

namespace bw::test {
namespace {

class WorldFileTest : public WorldTest {
 protected:
  WorldFileTest() {
    AssetRegistry& assets = AssetRegistry::Of(engine);
    // Each asset's own name must equal its registry key, because the name is what gets saved and
    // later looked up.
    terrain.blockDictionary->name = "TestBlocks";
    terrain.material->name = "TestAtlas";
    assets.Add("TestBlocks", terrain.blockDictionary);
    assets.Add("TestAtlas", terrain.material);
  }

  // World names passed to the terrain all lead to this one file, so tests can inspect or replace
  // it directly.
  std::filesystem::path WorldPath() const { return dataFolder / "Worlddd.bw"; }

  // The chunk origins and their cells, to compare two stores.
  std::map<std::tuple<float, float, float>, std::vector<WorldCell>> Snapshot() const {
    // Keyed by origin, so the order of the records does not matter; the order of cells within a
    // record still does.
    std::map<std::tuple<float, float, float>, std::vector<WorldCell>> out;
    for (const WorldChunkRecord& r : terrain.DescribeWorld().chunks) {
      out[{r.origin.x, r.origin.y, r.origin.z}] = r.cells;
    }
    return out;
  }
};

TEST_F(WorldFileTest, SaveThenLoadRestoresTheEditedChunksAndSettings) {
  terrain.SetBlockID(1, 2, 3, 5);
  terrain.SetBlockID(-1, 0, -20, kStone);  // a chunk at negative origins
  terrain.SetBlockID(40, 3, 0, kDirt);
  terrain.SetBlockID(40, 3, 0, -1);  // edited, then emptied
  Chunk* generated = terrain.CreateChunk(Vec3(100, 0, 100));
  // Filling through SetBlocks does not count as an edit, unlike SetBlockID. This chunk, at (96, 0,
  // 96), therefore stays out of the save, leaving the three chunks at x 0, -16 and 32.
  generated->SetBlocks([&] {
    BlockGrid g(16, 16, 16);
    g.at(0, 0, 0).emplace(generated, kStone);
    return g;
  }());
  terrain.renderDistance = 96;
  terrain.ignoreYAxis = true;
  terrain.tiling = 8;
  const auto before = Snapshot();
  ASSERT_EQ(before.size(), 3u) << "the generated-only chunk is not part of the save";
  ASSERT_TRUE(terrain.SaveWorld("AnyName"));
  EXPECT_TRUE(std::filesystem::exists(WorldPath())) << "every name acts on Worlddd.bw";

  // Changes every saved setting under test and adds a chunk, so the checks after loading pass only
  // if the load restores the values and discards the newcomer.
  terrain.renderDistance = 10;
  terrain.ignoreYAxis = false;
  terrain.tiling = 16;
  terrain.SetBlockID(500, 0, 0, kStone);
  ASSERT_TRUE(terrain.LoadWorld("Other", false));
  engine.Frame(0.0f);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(terrain.chunks.size(), 3u);
  EXPECT_FALSE(terrain.ChunkExists(Vec3(100, 0, 100))) << "generated chunks are made again later";
  EXPECT_FALSE(terrain.ChunkExists(Vec3(500, 0, 0)));
  EXPECT_EQ(terrain.GetBlockID(1, 2, 3), 5);
  EXPECT_EQ(terrain.GetBlockID(-1, 0, -20), kStone);
  EXPECT_EQ(terrain.renderDistance, 96);
  EXPECT_TRUE(terrain.ignoreYAxis);
  EXPECT_EQ(terrain.tiling, 8);

  // The emptied chunk is back, still counts as edited, and so survives the next save too.
  Chunk* emptied = terrain.FindChunk(40, 3, 0);
  ASSERT_NE(emptied, nullptr);
  EXPECT_EQ(emptied->count(), 0);
  EXPECT_TRUE(emptied->chunkManager()->dirty);
}

TEST_F(WorldFileTest, WorldListExistsAndRemove) {
  EXPECT_FALSE(VoxelTerrain::WorldExists(dataFolder.path(), "Worlddd"));
  VoxelTerrain::RemoveWorld(dataFolder.path(), "Worlddd");  // nothing there: nothing happens
  ASSERT_TRUE(terrain.SaveWorld("Worlddd"));
  ASSERT_TRUE(WriteFileAtomic(dataFolder / "Second.bw", "x"));
  ASSERT_TRUE(WriteFileAtomic(dataFolder / "notes.txt", "x"));
  auto list = VoxelTerrain::GetWorldList(dataFolder.path());
  // Sorted so the comparison does not depend on the order of the listing. The text file is left
  // out because only .bw files count as worlds.
  std::sort(list.begin(), list.end());
  EXPECT_EQ(list, (std::vector<std::string>{"Second", "Worlddd"}));
  // Any name answers for the single world file, so removing "Elsewhere" deletes what was saved as
  // "Worlddd".
  EXPECT_TRUE(VoxelTerrain::WorldExists(dataFolder.path(), "Elsewhere"));
  VoxelTerrain::RemoveWorld(dataFolder.path(), "Elsewhere");
  EXPECT_FALSE(VoxelTerrain::WorldExists(dataFolder.path(), "Worlddd"));
}

TEST_F(WorldFileTest, LoadRefusalsLeaveTheStoreAsItWas) {
  terrain.SetBlockID(3, 3, 3, kStone);
  struct Case {
    const char* what;
    std::function<void()> prepare;
    const char* message;
  };
  const Case cases[] = {
      {"no file", [&] { std::filesystem::remove(WorldPath()); }, "World does not exist"},
      {"unknown catalogue",
       [&] {
         // Starts from a valid description and changes one field, so the load can fail for that
         // reason alone.
         WorldFileContent c = terrain.DescribeWorld();
         c.header.blockDictionary = "Elsewhere";
         WriteFileAtomic(WorldPath(), EncodeWorld(c));
       },
       "Block Dictionary could not be found."},
      {"unknown material",
       [&] {
         WorldFileContent c = terrain.DescribeWorld();
         c.header.material = "Elsewhere";
         WriteFileAtomic(WorldPath(), EncodeWorld(c));
       },
       "Elsewhere"},
      {"chunk size 0",
       [&] {
         WorldFileContent c = terrain.DescribeWorld();
         c.header.ChunkSize = 0;
         WriteFileAtomic(WorldPath(), EncodeWorld(c));
       },
       "chunk size"},
      {"cut in the header", [&] { WriteFileAtomic(WorldPath(), std::string(10, '\x10')); },
       "damaged"},
  };
  for (const Case& c : cases) {
    // Each case builds its file from the live store, so it relies on the previous refusal having
    // left the stone block and its single chunk in place.
    c.prepare();
    log.Clear();
    EXPECT_FALSE(terrain.LoadWorld("Worlddd", true)) << c.what;
    EXPECT_TRUE(log.Contains(c.message)) << c.what;
    EXPECT_EQ(terrain.GetBlockID(3, 3, 3), kStone) << c.what;
    EXPECT_EQ(terrain.chunks.size(), 1u) << c.what;
  }
}

TEST_F(WorldFileTest, ADamagedRecordKeepsTheChunksBeforeIt) {
  terrain.SetBlockID(0, 0, 0, kStone);
  terrain.SetBlockID(20, 0, 0, kDirt);
  WorldFileContent c = terrain.DescribeWorld();
  std::string bytes = EncodeWorld(c);
  // Cut the last record in half, and add a cell outside the grid to the first.
  c.chunks[0].cells.push_back({99, -5, 3, kStone});
  bytes = EncodeWorld(c);
  // A cell takes 14 bytes, so losing 10 cuts into the last record's only cell and leaves the first
  // record whole.
  bytes.resize(bytes.size() - 10);
  ASSERT_TRUE(WriteFileAtomic(WorldPath(), bytes));
  EXPECT_FALSE(terrain.LoadWorld("Worlddd", false));
  EXPECT_TRUE(log.Contains("damaged"));
  // The load reports failure yet installs what it read completely. Whichever chunk was written
  // first, it has exactly one cell inside the grid.
  ASSERT_EQ(terrain.chunks.size(), 1u);
  const Chunk& kept = *terrain.chunks.begin()->second;
  EXPECT_EQ(kept.count(), 1) << "the out-of-grid cell was ignored";
}

TEST_F(WorldFileTest, AFailedSaveKeepsThePreviousWorld) {
  terrain.SetBlockID(1, 1, 1, kStone);
  ASSERT_TRUE(terrain.SaveWorld("Worlddd"));
  const std::optional<std::string> saved = ReadFile(WorldPath());
  terrain.SetBlockID(2, 2, 2, kDirt);
  {
    // The simulated write error lasts only for this block, so the read below works normally.
    ScopedWriteFailure failure(WriteStep::Write);
    EXPECT_FALSE(terrain.SaveWorld("Worlddd"));
  }
  // Equal bytes show that the failed save did not touch the existing file, not even partly.
  EXPECT_EQ(ReadFile(WorldPath()), saved);
  EXPECT_TRUE(log.Contains("previous save is kept"));
}

}  // namespace
}  // namespace bw::test
