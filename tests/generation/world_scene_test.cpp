/*
 * Plays the registered "World" scene from end to end: load it, let the camera fly, edit a block,
 * save, load the scene again and compare. What links the two loads is the saved data, since the
 * second one builds new objects.
 */
#include <gtest/gtest.h>

#include "blockworld/mesh_workers.h"
#include "blockworld/voxel_terrain.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "generation/loading_example.h"
#include "scenes/scene_list.h"
#include "tests/blockworld/world_fixture.h"

namespace bw::test {
namespace {

// The open-world scene as the game runs it: it generates around the flying camera, saves, and
// the next start brings the player's edits and position back.
TEST(WorldSceneTest, GeneratesAroundTheCameraSavesAndLoadsBack) {
  DrainBlockWorldQueues();
  TempFolder folder;
  Engine engine(folder.path());
  LogCapture log;
  RegisterScenes(engine);
  const int world = engine.SceneIndexOf("World");
  ASSERT_GE(world, 0);
  Scene* scene = engine.LoadSceneNow(world);
  ASSERT_NE(scene, nullptr);
  // Six seconds of play, 120 frames of 0.05, give the camera time to travel and chunks time to
  // appear.
  for (int i = 0; i < 120; ++i) engine.Frame(0.05f);

  VoxelTerrain* terrain = scene->Find("WorldGen")->GetComponent<VoxelTerrain>();
  GameObject* player = scene->FindWithTag("Player");
  const Vec3 p = player->transform().position();
  EXPECT_GT(glm::distance(p, Vec3(-230, 66, 130)), 20.0f) << "the camera flew on";
  EXPECT_TRUE(terrain->ChunkExists(p)) << "chunks appear where the camera is now";
  EXPECT_GT(terrain->chunks.size(), 60u);

  terrain->SetBlockID(Vec3(p.x, 70, p.z), 7);
  scene->Find("WorldGen")->GetComponent<LoadingExample>()->SaveWorldButtonPressed();
  // The mesh workers must be idle before the scene they work for is replaced.
  terrain->workers().WaitIdle();

  scene = engine.LoadSceneNow(world);
  engine.Frame(0.05f);
  // Fetched again because the old pointer belonged to the previous scene; p is a copy and stays
  // valid.
  terrain = scene->Find("WorldGen")->GetComponent<VoxelTerrain>();
  EXPECT_EQ(terrain->GetBlockID(Vec3(p.x, 70, p.z)), 7);
  const Vec3 spawn = scene->Find("InitialSpawnPoint")->transform().position();
  EXPECT_FLOAT_EQ(spawn.x, p.x);
  EXPECT_FLOAT_EQ(spawn.y, 30);
  EXPECT_FLOAT_EQ(spawn.z, p.z);
  terrain->workers().WaitIdle();
}

}  // namespace
}  // namespace bw::test
