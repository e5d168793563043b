/*
 * Loads the game's chunk test scene as the game would and checks that it ends up with drawn,
 * collidable chunks. Scenes are registered first, since the lookup by name depends on it. One
 * frame makes the chunks visible and queues their rebuilds, the workers finish, and a second frame
 * installs the results. Only then do mesh, renderer and collider belong together.
 */
#include "scenes/chunk_test_scene.h"

#include <gtest/gtest.h>

#include "blockworld/mesh_workers.h"
#include "blockworld/voxel_terrain.h"
#include "engine/core/assets.h"
#include "engine/core/components/physics.h"
#include "engine/core/components/rendering.h"
#include "engine/core/engine.h"
#include "scenes/block_assets.h"
#include "scenes/scene_list.h"

namespace bw::test {
namespace {

TEST(ChunkTestSceneTest, ShowsMeshedChunksWithRenderersAndColliders) {
  Engine engine;
  RegisterScenes(engine);
  const int index = engine.SceneIndexOf("ChunkTest");
  ASSERT_EQ(index, 1) << "the second scene of the game";
  Scene& scene = *engine.LoadSceneNow(index);

  GameObject* world = scene.Find("WorldGen");
  ASSERT_NE(world, nullptr);
  VoxelTerrain* terrain = world->GetComponent<VoxelTerrain>();
  ASSERT_NE(terrain, nullptr);
  // Compares pointers, so an equal copy of the catalogue would fail.
  EXPECT_EQ(terrain->blockDictionary, AssetRegistry::Of(engine).Find<BlockDictionary>("Blocks"))
      << "the catalogue is the named asset";
  EXPECT_EQ(terrain->material, AssetRegistry::Of(engine).Find<Material>("BlockMaterial"));
  ASSERT_TRUE(terrain->material->mainTexture);
  EXPECT_EQ(terrain->material->mainTexture->width, 128);
  EXPECT_GE(terrain->chunks.size(), 18u);

  engine.Frame(0.02f);  // the chunks see the camera and start their rebuilds
  // Without this wait the second frame could run before the workers have posted, and some meshes
  // would be missing.
  terrain->workers().WaitIdle();
  engine.Frame(0.02f);  // and the store installs them

  int meshed = 0;
  for (const auto& [key, chunk] : terrain->chunks) {
    GameObject& o = *chunk->sceneObject();
    EXPECT_EQ(o.transform().parent(), &world->transform());
    ASSERT_TRUE(chunk->visible()) << o.name;
    // Empty chunks must be visible too, but they have no mesh to check.
    if (chunk->count() == 0) continue;
    const auto* filter = o.GetComponent<MeshFilter>();
    const auto* renderer = o.GetComponent<MeshRenderer>();
    const auto* collider = o.GetComponent<MeshCollider>();
    ASSERT_TRUE(filter->mesh) << o.name;
    EXPECT_GT(filter->mesh->vertexCount(), 0) << o.name;
    EXPECT_EQ(filter->mesh->uv().size(), filter->mesh->vertices().size());
    EXPECT_TRUE(renderer->enabled());
    EXPECT_EQ(renderer->material, terrain->material);
    EXPECT_EQ(collider->sharedMesh(), filter->mesh) << o.name;
    EXPECT_FALSE(chunk->dirty());
    ++meshed;
  }
  // Keeps the loop from passing with nothing checked, as it would if every chunk were empty.
  EXPECT_GE(meshed, 9);
}

}  // namespace
}  // namespace bw::test
