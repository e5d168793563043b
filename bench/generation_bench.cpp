// World generation and the world file: one chunk's whole fill by the driver, and saving and
// loading a world of edited full chunks, next to simply reading the file. Run with
// --benchmark_format=json for the record.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "blockworld/action_queue.h"
#include "blockworld/mesh_workers.h"
#include "blockworld/voxel_terrain.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "generation/cave_generation.h"
#include "generation/generation_driver.h"
#include "generation/generation_example.h"
#include "scenes/block_assets.h"

namespace bw {
namespace {

std::filesystem::path BenchFolder() {
  auto folder = std::filesystem::temp_directory_path() / "blockwild-generation-bench";
  std::filesystem::create_directories(folder);
  return folder;
}

// A store on an inactive-built "WorldGen", so the driver wakes with its action in place.
struct World {
  explicit World(bool withDriver) : engine(BenchFolder()), scene(engine.CreateScene("bench")) {
    const BlockAssets assets = LoadBlockAssets(engine);
    GameObject& object = scene.CreateGameObject("WorldGen");
    object.SetActive(false);
    terrain = &object.AddComponent<VoxelTerrain>();
    terrain->blockDictionary = assets.catalogue;
    terrain->material = assets.material;
    if (withDriver) driver = &object.AddComponent<VoxelGenerationCave>();
    object.SetActive(true);
  }
  ~World() { DrainMainThread(); }
  static void DrainMainThread() {
    Action a;
    while (VoxelTerrain::MainThread.TryDequeue(a)) a();
    while (VoxelTerrain::ColliderBuffer.TryDequeue(a)) a();
  }
  Engine engine;
  Scene& scene;
  VoxelTerrain* terrain = nullptr;
  GenerationDriver* driver = nullptr;
};

template <class Action>
void BM_GenerateChunk(benchmark::State& state) {
  World world(true);
  Action action;
  world.driver->Bind(action);
  // Chunks over high and low ground in turn; each is deleted again so the store stays small.
  int i = 0;
  for (auto _ : state) {
    const Vec3 origin(16.0f * (i % 64), 16.0f * ((i / 64) % 3), 16.0f * (i / 192 % 64));
    world.driver->GenerateChunk(origin, 16);
    state.PauseTiming();
    world.terrain->DeleteChunk(origin);
    world.engine.Frame(0.0f);
    ++i;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GenerateChunk<GenerationExample>)->Name("BM_GenerateChunk/GenerationExample");
BENCHMARK(BM_GenerateChunk<CaveGeneration>)->Name("BM_GenerateChunk/CaveGeneration");

constexpr int kChunks = 1000;
constexpr int64_t kBlocks = int64_t{kChunks} * 16 * 16 * 16;

// 1,000 edited chunks, every cell filled.
void FillWorld(VoxelTerrain& terrain) {
  for (int c = 0; c < kChunks; ++c) {
    const int ox = 16 * (c % 10), oy = 16 * ((c / 10) % 10), oz = 16 * (c / 100);
    terrain.Fill(Vec3(ox, oy, oz), Vec3(ox + 16, oy + 16, oz + 16), static_cast<BlockId>(c % 9));
  }
}

void BM_SaveWorld(benchmark::State& state) {
  World world(false);
  FillWorld(*world.terrain);
  for (auto _ : state) benchmark::DoNotOptimize(world.terrain->SaveWorld("Worlddd"));
  state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_SaveWorld)->Unit(benchmark::kMillisecond);

void BM_LoadWorld(benchmark::State& state) {
  World world(false);
  FillWorld(*world.terrain);
  world.terrain->SaveWorld("Worlddd");
  for (auto _ : state) {
    benchmark::DoNotOptimize(world.terrain->LoadWorld("Worlddd", false));
    state.PauseTiming();
    world.engine.Frame(0.0f);  // the old chunk objects go
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_LoadWorld)->Unit(benchmark::kMillisecond);

// The floor under both: reading the same file into memory.
void BM_ReadFileBound(benchmark::State& state) {
  World world(false);
  FillWorld(*world.terrain);
  world.terrain->SaveWorld("Worlddd");
  const auto path = world.engine.dataFolder() / "Worlddd.bw";
  for (auto _ : state) benchmark::DoNotOptimize(ReadFile(path));
  state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_ReadFileBound)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
