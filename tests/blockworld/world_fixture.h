#pragma once
// A headless scene with a block-world store on "WorldGen", a small catalogue and a material,
// and helpers to wait for the mesh workers.

#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "blockworld/block_info.h"
#include "blockworld/chunk.h"
#include "blockworld/mesh_workers.h"
#include "blockworld/voxel_terrain.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "tests/engine/temp_folder.h"

namespace bw::test {

// Kinds 0..8 as the game numbers them, with leaves (6) and glass (20) transparent. Each face of
// kind k has tile 6k + face, so a texture coordinate tells which kind and face it came from.
inline std::shared_ptr<BlockDictionary> TestCatalogue() {
  auto dictionary = std::make_shared<BlockDictionary>();
  dictionary->name = "TestBlocks";
  const char* names[] = {"Grass", "Stone",  "Dirt", "Sand", "Bedrock",
                         "Wood",  "Leaves", "Wool", "Coal"};
  auto add = [&](BlockId id, const char* name, bool transparent) {
    auto info = std::make_shared<BlockInfo>();
    info->id = id;
    info->name = info->blockName = name;
    info->transparent = transparent;
    const int t = id * 6;
    info->blockTexture = {t, t + 1, t + 2, t + 3, t + 4, t + 5};
    dictionary->blocksInfo.push_back(info);
  };
  for (BlockId id = 0; id <= 8; ++id) add(id, names[id], id == 6);
  add(20, "Glass", true);
  return dictionary;
}

inline constexpr BlockId kStone = 1;
inline constexpr BlockId kDirt = 2;
inline constexpr BlockId kLeaves = 6;
inline constexpr BlockId kGlass = 20;

// Runs what earlier tests left in the shared queues; their chunks are gone, so it is dropped.
inline void DrainBlockWorldQueues() {
  Action a;
  while (VoxelTerrain::MainThread.TryDequeue(a)) a();
  while (VoxelTerrain::ColliderBuffer.TryDequeue(a)) a();
}

class WorldTest : public ::testing::Test {
 protected:
  WorldTest() {
    DrainQueues();
    terrainObject.name = "WorldGen";
    terrain.blockDictionary = TestCatalogue();
    terrain.material = std::make_shared<Material>();
  }
  ~WorldTest() override {
    // Whatever a test left in flight ends before the next one starts.
    if (terrain.isActiveAndEnabled()) terrain.workers().WaitIdle();
  }

  static void DrainQueues() { DrainBlockWorldQueues(); }

  // Lets every rebuild finish, then runs one frame so the store installs the results.
  void Settle(float frameSeconds = 0.0f) {
    terrain.workers().WaitIdle();
    engine.Frame(frameSeconds);
  }

  TempFolder dataFolder;
  Engine engine{dataFolder.path()};
  Scene& scene = engine.CreateScene("blockworld");
  LogCapture log;
  GameObject& terrainObject = scene.CreateGameObject("WorldGen");
  VoxelTerrain& terrain = terrainObject.AddComponent<VoxelTerrain>();
};

}  // namespace bw::test
