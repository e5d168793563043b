#pragma once
// A headless play-like scene: "WorldGen" with the block-world store and a driver, a camera, and
// helpers to find seeds that make the world events draw what a test needs.

#include <gtest/gtest.h>

#include "blockworld/voxel_terrain.h"
#include "engine/core/components/rendering.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "generation/generation_driver.h"
#include "tests/blockworld/world_fixture.h"

namespace bw::test {

// Builds "WorldGen" inactive, so that the driver wakes with its fields already set.
class GenerationTest : public ::testing::Test {
 protected:
  GenerationTest() {
    DrainBlockWorldQueues();
    worldGen.SetActive(false);
    terrain.blockDictionary = TestCatalogue();
    terrain.material = std::make_shared<Material>();
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<Camera>();
  }
  ~GenerationTest() override {
    if (terrain.isActiveAndEnabled()) terrain.workers().WaitIdle();
  }

  // A seed whose first draws in [1, 499] and [1, 4999] pass `wanted`.
  static uint64_t SeedFor(const std::function<bool(int r1, int r2)>& wanted) {
    for (uint64_t seed = 1;; ++seed) {
      Random r(seed);
      const int r1 = r.Range(1, 499);
      const int r2 = r.Range(1, 4999);
      if (wanted(r1, r2)) return seed;
    }
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.02f);
  }

  TempFolder dataFolder;
  Engine engine{dataFolder.path()};
  Scene& scene = engine.CreateScene("generation");
  LogCapture log;
  GameObject& cameraObject = scene.CreateGameObject("Main Camera");
  GameObject& worldGen = scene.CreateGameObject("WorldGen");
  VoxelTerrain& terrain = worldGen.AddComponent<VoxelTerrain>();
};

}  // namespace bw::test
