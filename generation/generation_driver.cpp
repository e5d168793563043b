/*
 * Creates missing chunks around a reference point, spread over frames by a coroutine. Awake finds
 * the terrain and an action, and Start launches the coroutine only if an action and a camera are
 * present by then. Update moves curPos_, and the coroutine watches that value to plan a new pass
 * or drop a stale one. generationAction_ and boundAction_ have to change together, because
 * GenerateChunk prefers the bound component and its column call.
 */
#include "generation/generation_driver.h"

#include <algorithm>
#include <cmath>

#include "blockworld/chunk.h"
#include "blockworld/chunk_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace bw {

namespace {
// Compares the squared distance, so points less than about 0.00001 apart count as the same.
bool SamePoint(Vec3 a, Vec3 b) {
  const Vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}
}  // namespace

// Floors instead of truncating, so negative values go down too: with size 16, 17 gives 16 and -1
// gives -16.
float GenerationDriver::ChunkRound(float v, int ChunkSize) {
  return static_cast<float>(ChunkSize) * std::floor(v / static_cast<float>(ChunkSize));
}

void GenerationDriver::Awake() {
  terrain_ = GetComponent<VoxelTerrain>();
  if (camera) curPos_ = camera->transform().position();
  TryAssign();
}

void GenerationDriver::TryAssign() {
  if (!generationAction_) {
    if (auto* action = GetComponent<BaseGeneration>()) Bind(*action);
  }
  if (!camera) camera = Camera::main(scene());
}

void GenerationDriver::Bind(BaseGeneration& action) {
  // Through a handle: an action destroyed under a running driver makes no more blocks.
  Ref<BaseGeneration> ref(action);
  generationAction_ = [ref](int x, int y, int z) -> int16_t {
    return ref ? ref->Generation(x, y, z) : int16_t{-1};
  };
  boundAction_ = ref;
}

void GenerationDriver::SetGenerationAction(GenerationAction action) {
  generationAction_ = std::move(action);
  // Otherwise GenerateChunk would keep asking the component bound earlier instead of the new
  // function.
  boundAction_ = nullptr;
  if (terrain_) terrain_->Clear();
}

void GenerationDriver::Start() {
  if (generationAction_ && camera) StartCoroutine(UpdateGeneration());
}

void GenerationDriver::Update() {
  if (!generationAction_ || !camera) {
    TryAssign();
    return;
  }
  const Vec3 at = camera->transform().position();
  // The point moves in jumps, so small camera moves do not make the running pass stale: with a
  // distance of 8, a camera 7 away changes nothing.
  if (glm::distance(curPos_, at) >= updateDistance) curPos_ = at;
}

std::vector<Vec3> GenerationDriver::GetChunkGrid(Vec3 pos, int chunkSize) const {
  std::vector<Vec3> grid;
  if (chunkSize < 1 || !terrain_) return grid;
  const float d = generationDistance;
  const float s = static_cast<float>(chunkSize);
  // For c = 0, d = 8 and s = 16, low gives -16 and high gives 0. The range is a box, so the
  // distance test below still drops the origin at -16, which is 16 away.
  auto low = [&](float c) { return static_cast<int>(std::floor((c - d) / s)) * chunkSize; };
  auto high = [&](float c) { return static_cast<int>(std::floor((c + d) / s)) * chunkSize; };
  std::vector<Pair> pairs;
  for (int x = low(pos.x); x <= high(pos.x); x += chunkSize) {
    for (int y = low(pos.y); y <= high(pos.y); y += chunkSize) {
      for (int z = low(pos.z); z <= high(pos.z); z += chunkSize) {
        const Vec3 origin(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        const float distance = glm::distance(origin, pos);
        if (distance <= d && !terrain_->ChunkExists(origin)) pairs.push_back({distance, origin});
      }
    }
  }
  // Stability keeps the x, y, z loop order for origins at equal distance.
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const Pair& a, const Pair& b) { return a.distance < b.distance; });
  grid.reserve(pairs.size());
  for (const Pair& p : pairs) grid.push_back(p.pos);
  return grid;
}

Routine GenerationDriver::UpdateGeneration() {
  // Placed away from curPos_ so that, with a non-zero updateDistance, the first pass starts
  // without waiting for a move.
  Vec3 lastPos = curPos_ + Vec3(1.0f) * updateDistance;
  for (;;) {
    while (SamePoint(lastPos, curPos_)) co_await NextFrame{};
    if (!terrain_) {
      co_await NextFrame{};
      continue;
    }
    const int ChunkSize = terrain_->ChunkSize;
    lastPos = curPos_;
    const std::vector<Vec3> chunkGrid = GetChunkGrid(curPos_, ChunkSize);
    for (size_t i = 0; i < chunkGrid.size(); ++i) {
      // The reference point moved on: this pass is stale, a new one starts from there.
      if (!SamePoint(lastPos, curPos_) || !terrain_) break;
      // The list dates from the start of the pass, and other code may have made this chunk during
      // a wait.
      if (terrain_->ChunkExists(chunkGrid[i])) continue;
      GenerateChunk(chunkGrid[i], ChunkSize);
      ++chunkFrame_;
      // The lower bound of 1 prevents a modulo by zero. chunkFrame_ is not reset between passes,
      // so the count carries over.
      if (chunkFrame_ % std::max(1, chunksPerFrame) == 0) co_await NextFrame{};
    }
    co_await NextFrame{};
  }
}

void GenerationDriver::GenerateChunk(Vec3 v, int ChunkSize) {
  if (!terrain_ || !generationAction_ || ChunkSize < 1) return;
  Chunk* chunk = terrain_->CreateChunk(v);
  if (!chunk) return;
  // The action is a pure function of the cell, so asking it column by column gives the same
  // blocks as cell by cell, and lets it work out each column's terrain once.
  const size_t n = static_cast<size_t>(ChunkSize);
  std::vector<int16_t> column(n);
  std::vector<BlockId> ids(n * n * n, kNoBlock);  // [x][y][z], as the chunk lays its cells
  bool any = false;
  for (int i = 0; i < ChunkSize; ++i) {
    for (int k = 0; k < ChunkSize; ++k) {
      if (boundAction_) {
        boundAction_->GenerateColumn(chunk->x + i, chunk->z + k, chunk->y, ChunkSize,
                                     column.data());
      } else {
        for (int j = 0; j < ChunkSize; ++j) {
          column[static_cast<size_t>(j)] =
              generationAction_(chunk->x + i, chunk->y + j, chunk->z + k);
        }
      }
      for (size_t j = 0; j < n; ++j) {
        if (column[j] == kNoBlock) continue;
        // With n = 16, cell (1, 2, 3) lands at (1 * 16 + 2) * 16 + 3 = 291.
        ids[(static_cast<size_t>(i) * n + j) * n + static_cast<size_t>(k)] = column[j];
        any = true;
      }
    }
  }
  if (ChunkManager* manager = chunk->chunkManager()) manager->destroyUnused = destroyUnusedChunks;
  if (any) chunk->SetBlockIds(ids);
  AfterChunk(*chunk);
}

}  // namespace bw
