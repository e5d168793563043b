/*
 * Stores a chunk's cells and brings its mesh up to date with them. Writes end in Written, which
 * moves the revision on and raises the dirty flag but starts no rebuild. Refresh copies the cells
 * into a job for a worker, the worker queues the finished mesh for the main thread, and Install
 * passes it to FinishRefresh, which fills the mesh and lowers the flag. Jobs reach the chunk only
 * through the shared Link, whose pointer the destructor clears. A dirty chunk that is hidden waits
 * for SetVisible to show it.
 */
#include "blockworld/chunk.h"

#include <algorithm>
#include <string>

#include "blockworld/chunk_manager.h"
#include "blockworld/chunk_mesher.h"
#include "blockworld/mesh_workers.h"
#include "blockworld/voxel_terrain.h"
#include "engine/core/components/physics.h"
#include "engine/core/components/rendering.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace bw {

namespace {

constexpr const char* kNoPrerequisites =
    "The terrain does not contain a material or a block dictionary to render!";

int CheckedSize(int size) {
  if (size >= 1 && size <= kMaxChunkSize) return size;
  Log::Error("Chunk size " + std::to_string(size) + " is outside 1.." +
             std::to_string(kMaxChunkSize) + "; using the nearest size that works");
  // So 0 becomes 1 and 100 becomes 64.
  return std::clamp(size, 1, kMaxChunkSize);
}

}  // namespace

// cells_ is declared before size_ and so is initialised first; size_ takes the clamped edge from
// it, not the raw argument.
Chunk::Chunk(Scene& scene, int originX, int originY, int originZ, int size)
    : x(originX),
      y(originY),
      z(originZ),
      cells_(CheckedSize(size)),
      id_(curID++),
      size_(cells_.size()),
      link_(std::make_shared<Link>()) {
  link_->chunk = this;
  GameObject& object = scene.CreateGameObject("CHUNK_" + std::to_string(id_));
  object.isStatic = true;
  sceneObject_ = &object;
  m_ = std::make_shared<Mesh>();
  m_->name = object.name;
  m_->MarkDynamic();
  meshFilter_ = &object.AddComponent<MeshFilter>();
  renderer_ = &object.AddComponent<MeshRenderer>();
  chunkManager_ = &object.AddComponent<ChunkManager>(this);
  collider_ = &object.AddComponent<MeshCollider>();
}

// Jobs may still share the Link, so its pointer is emptied rather than the Link freed. The
// component can outlive the chunk and must forget it too.
Chunk::~Chunk() {
  link_->chunk = nullptr;
  if (chunkManager_) chunkManager_->Detach();
}

void Chunk::SetParent(VoxelTerrain* store) {
  parent_ = store;
  if (sceneObject_ && store) {
    sceneObject_->transform().SetParent(&store->transform());
    sceneObject_->transform().SetPosition(pos());
  }
}

void Chunk::SetVisible(bool visible) {
  if (visible == link_->visible.load()) return;
  // The flag is stored before Refresh is called, because Refresh turns back while the chunk still
  // counts as hidden.
  link_->visible.store(visible);
  if (renderer_) renderer_->SetEnabled(visible);
  if (visible && dirty()) Refresh();
}

std::optional<Block> Chunk::GetBlock(int lx, int ly, int lz) const {
  if (!cells_.Contains(lx, ly, lz)) return std::nullopt;
  const CellKind& kind = cells_.KindAt(cells_.Index(lx, ly, lz));
  if (kind.id == kNoBlock) return std::nullopt;
  return Block(const_cast<Chunk*>(this), kind.id, kind.info);
}

void Chunk::SetBlockID(int lx, int ly, int lz, BlockId id) {
  if (!cells_.Contains(lx, ly, lz)) return;
  const int cell = cells_.Index(lx, ly, lz);
  if (id == kNoBlock) {
    cells_.Set(cell, kNoBlock, nullptr);
  } else {
    // Binding a kind is what making a record does; the cell keeps only the (id, kind) pair.
    const Block record(this, id);
    // On failure the cell keeps its old block, and neither the edited flag nor the revision moves.
    if (!cells_.Set(cell, id, record.blockInfo())) {
      Log::Error("Chunk holds too many kinds of block to take another one", sceneObject());
      return;
    }
  }
  // This is the edited flag, which bars release by distance, not the mesh's dirty flag. SetBlocks
  // and SetBlockIds leave it alone, so generated content can still be released.
  if (chunkManager_) chunkManager_->dirty = true;
  Written();
}

void Chunk::SetBlocks(const BlockGrid& blocks) {
  if (blocks.length(0) != size_ || blocks.length(1) != size_ || blocks.length(2) != size_) {
    Log::Error(
        "Chunk SetBlocks is invalid in size, please provide a 3D array of blocks with the same "
        "size as the chunk.",
        sceneObject());
    return;
  }
  // Filling a fresh grid and moving it in drops the earlier cells, so positions without a record
  // end up empty.
  ChunkCells cells(size_);
  for (int lx = 0; lx < size_; ++lx) {
    for (int ly = 0; ly < size_; ++ly) {
      for (int lz = 0; lz < size_; ++lz) {
        const std::optional<Block>& b = blocks.at(lx, ly, lz);
        if (b && b->id() != kNoBlock) cells.Set(cells.Index(lx, ly, lz), b->id(), b->blockInfo());
      }
    }
  }
  cells_ = std::move(cells);
  Written();
}

void Chunk::SetBlockIds(std::span<const BlockId> ids) {
  const size_t n = static_cast<size_t>(size_) * size_ * size_;
  if (ids.size() != n) {
    Log::Error(
        "Chunk SetBlocks is invalid in size, please provide a 3D array of blocks with the same "
        "size as the chunk.",
        sceneObject());
    return;
  }
  const BlockDictionary* dictionary =
      parent_ && parent_->blockDictionary ? parent_->blockDictionary.get() : nullptr;
  // A chunk holds a handful of kinds: look each up once.
  std::vector<std::pair<BlockId, std::shared_ptr<const BlockInfo>>> kinds;
  // Ids the catalogue lacks are remembered with a null kind, so they too are searched for once.
  // The returned reference holds only until the next call, which may grow the vector; Set uses it
  // at once.
  auto kindOf = [&](BlockId id) -> const std::shared_ptr<const BlockInfo>& {
    for (const auto& entry : kinds) {
      if (entry.first == id) return entry.second;
    }
    const auto* found = dictionary ? dictionary->Find(id) : nullptr;
    kinds.emplace_back(id, found ? *found : nullptr);
    return kinds.back().second;
  };
  ChunkCells cells(size_);
  for (size_t i = 0; i < n; ++i) {
    // The flat position is already the cell index, since both run z fastest: with size 16, cell
    // (1, 2, 3) is (1 * 16 + 2) * 16 + 3 = 291.
    if (ids[i] != kNoBlock) cells.Set(static_cast<int>(i), ids[i], kindOf(ids[i]));
  }
  cells_ = std::move(cells);
  Written();
}

void Chunk::Clear() {
  cells_.Clear();
  if (chunkManager_) chunkManager_->dirty = true;
  Written();
}

void Chunk::Written() {
  ++revision_;
  link_->dirty.store(true);
}

void Chunk::FastRefresh() {
  if (dirty() && visible()) Refresh();
}

bool Chunk::HasRenderPrerequisites() const { return parent_ && parent_->HasRenderPrerequisites(); }

void Chunk::Refresh() {
  if (!HasRenderPrerequisites()) {
    Log::Error(kNoPrerequisites, sceneObject());
    return;
  }
  if (renderer_) renderer_->material = parent_->material;
  // A hidden chunk's build would end at its first cell; skip the trip to a worker.
  if (!visible()) {
    // Staying dirty is what makes SetVisible rebuild the chunk when it is next shown.
    link_->dirty.store(true);
    return;
  }
  // One block without a kind stops the whole rebuild, and the mesh installed before stays in
  // place.
  if (cells_.HasBlockWithoutKind()) {
    Log::Error(
        "Chunk while generating has detected an empty block info, do not forget to assign a "
        "block dictionary with an updated array of valid block infos in your VoxelTerrain",
        sceneObject());
    return;
  }
  struct Job {
    std::shared_ptr<Link> link;
    uint64_t ticket, revision;
    MeshInput input;
  };
  // The worker gets its own copy of the cells, so writes made here meanwhile cannot disturb it.
  // The revision records which state was copied.
  auto job =
      std::make_shared<Job>(Job{link_, nextTicket_++, revision_,
                                MeshInput::CopyOf(cells_, parent_->tiling, parent_->UVPadding)});
  parent_->workers().Submit([job] {
    auto data = std::make_shared<MeshData>();
    if (!BuildChunkMesh(job->input, *data, &job->link->visible)) {
      // A build that gave up delivers no mesh, so the chunk must still count as out of date.
      job->link->dirty.store(true);
      return;
    }
    VoxelTerrain::MainThread.Enqueue(
        [link = job->link, ticket = job->ticket, revision = job->revision, data] {
          if (link->chunk) link->chunk->Install(ticket, revision, *data);
        });
  });
}

void Chunk::Install(uint64_t ticket, uint64_t revision, MeshData& data) {
  // Workers may finish out of order; a later rebuild saw newer cells.
  if (ticket < installedTicket_) return;
  installedTicket_ = ticket;
  FinishRefresh(std::move(data.vertices), std::move(data.triangles), std::move(data.uv));
  // This must follow FinishRefresh, which lowers the flag. A job copied at revision 5 but
  // installed at revision 6 shows old cells, so the flag goes up again.
  if (revision != revision_) link_->dirty.store(true);
}

void Chunk::FinishRefresh(std::vector<Vec3> vertices, std::vector<uint32_t> triangles,
                          std::vector<Vec2> uv) {
  // With any of these gone nothing is installed, and the dirty flag keeps its state.
  if (!m_ || !meshFilter_ || !collider_) return;
  m_->Clear();
  m_->SetVertices(std::move(vertices));
  m_->SetTriangles(std::move(triangles));
  m_->SetUVs(std::move(uv));
  m_->RecalculateNormals();
  meshFilter_->mesh = m_;
  if (parent_ && parent_->enableColliders) {
    // The task runs later, when the chunk may be gone. Its weak pointer does not keep the mesh
    // alive, and an expired mesh leaves the collider with none.
    VoxelTerrain::ColliderBuffer.Enqueue([collider = collider_, mesh = std::weak_ptr<Mesh>(m_)] {
      // None first, then the mesh: that is what makes the physics shape rebuild.
      if (!collider) return;
      collider->SetSharedMesh(nullptr);
      collider->SetSharedMesh(mesh.lock());
    });
  }
  link_->dirty.store(false);
  needsBatching = true;
}

void Chunk::Delete() {
  if (!parent_) {
    Log::Error(
        "This chunk has been created without a terrain, to delete it, you must do it manually",
        sceneObject());
    return;
  }
  if (m_) {
    // Only this chunk's own mesh is taken off; one assigned from elsewhere stays.
    if (meshFilter_ && meshFilter_->mesh == m_) meshFilter_->mesh = nullptr;
    if (collider_ && collider_->sharedMesh() == m_) collider_->SetSharedMesh(nullptr);
    m_.reset();
  }
  VoxelTerrain* store = parent_;
  const Vec3Int origin(x, y, z);
  store->DeleteChunk(origin.x, origin.y, origin.z);  // destroys this chunk: nothing may follow
}

std::array<Vec2, 4> Chunk::GetUVs(int tile) const {
  if (!parent_) return AtlasTileUVs(tile, 0, 0);
  return AtlasTileUVs(tile, parent_->tiling, parent_->UVPadding);
}

std::vector<Chunk*> Chunk::GetNeighborChunks(int wx, int wy, int wz) const {
  std::vector<Chunk*> found;
  if (!parent_) return found;
  const int offsets[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const auto& o : offsets) {
    Chunk* c = parent_->FindChunk(wx + o[0], wy + o[1], wz + o[2]);
    // Steps that stay inside this chunk are left out, while absent chunks stay in as null. In a
    // chunk of size 16 at the origin, cell (15, 4, 4) yields one entry, for the +x side.
    if (c != this) found.push_back(c);
  }
  return found;
}

}  // namespace bw
