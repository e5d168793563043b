/*
 * Keeps the chunks of a block world and drives their meshes and batching. Each chunk is owned by
 * chunks and also entered in index_, which cell lookups use after rounding to an origin; AddChunk,
 * RemoveChunk and Clear must keep the two in step. Update first runs the actions waiting in the
 * two shared queues, then counts down to the next static batch. Refresh and FastRefresh pass the
 * work to each chunk once a material and a non-empty block dictionary are present.
 */
#include "blockworld/voxel_terrain.h"

#include <bit>
#include <cstring>

#include <glm/geometric.hpp>

#include "blockworld/mesh_workers.h"
#include "engine/core/game_object.h"
#include "engine/core/graphics.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace bw {

// Hashes the floats' bit patterns. 0.0 and -0.0 compare equal but hash differently, so a key must
// not hold a negative zero; converting an int never yields one.
size_t ChunkKeyHash::operator()(const Vec3& key) const {
  const uint64_t x = std::bit_cast<uint32_t>(key.x);
  const uint64_t y = std::bit_cast<uint32_t>(key.y);
  const uint64_t z = std::bit_cast<uint32_t>(key.z);
  uint64_t h =
      (x * 0x9E3779B97F4A7C15ull) ^ (y * 0xC2B2AE3D27D4EB4Full) ^ (z * 0x165667B19E3779F9ull);
  return static_cast<size_t>(h ^ (h >> 29));
}

VoxelTerrain::VoxelTerrain(const VoxelTerrain& other)
    : Component(other),
      ChunkSize(other.ChunkSize),
      renderDistance(other.renderDistance),
      disposeDistance(other.disposeDistance),
      ignoreYAxis(other.ignoreYAxis),
      staticBatchingInterval(other.staticBatchingInterval),
      enableColliders(other.enableColliders),
      blockDictionary(other.blockDictionary),
      material(other.material),
      tiling(other.tiling),
      UVPadding(other.UVPadding) {}

// The chunks go first: a worker still building for one of them finds it gone.
VoxelTerrain::~VoxelTerrain() {
  // index_ holds plain pointers to the chunks, so it is emptied before they are freed.
  index_.Clear();
  chunks.clear();
}

void VoxelTerrain::Awake() {
  if (staticBatchingInterval != -1.0f) timer_ = staticBatchingInterval;
}

void VoxelTerrain::OnDestroy() {
  // The chunk objects are children of ours and go with it; this covers the store alone going.
  for (Chunk* c : ChunkList()) {
    if (GameObject* o = c->sceneObject()) scene().Destroy(*o);
  }
}

void VoxelTerrain::OnValidate() {
  if (disposeDistance < renderDistance) disposeDistance = renderDistance;
  ChunkSize = EdgeLength();
}

MeshWorkers& VoxelTerrain::workers() {
  if (!workers_) workers_ = MeshWorkers::Acquire();
  return *workers_;
}

void VoxelTerrain::Update() {
  Action action;
  // This queue goes first because installing a mesh can post to ColliderBuffer, whose entries then
  // run in the same frame.
  while (MainThread.TryDequeue(action)) {
    if (action) action();
  }
  while (ColliderBuffer.TryDequeue(action)) {
    if (action) action();
  }
  if (staticBatchingInterval >= 0) {
    // The frame that takes the timer to zero or below only subtracts; the check for a batch comes
    // on the next one.
    if (timer_ > 0) {
      timer_ -= time().deltaTime();
    } else {
      if (batchDirty()) Batch();
      timer_ = staticBatchingInterval;
    }
  }
}

bool VoxelTerrain::dirty() const {
  for (const auto& [key, chunk] : chunks) {
    if (chunk->dirty()) return true;
  }
  return false;
}

bool VoxelTerrain::batchDirty() const {
  // A removed chunk can no longer report itself dirty, so the count is compared as well.
  return static_cast<int>(chunks.size()) != lastBatch_chunkCount_ || dirty();
}

Vec3Int VoxelTerrain::CellOf(Vec3 position) {
  return {FloorToInt(position.x), FloorToInt(position.y), FloorToInt(position.z)};
}

Chunk* VoxelTerrain::FindChunk(Vec3 position) const {
  const Vec3Int c = CellOf(position);
  return FindChunk(c.x, c.y, c.z);
}

Chunk* VoxelTerrain::FindOrCreateChunk(int x, int y, int z) {
  if (Chunk* found = FindChunk(x, y, z)) return found;
  const Vec3Int o = ChunkOriginOf(x, y, z);
  return CreateChunk(o.x, o.y, o.z);
}

Chunk* VoxelTerrain::FindOrCreateChunk(Vec3 position) {
  const Vec3Int c = CellOf(position);
  return FindOrCreateChunk(c.x, c.y, c.z);
}

Chunk* VoxelTerrain::CreateChunk(Vec3 position) {
  const Vec3Int c = CellOf(position);
  // With an edge of 16, (-0.5, 3, 20) is in cell (-1, 3, 20) and gives origin (-16, 0, 16).
  const Vec3Int o = ChunkOriginOf(c.x, c.y, c.z);
  return CreateChunk(o.x, o.y, o.z);
}

Chunk* VoxelTerrain::CreateChunk(int x, int y, int z) {
  // Matched exactly, with no rounding to the grid. FindChunk only looks up origins from
  // ChunkOriginOf, so callers should pass one of those.
  const auto it = chunks.find(Vec3(float(x), float(y), float(z)));
  if (it != chunks.end()) return it->second.get();
  return AddChunk(std::make_unique<Chunk>(scene(), x, y, z, EdgeLength()));
}

Chunk* VoxelTerrain::AddChunk(std::unique_ptr<Chunk> chunk) {
  const Vec3 key = chunk->pos();
  // On a duplicate key the chunk passed in is destroyed and the one already stored is returned.
  if (chunks.contains(key)) return chunks[key].get();
  chunk->SetParent(this);
  Chunk* added = chunk.get();
  index_.Insert({added->x, added->y, added->z}, added);
  chunks.emplace(key, std::move(chunk));
  return added;
}

void VoxelTerrain::DeleteChunk(Vec3 position) {
  if (Chunk* c = FindChunk(position)) RemoveChunk(c->x, c->y, c->z);
}

void VoxelTerrain::DeleteChunk(int x, int y, int z) { RemoveChunk(x, y, z); }

void VoxelTerrain::RemoveChunk(int x, int y, int z) {
  const auto it = chunks.find(Vec3(float(x), float(y), float(z)));
  if (it == chunks.end()) return;
  if (GameObject* o = it->second->sceneObject()) scene().Destroy(*o);
  index_.Erase({x, y, z});
  chunks.erase(it);
}

// A snapshot, so that work on the chunks does not run while the map itself is being iterated.
std::vector<Chunk*> VoxelTerrain::ChunkList() const {
  std::vector<Chunk*> list;
  list.reserve(chunks.size());
  for (const auto& [key, chunk] : chunks) list.push_back(chunk.get());
  return list;
}

void VoxelTerrain::Clear() {
  for (Chunk* c : ChunkList()) {
    // Scene objects last until the frame's end, so the mesh is let go here at once.
    if (MeshFilter* filter = c->meshFilter()) filter->mesh = nullptr;
    if (GameObject* o = c->sceneObject()) scene().Destroy(*o);
  }
  for (Transform* child : transform().children()) scene().Destroy(child->gameObject());
  index_.Clear();
  chunks.clear();
}

std::vector<Chunk*> VoxelTerrain::GetChunks(Vec3 position, float distance) const {
  std::vector<Chunk*> found;
  for (const auto& [key, chunk] : chunks) {
    if (glm::distance(key, position) <= distance) found.push_back(chunk.get());
  }
  return found;
}

std::vector<Chunk*> VoxelTerrain::GetChunks(Vec3 position, int distance) const {
  // An int counts edges and a float counts units: with an edge of 16, 2 reaches 32 units but 2.0f
  // only 2.
  return GetChunks(position, static_cast<float>(EdgeLength() * distance));
}

bool VoxelTerrain::HasRenderPrerequisites() const {
  return material && blockDictionary && !blockDictionary->blocksInfo.empty();
}

bool VoxelTerrain::ReportPrerequisites() const {
  if (HasRenderPrerequisites()) return true;
  Log::Error("The terrain does not contain a material or a block dictionary to render!",
             &gameObject());
  return false;
}

void VoxelTerrain::Refresh() {
  if (!ReportPrerequisites()) return;
  for (Chunk* c : ChunkList()) c->Refresh();
}

void VoxelTerrain::FastRefresh() {
  if (!ReportPrerequisites()) return;
  for (Chunk* c : ChunkList()) c->FastRefresh();
}

void VoxelTerrain::Batch() {
  // Recorded before the early return; otherwise a removal with nothing to batch would keep
  // batchDirty true.
  lastBatch_chunkCount_ = static_cast<int>(chunks.size());
  std::vector<Chunk*> ready;
  std::vector<GameObject*> objects;
  for (const auto& [key, chunk] : chunks) {
    if (!chunk->needsBatching) continue;
    ready.push_back(chunk.get());
    if (GameObject* o = chunk->sceneObject()) objects.push_back(o);
  }
  if (ready.empty()) return;
  StaticBatch(objects, gameObject());
  for (Chunk* chunk : ready) chunk->needsBatching = false;
}

void VoxelTerrain::FastBatch() {
  if (batchDirty()) Batch();
}

}  // namespace bw
