// Physics costs that the game pays often: a chunk's mesh collider rebuilt after an edit, and the
// ray casts and box tests of the aiming editor and the instanced terrain in a scene full of
// block colliders.

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/physics.h"
#include "tests/physics/block_mesh.h"

namespace bw {
namespace {

// Argument 0: rolling ground; 1: rugged ground.
void BM_BuildChunkMeshCollider(benchmark::State& state) {
  const auto mesh = test::MakeTerrainChunkMesh(state.range(0) != 0);
  for (auto _ : state) {
    auto shape = BuildMeshShape(*mesh, false, Vec3(1.0f));
    benchmark::DoNotOptimize(shape.get());
  }
  state.counters["triangles"] = static_cast<double>(mesh->triangles().size() / 3);
}
BENCHMARK(BM_BuildChunkMeshCollider)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same rebuild as a chunk asks for it, through the world's fixed step.
void BM_RebuildChunkColliderInWorld(benchmark::State& state) {
  Engine engine;
  Scene& scene = engine.CreateScene("bench");
  PhysicsWorld& world = Physics::WorldOf(scene);
  MeshCollider& collider = scene.CreateGameObject("CHUNK_0").AddComponent<MeshCollider>();
  const auto mesh = test::MakeTerrainChunkMesh(false);
  for (auto _ : state) {
    collider.SetSharedMesh(nullptr);
    collider.SetSharedMesh(mesh);
    world.SyncTransforms();
  }
}
BENCHMARK(BM_RebuildChunkColliderInWorld)->Unit(benchmark::kMicrosecond);

// 10,000 unit blocks as the instanced terrain lays them out: a 100 × 100 field, one block deep.
class BlockField : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State&) override {
    engine = std::make_unique<Engine>();
    scene = &engine->CreateScene("bench");
    world = &Physics::WorldOf(*scene);
    for (int x = 0; x < 100; ++x) {
      for (int z = 0; z < 100; ++z) {
        GameObject& block = scene->CreateGameObject("Block");
        block.transform().SetPosition({x + 0.5f, 0.5f, z + 0.5f});
        block.AddComponent<BoxCollider>();
      }
    }
    // Five seconds of play: the broadphase settles the blocks into its tree of still objects.
    for (int i = 0; i < 250; ++i) engine->Frame(0.02f);
  }
  void TearDown(benchmark::State&) override { engine.reset(); }

  std::unique_ptr<Engine> engine;
  Scene* scene = nullptr;
  PhysicsWorld* world = nullptr;
};

BENCHMARK_DEFINE_F(BlockField, Raycast)(benchmark::State& state) {
  RaycastHit hit;
  int i = 0;
  for (auto _ : state) {
    // Aim from eye height down at the field, 4 units ahead, as the editor does.
    const Vec3 eye{10.0f + static_cast<float>(i % 80), 2.6f,
                   10.0f + static_cast<float>((i / 80) % 80)};
    benchmark::DoNotOptimize(world->Raycast(eye, {0.6f, -0.6f, 0.5f}, hit, 4.0f));
    ++i;
  }
}
BENCHMARK_REGISTER_F(BlockField, Raycast)->Unit(benchmark::kMicrosecond);

BENCHMARK_DEFINE_F(BlockField, OverlapBox)(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    // A chunk corner's box, as the terrain ring tests for the player.
    const Vec3 corner{static_cast<float>(i % 100), 0, static_cast<float>((i / 100) % 100)};
    benchmark::DoNotOptimize(world->OverlapBox(corner, {1, 3, 1}, Quat(1, 0, 0, 0)));
    ++i;
  }
}
BENCHMARK_REGISTER_F(BlockField, OverlapBox)->Unit(benchmark::kMicrosecond);

BENCHMARK_DEFINE_F(BlockField, FixedStep)(benchmark::State& state) {
  for (auto _ : state) world->FixedStep(0.02f);
}
BENCHMARK_REGISTER_F(BlockField, FixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bw
