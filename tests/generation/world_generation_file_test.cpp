/*
 * Checks that the generation settings in a world file rebuild the driver and its action.
 * `DescribeWorld` captures the driver's fields and the action's class name, and `ApplyWorld` turns
 * an encoded copy back into new components on the same object. The old components stay attached
 * until the frame ends, so the tests look before and after a frame to tell the two sets apart.
 */
#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "generation/cave_generation.h"
#include "generation/generation_example.h"
#include "generation/generation_table.h"
#include "generation/voxel_generation.h"
#include "tests/generation/generation_fixture.h"

namespace bw::test {
namespace {

class WorldGenerationFileTest : public GenerationTest {
 protected:
  WorldGenerationFileTest() {
    // The generation table has to be a service of the engine before a world is described or
    // applied, as it links the settings to component classes.
    engine.SetService<WorldGenerationBinding>(std::make_unique<GenerationTable>());
    AssetRegistry::Of(engine).Add(terrain.blockDictionary->name, terrain.blockDictionary);
    terrain.material->name = "Atlas";
    AssetRegistry::Of(engine).Add("Atlas", terrain.material);
  }
};

TEST_F(WorldGenerationFileTest, TheDriverAndActionComeBackFromTheFile) {
  worldGen.AddComponent<CaveGeneration>();
  auto& driver = worldGen.AddComponent<VoxelGeneration>();
  worldGen.SetActive(true);
  // No frame runs before the world is described, so Start has not yet replaced this 40 with its
  // own 128.
  driver.generationDistance = 40;
  driver.updateDistance = 6;
  driver.chunksPerFrame = 2;
  driver.destroyUnusedChunks = false;
  const WorldFileContent saved = terrain.DescribeWorld();
  ASSERT_TRUE(saved.generation);
  EXPECT_EQ(saved.generation->actionClass, "CaveGeneration");

  WorldFileContent other = saved;
  // A different class from the one attached shows that the action is made from the file and not
  // kept from before.
  other.generation->actionClass = "GenerationExample";
  ASSERT_TRUE(terrain.ApplyWorld(EncodeWorld(other), false));
  // Both drivers are attached at this point, and the new one is the last.
  VoxelGeneration* fresh = worldGen.GetComponents<VoxelGeneration>().back();
  ASSERT_NE(fresh, &driver);
  EXPECT_EQ(fresh->generationDistance, 40);
  EXPECT_EQ(fresh->updateDistance, 6);
  EXPECT_EQ(fresh->chunksPerFrame, 2);
  EXPECT_FALSE(fresh->destroyUnusedChunks);
  engine.Frame(0.02f);  // the old driver and action go at the end of the frame
  EXPECT_EQ(worldGen.GetComponents<VoxelGeneration>(), std::vector<VoxelGeneration*>{fresh});
  // Started, it plans later passes with the open world's own distance, as every driver does.
  EXPECT_EQ(fresh->generationDistance, 128);
  EXPECT_EQ(worldGen.GetComponents<BaseGeneration>().size(), 1u);
  EXPECT_NE(worldGen.GetComponent<GenerationExample>(), nullptr);
  ASSERT_TRUE(fresh->hasAction());
  fresh->GenerateChunk(Vec3(0, 0, 0), 16);
  // Block 4 here is what GenerationExample gives at this cell.
  EXPECT_EQ(terrain.GetBlockID(3, 0, 3), 4) << "bound to the new action, not the destroyed one";
}

TEST_F(WorldGenerationFileTest, AnUnknownActionIsReportedAndSkipped) {
  WorldFileContent content = terrain.DescribeWorld();
  content.generation = WorldGenerationBlock{8, 8, 1, true, "NoSuchGeneration"};
  worldGen.SetActive(true);
  // An unknown class does not fail the load: the driver is still added, just without an action.
  EXPECT_TRUE(terrain.ApplyWorld(EncodeWorld(content), false));
  engine.Frame(0.02f);
  EXPECT_TRUE(log.Contains("NoSuchGeneration"));
  EXPECT_EQ(worldGen.GetComponent<BaseGeneration>(), nullptr);
  EXPECT_NE(worldGen.GetComponent<VoxelGeneration>(), nullptr);
}

TEST_F(WorldGenerationFileTest, ACaveDriverWritesNoGenerationSettings) {
  worldGen.AddComponent<CaveGeneration>();
  worldGen.AddComponent<VoxelGenerationCave>();
  worldGen.SetActive(true);
  // The action is the same as in the first test, so it is the driver's class that decides whether
  // settings are written.
  EXPECT_FALSE(terrain.DescribeWorld().generation);
}

}  // namespace
}  // namespace bw::test
