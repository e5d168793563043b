// Rebuilds on the mesh workers and their hand-over to the main thread. These run on several
// threads and are also run under ThreadSanitizer.

#include <latch>

#include <gtest/gtest.h>

#include "blockworld/chunk_manager.h"
#include "engine/core/components/physics.h"
#include "engine/core/components/rendering.h"
#include "tests/blockworld/world_fixture.h"

namespace bw::test {
namespace {

class MeshThreadsTest : public WorldTest {
 protected:
  MeshThreadsTest() { terrain.staticBatchingInterval = -1; }

  // Keeps every worker busy until Release(), so a rebuild submitted meanwhile waits its turn.
  void HoldWorkers() {
    MeshWorkers& pool = terrain.workers();
    gate_ = std::make_unique<std::latch>(1);
    for (int i = 0; i < pool.threadCount(); ++i)
      pool.Submit([gate = gate_.get()] { gate->wait(); });
  }
  void Release() { gate_->count_down(); }

  Chunk* ShownChunk(Vec3Int origin) {
    Chunk* c = terrain.CreateChunk(origin.x, origin.y, origin.z);
    c->SetBlockID(0, 0, 0, kStone);
    c->SetBlockID(1, 0, 0, kDirt);
    return c;
  }

 private:
  std::unique_ptr<std::latch> gate_;
};

TEST_F(MeshThreadsTest, ShowingADirtyChunkInstallsMeshAndCollider) {
  Chunk* chunk = ShownChunk({0, 0, 0});
  chunk->SetVisible(true);
  EXPECT_EQ(chunk->renderer()->material, terrain.material);
  EXPECT_FALSE(chunk->meshFilter()->mesh) << "installed only by the store's step";
  Settle();
  ASSERT_EQ(chunk->meshFilter()->mesh, chunk->mesh());
  EXPECT_EQ(chunk->mesh()->vertexCount(), 4 * 10);
  EXPECT_EQ(chunk->mesh()->triangles().size(), 6u * 10);
  EXPECT_EQ(chunk->mesh()->normals().size(), 40u);
  EXPECT_EQ(chunk->mesh()->normals()[0], Vec3(0, 0, -1));
  EXPECT_EQ(chunk->collider()->sharedMesh(), chunk->mesh()) << "in the same frame";
  EXPECT_FALSE(chunk->dirty());
  EXPECT_TRUE(chunk->needsBatching);

  // An edit followed by FastRefresh rebuilds the same mesh object in place.
  const uint64_t version = chunk->mesh()->version();
  terrain.RemoveBlockAt(1, 0, 0);
  terrain.FastRefresh();
  Settle();
  EXPECT_EQ(chunk->meshFilter()->mesh, chunk->mesh());
  EXPECT_EQ(chunk->mesh()->vertexCount(), 24);
  EXPECT_GT(chunk->mesh()->version(), version);
  EXPECT_FALSE(terrain.dirty());
}

TEST_F(MeshThreadsTest, WithoutCollidersTheColliderStaysEmpty) {
  terrain.enableColliders = false;
  Chunk* chunk = ShownChunk({0, 0, 0});
  chunk->SetVisible(true);
  Settle();
  EXPECT_EQ(chunk->meshFilter()->mesh, chunk->mesh());
  EXPECT_FALSE(chunk->collider()->sharedMesh());
}

TEST_F(MeshThreadsTest, FastRefreshSkipsCleanAndHiddenChunks) {
  Chunk* shown = ShownChunk({0, 0, 0});
  Chunk* hidden = ShownChunk({16, 0, 0});
  shown->SetVisible(true);
  Settle();
  const uint64_t version = shown->mesh()->version();
  terrain.FastRefresh();
  Settle();
  EXPECT_EQ(shown->mesh()->version(), version) << "clean: not rebuilt";
  EXPECT_TRUE(hidden->dirty());
  EXPECT_FALSE(hidden->meshFilter()->mesh);

  terrain.Refresh();  // every chunk, clean or not; the hidden one stays out of date
  Settle();
  EXPECT_GT(shown->mesh()->version(), version);
  EXPECT_TRUE(hidden->dirty());
  EXPECT_FALSE(hidden->meshFilter()->mesh);
}

TEST_F(MeshThreadsTest, HidingDuringARebuildLeavesItOutOfDate) {
  Chunk* chunk = ShownChunk({0, 0, 0});
  HoldWorkers();
  chunk->SetVisible(true);  // the rebuild waits behind the held workers
  chunk->SetVisible(false);
  Release();
  Settle();
  EXPECT_TRUE(VoxelTerrain::MainThread.empty());
  EXPECT_FALSE(chunk->meshFilter()->mesh) << "nothing installed";
  EXPECT_TRUE(chunk->dirty());

  chunk->SetVisible(true);  // showing it again rebuilds it
  Settle();
  EXPECT_EQ(chunk->meshFilter()->mesh, chunk->mesh());
  EXPECT_FALSE(chunk->dirty());
}

TEST_F(MeshThreadsTest, ABlockWithoutKindStopsTheBuild) {
  Chunk* chunk = ShownChunk({0, 0, 0});
  chunk->SetVisible(true);
  Settle();
  const uint64_t version = chunk->mesh()->version();
  terrain.SetBlockID(5, 5, 5, 9);  // not in the catalogue
  terrain.FastRefresh();
  Settle();
  EXPECT_TRUE(log.Contains(
      "Chunk while generating has detected an empty block info, do not forget to assign a block "
      "dictionary with an updated array of valid block infos in your VoxelTerrain"));
  EXPECT_EQ(log.records().back().context, chunk->sceneObject()->name);
  EXPECT_EQ(chunk->mesh()->version(), version) << "the old mesh stays";
  EXPECT_TRUE(chunk->dirty());
}

TEST_F(MeshThreadsTest, AStaleResultNeverReplacesANewerOne) {
  // Two rebuilds of one chunk, the second after a write. Workers may post them in either order;
  // running the posted results in reverse makes the older one arrive last at least whenever the
  // workers kept to the order of submission (always, with one worker).
  for (int round = 0; round < 10; ++round) {
    Chunk* chunk = ShownChunk({0, 0, 0});
    chunk->SetVisible(true);
    Settle();
    HoldWorkers();
    chunk->Refresh();                     // two blocks: 10 faces
    terrain.SetBlockID(2, 0, 0, kStone);  // three in a row: 14 faces
    chunk->Refresh();
    Release();
    terrain.workers().WaitIdle();
    Action first, second;
    ASSERT_TRUE(VoxelTerrain::MainThread.TryDequeue(first));
    ASSERT_TRUE(VoxelTerrain::MainThread.TryDequeue(second));
    second();
    first();
    EXPECT_EQ(chunk->mesh()->vertexCount(), 4 * 14) << "round " << round;
    EXPECT_FALSE(chunk->dirty());
    chunk->Delete();
    DrainQueues();
  }
}

TEST_F(MeshThreadsTest, ResultsOfCellsWrittenSinceTheCopyLeaveTheChunkOutOfDate) {
  Chunk* chunk = ShownChunk({0, 0, 0});
  HoldWorkers();
  chunk->SetVisible(true);
  terrain.SetBlockID(9, 9, 9, kStone);  // after the copy, and nobody refreshes
  Release();
  Settle();
  EXPECT_EQ(chunk->mesh()->vertexCount(), 40) << "the copy's mesh is installed";
  EXPECT_TRUE(chunk->dirty()) << "but it does not show the newest cells";
}

TEST_F(MeshThreadsTest, DeletingAChunkWithARebuildInFlightDropsTheResult) {
  Chunk* chunk = ShownChunk({0, 0, 0});
  HoldWorkers();
  chunk->SetVisible(true);
  chunk->Delete();
  Release();
  terrain.workers().WaitIdle();
  EXPECT_EQ(VoxelTerrain::MainThread.size(), 1u) << "the worker still posts";
  engine.Frame(0.02f);
  EXPECT_TRUE(VoxelTerrain::MainThread.empty());
  EXPECT_TRUE(VoxelTerrain::ColliderBuffer.empty()) << "the dropped result queued nothing";
  EXPECT_TRUE(terrain.chunks.empty());
}

TEST_F(MeshThreadsTest, DeletingWhileWorkersRunIsSafe) {
  // No holding back here: deletions land before, during and after the builds.
  for (int round = 0; round < 200; ++round) {
    Chunk* chunk = terrain.CreateChunk(0, 0, 0);
    for (int x = 0; x < 16; x += 2)
      for (int z = 0; z < 16; ++z) chunk->SetBlockID(x, round % 16, z, kStone);
    chunk->SetVisible(true);
    if (round % 3 == 0) engine.Frame(0.0f);
    if (round % 2 == 0)
      chunk->Delete();
    else
      terrain.Clear();
    if (round % 5 == 0) engine.Frame(0.0f);
  }
  Settle();
  EXPECT_TRUE(terrain.chunks.empty());
}

TEST(MeshThreadsTeardownTest, ScenesWithRebuildsInFlightComeAndGo) {
  for (int round = 0; round < 20; ++round) {
    Engine engine;
    Scene& scene = engine.CreateScene("teardown");
    VoxelTerrain& terrain = scene.CreateGameObject("WorldGen").AddComponent<VoxelTerrain>();
    terrain.blockDictionary = TestCatalogue();
    terrain.material = std::make_shared<Material>();
    terrain.Fill({0, 0, 0}, {48, 4, 48}, kStone);
    for (auto& [key, chunk] : terrain.chunks) chunk->SetVisible(true);
    if (round % 2) engine.Frame(0.0f);
    // The engine, the store and its chunks go now, whatever the workers are doing.
  }
  Action a;
  while (VoxelTerrain::MainThread.TryDequeue(a)) a();  // results of gone chunks: dropped
  while (VoxelTerrain::ColliderBuffer.TryDequeue(a)) a();
}

TEST_F(MeshThreadsTest, WhicheverStoreStepsFirstDrainsBothQueues) {
  struct Probe : Component {
    bool* ran = nullptr;
    bool sawRun = false;
    void Update() override { sawRun = *ran; }
  };
  bool mainRan = false, colliderRan = false;
  Probe& probe = scene.CreateGameObject("Probe").AddComponent<Probe>();
  probe.ran = &colliderRan;
  GameObject& secondObject = scene.CreateGameObject("Second");
  secondObject.AddComponent<VoxelTerrain>();
  // A worker's post from another thread, whose action queues a collider hand-over.
  std::thread poster([&] {
    VoxelTerrain::MainThread.Enqueue([&] {
      mainRan = true;
      VoxelTerrain::ColliderBuffer.Enqueue([&] { colliderRan = true; });
    });
  });
  poster.join();
  engine.Frame(0.0f);
  EXPECT_TRUE(mainRan);
  EXPECT_TRUE(colliderRan);
  EXPECT_TRUE(probe.sawRun) << "the first store, stepping before the probe, ran both";
}

}  // namespace
}  // namespace bw::test
