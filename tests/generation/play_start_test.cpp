/*
 * Checks what survives from one play to the next through the world file, the inventory files and
 * the stored player position. `StartPlay` builds a fresh scene and runs one frame, in which the
 * loading component creates or reads the world and places the spawn point. The tests then edit a
 * block, move the player, press one of the save controls and look at the files, or call
 * `StartPlay` again to see what comes back. The engine, its data folder and the two assets are
 * shared by the plays within a test.
 */
#include "generation/loading_example.h"

#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/core/files.h"
#include "frameworks/character/game_event_bus.h"
#include "frameworks/inventory/inventory.h"
#include "tests/blockworld/world_fixture.h"

namespace bw::test {
namespace {

// Each play scene is built anew on the same engine and data folder, as when play restarts.
class PlayStartTest : public ::testing::Test {
 protected:
  PlayStartTest() {
    DrainBlockWorldQueues();
    AssetRegistry& assets = AssetRegistry::Of(engine);
    // The names on the objects match their registry keys, and the same two objects serve every
    // play, so they outlive the scenes that use them.
    catalogue->name = "TestBlocks";
    material->name = "TestAtlas";
    assets.Add("TestBlocks", catalogue);
    assets.Add("TestAtlas", material);
  }

  // The play scene: world, spawn point, player, an inventory, and the loading component.
  void StartPlay() {
    // Each call overwrites the scene pointers below, so a test must read them again after a second
    // start and not keep copies of the old ones.
    Scene& scene = engine.CreateScene("play");
    GameObject& worldGen = scene.CreateGameObject("WorldGen");
    terrain = &worldGen.AddComponent<VoxelTerrain>();
    terrain->blockDictionary = catalogue;
    terrain->material = material;
    spawn = &scene.CreateGameObject("InitialSpawnPoint");
    // A place no test expects, so a spawn point found elsewhere was moved by the loading
    // component.
    spawn->transform().SetPosition({99, 99, 99});
    player = &scene.CreateGameObject("Player");
    player->tag = "Player";
    scene.CreateGameObject("SuitMainInventory").AddComponent<Inventory>();
    loading = &scene.CreateGameObject("Loader").AddComponent<LoadingExample>();
    engine.Frame(0.02f);
  }

  std::filesystem::path WorldPath() const { return dataFolder / "Worlddd.bw"; }

  // Declared before the engine, which takes its path, and therefore destroyed after it.
  TempFolder dataFolder;
  Engine engine{dataFolder.path()};
  std::shared_ptr<BlockDictionary> catalogue = TestCatalogue();
  std::shared_ptr<Material> material = std::make_shared<Material>();
  VoxelTerrain* terrain = nullptr;
  GameObject* spawn = nullptr;
  GameObject* player = nullptr;
  LoadingExample* loading = nullptr;
};

TEST_F(PlayStartTest, TheFirstStartMakesTheWorldFileAndSpawnsAtTheOrigin) {
  StartPlay();
  EXPECT_TRUE(std::filesystem::exists(WorldPath()));
  // With no saved position the spawn falls back to x and z of 0.
  EXPECT_EQ(spawn->transform().position(), Vec3(0, 30, 0));
}

TEST_F(PlayStartTest, TheNextStartComesBackWhereThePlayerSaved) {
  StartPlay();
  terrain->SetBlockID(4, 5, 6, kStone);
  // Height 40 differs from the spawn height of 30, which separates the stored value from the one
  // used: x and z come back, y does not.
  player->transform().SetPosition({12.5f, 40, -3});
  loading->SaveWorldButtonPressed();
  EXPECT_TRUE(std::filesystem::exists(dataFolder / "SuitMainInventory.inventory"));

  StartPlay();
  EXPECT_EQ(spawn->transform().position(), Vec3(12.5f, 30, -3)) << "always at height 30";
  EXPECT_EQ(terrain->GetBlockID(4, 5, 6), kStone);
  EXPECT_FLOAT_EQ(engine.prefs().GetFloat("PlayerPosY"), 40.0f);
}

TEST_F(PlayStartTest, TheCaveSaveKeepsOnlyTheInventories) {
  StartPlay();
  // The file's content before the edit; finding it equal after the save shows that the new block
  // was not written.
  const std::optional<std::string> world = ReadFile(WorldPath());
  terrain->SetBlockID(1, 1, 1, kStone);
  player->transform().SetPosition({7, 7, 7});
  loading->SaveWorldButtonPressedCave();
  EXPECT_EQ(ReadFile(WorldPath()), world);
  EXPECT_FALSE(engine.prefs().HasKey("PlayerPosX"));
  EXPECT_TRUE(std::filesystem::exists(dataFolder / "SuitMainInventory.inventory"));
}

TEST_F(PlayStartTest, TheSecondSaveControlSavesTheWorldAndRaisesSave) {
  StartPlay();
  Scene& scene = *engine.activeScene();
  auto& saver = scene.CreateGameObject("Saver").AddComponent<LoadWorlds>();
  saver.terrain = terrain;
  std::vector<std::string> heard;
  // The event arrives as a view, so the listener stores its own string to compare after the call.
  scene.System<GameEventBus>().AddListener([&](std::string_view e) { heard.emplace_back(e); });
  terrain->SetBlockID(2, 2, 2, kDirt);
  player->transform().SetPosition({5, 5, 5});
  saver.SaveWorldButtonPressed();
  EXPECT_EQ(heard, std::vector<std::string>{"Save"});
  EXPECT_FALSE(engine.prefs().HasKey("PlayerPosX")) << "the position is not part of it";
  // The block can only come from the file here, since the new scene has a new terrain.
  StartPlay();
  EXPECT_EQ(terrain->GetBlockID(2, 2, 2), kDirt);
}

}  // namespace
}  // namespace bw::test
