// Block world hot paths: meshing a chunk on a worker, and cell reads and writes through the
// store. Read the figures from the release preset.

#include <atomic>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "blockworld/chunk_cells.h"
#include "blockworld/chunk_mesher.h"
#include "blockworld/voxel_terrain.h"
#include "engine/core/engine.h"
#include "engine/core/noise.h"

namespace {

using namespace bw;

std::shared_ptr<BlockDictionary> Catalogue() {
  auto d = std::make_shared<BlockDictionary>();
  for (BlockId id = 0; id <= 8; ++id) {
    auto info = std::make_shared<BlockInfo>();
    info->id = id;
    info->transparent = id == 6;
    info->blockTexture = {id, id, id, id, id + 16, id + 32};
    d->blocksInfo.push_back(info);
  }
  return d;
}

// Rolling ground: grass on top, dirt below it, stone further down.
int SurfaceHeight(int x, int z) {
  return 4 + static_cast<int>(8.0f * Noise::Perlin(x * 0.045f + 0.31f, z * 0.045f + 0.77f));
}

BlockId GroundAt(int x, int y, int z) {
  const int h = SurfaceHeight(x, z);
  if (y > h) return kNoBlock;
  if (y == h) return 0;
  return y > h - 3 ? 2 : 1;
}

// Terrain: the chunk holding the ground and its surface. Hilltops: the chunk above it, which the
// higher hills poke into.
enum class Shape { Terrain, Hilltops, Checkerboard, Solid };

ChunkCells MakeCells(Shape shape, const BlockDictionary& catalogue) {
  ChunkCells cells(16);
  for (int x = 0; x < 16; ++x)
    for (int y = 0; y < 16; ++y)
      for (int z = 0; z < 16; ++z) {
        BlockId id = 1;
        if (shape == Shape::Terrain) id = GroundAt(x, y, z);
        if (shape == Shape::Hilltops) id = GroundAt(x, y + 9, z);
        if (shape == Shape::Checkerboard && (x + y + z) % 2) id = kNoBlock;
        if (id != kNoBlock) cells.Set(cells.Index(x, y, z), id, *catalogue.Find(id));
      }
  return cells;
}

void BM_MeshChunk(benchmark::State& state, Shape shape) {
  const auto catalogue = Catalogue();
  const MeshInput input = MeshInput::CopyOf(MakeCells(shape, *catalogue), 16, 0.0f);
  const std::atomic<bool> visible{true};
  size_t faces = 0;
  // As in play, the chunk's mesh keeps the previous arrays while the next ones are built, and
  // lets them go when the new ones are installed.
  MeshData installed;
  for (auto _ : state) {
    MeshData out;
    BuildChunkMesh(input, out, &visible);
    faces = out.triangles.size() / 6;
    benchmark::DoNotOptimize(out.vertices.data());
    benchmark::ClobberMemory();
    installed = std::move(out);
  }
  state.counters["faces"] = static_cast<double>(faces);
  const size_t bytes = faces * (4 * sizeof(Vec3) + 4 * sizeof(Vec2) + 6 * sizeof(uint32_t));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK_CAPTURE(BM_MeshChunk, terrain, Shape::Terrain);
BENCHMARK_CAPTURE(BM_MeshChunk, hilltops, Shape::Hilltops);
BENCHMARK_CAPTURE(BM_MeshChunk, checkerboard, Shape::Checkerboard);
BENCHMARK_CAPTURE(BM_MeshChunk, solid, Shape::Solid);

// What the checkerboard's output costs to write with nothing else to do: three fresh lists of
// the same sizes, each filled with plain stores. No mesher can beat this.
void BM_WriteBound(benchmark::State& state) {
  const size_t faces = 2048 * 6;
  MeshData installed;
  for (auto _ : state) {
    MeshData out;
    out.vertices.assign(faces * 4, Vec3(1.0f));
    out.uv.assign(faces * 4, Vec2(0.5f));
    out.triangles.assign(faces * 6, 7u);
    benchmark::DoNotOptimize(out.vertices.data());
    benchmark::DoNotOptimize(out.uv.data());
    benchmark::DoNotOptimize(out.triangles.data());
    benchmark::ClobberMemory();
    installed = std::move(out);
  }
  const size_t bytes = faces * (4 * sizeof(Vec3) + 4 * sizeof(Vec2) + 6 * sizeof(uint32_t));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteBound)->Name("BM_WriteBound/checkerboard");

// A world of 32 chunks (4 x 2 x 4) of rolling ground, and random cells inside it.
struct World {
  World() {
    GameObject& object = scene.CreateGameObject("WorldGen");
    terrain = &object.AddComponent<VoxelTerrain>();
    terrain->blockDictionary = Catalogue();
    for (int x = -32; x < 32; ++x)
      for (int y = -16; y < 16; ++y)
        for (int z = -32; z < 32; ++z) {
          const BlockId id = GroundAt(x, y + 8, z);
          if (id != kNoBlock) terrain->SetBlockID(x, y, z, id);
        }
    // Every chunk exists, even those the ground leaves empty.
    for (int x = -32; x < 32; x += 16)
      for (int y = -16; y < 16; y += 16)
        for (int z = -32; z < 32; z += 16) terrain->FindOrCreateChunk(x, y, z);
    std::mt19937 random(42);
    std::uniform_int_distribution<int> xz(-32, 31), ys(-16, 15);
    for (int i = 0; i < 1 << 16; ++i) cells.push_back({xz(random), ys(random), xz(random)});
  }
  Engine engine;
  Scene& scene = engine.CreateScene("bench");
  VoxelTerrain* terrain = nullptr;
  std::vector<Vec3Int> cells;
};

void BM_GetBlockID(benchmark::State& state) {
  World world;
  size_t i = 0;
  for (auto _ : state) {
    const Vec3Int& c = world.cells[i++ & 0xFFFF];
    benchmark::DoNotOptimize(world.terrain->GetBlockID(c.x, c.y, c.z));
  }
  state.counters["chunks"] = static_cast<double>(world.terrain->chunks.size());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetBlockID);

void BM_SetBlockID(benchmark::State& state) {
  World world;
  size_t i = 0;
  for (auto _ : state) {
    const Vec3Int& c = world.cells[i & 0xFFFF];
    world.terrain->SetBlockID(c.x, c.y, c.z, static_cast<BlockId>(i % 3) - 1);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetBlockID);

// Bytes held for the cells of one full chunk (every cell a block), per cell.
void BM_ChunkCellBytes(benchmark::State& state) {
  const auto catalogue = Catalogue();
  for (auto _ : state) {
    ChunkCells cells = MakeCells(Shape::Terrain, *catalogue);
    for (int i = 0; i < 16 * 16 * 16; ++i)
      cells.Set(i, static_cast<BlockId>(i % 9), *catalogue->Find(static_cast<BlockId>(i % 9)));
    benchmark::DoNotOptimize(cells.slots().data());
    state.counters["bytes_per_cell"] =
        static_cast<double>(cells.MemoryBytes() + sizeof(ChunkCells)) / (16 * 16 * 16);
  }
}
BENCHMARK(BM_ChunkCellBytes)->Iterations(10);

}  // namespace
