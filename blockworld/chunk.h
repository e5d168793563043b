#pragma once
// One cube of cells of the block world, with its scene object (mesh filter, renderer, visibility
// component, collider) and its one mesh. When its cells change it is rebuilt on the mesh
// workers from a copy of the cells, and the result is installed on the main thread through the
// store's queues.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "blockworld/block.h"
#include "blockworld/block_grid.h"
#include "blockworld/chunk_cells.h"
#include "engine/core/components/mesh.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace bw {

class ChunkManager;
class GameObject;
class MeshCollider;
class MeshFilter;
class MeshRenderer;
class Scene;
class VoxelTerrain;
struct MeshData;

class Chunk {
 public:
  // Creation numbers, shared by every chunk of the process and never reset.
  static inline int curID = 0;

  // A new empty chunk with its scene object, in no store yet. `size` is kept within
  // 1..kMaxChunkSize.
  Chunk(Scene& scene, int x, int y, int z, int size);
  Chunk(const Chunk&) = delete;
  Chunk& operator=(const Chunk&) = delete;
  // A rebuild still in flight finds the chunk gone and its result is dropped.
  ~Chunk();

  VoxelTerrain* parent() const { return parent_; }
  // Joins the store: the scene object goes under the store's object, at the chunk's origin.
  void SetParent(VoxelTerrain* store);
  GameObject* sceneObject() const { return sceneObject_.get(); }
  int id() const { return id_; }
  int size() const { return size_; }
  int x, y, z;  // the origin, in world cells

 private:
  // Beside the origin: a cell read touches only these.
  ChunkCells cells_;

 public:
  Vec3 pos() const { return {float(x), float(y), float(z)}; }

  bool visible() const { return link_->visible.load(); }
  // Showing an out-of-date chunk rebuilds it.
  void SetVisible(bool visible);
  // The mesh does not show the cells.
  bool dirty() const { return link_->dirty.load(); }
  // A new mesh was installed since the last static batching pass.
  bool needsBatching = false;
  int count() const { return cells_.count(); }

  // Local cells, 0..size-1 on each axis; outside the grid reads give none or -1 and writes do
  // nothing.
  std::optional<Block> GetBlock(int x, int y, int z) const;
  BlockId GetBlockID(int x, int y, int z) const {
    return cells_.Contains(x, y, z) ? cells_.IdAt(cells_.Index(x, y, z)) : kNoBlock;
  }
  void SetBlockID(int x, int y, int z, BlockId id);
  // Takes a whole grid (from generation) when its three lengths are the chunk's size.
  void SetBlocks(const BlockGrid& blocks);
  // The same for a grid of ids, [x][y][z] flattened, -1 for none: kinds come from the store's
  // catalogue. Generation hands chunks over this way, without a record per cell.
  void SetBlockIds(std::span<const BlockId> ids);
  void Clear();

  void FastRefresh();
  void Refresh();
  // Leaves the store and the scene; the chunk itself is gone when this returns.
  void Delete();
  // Texture coordinates of an atlas tile, laid out as the store says.
  std::array<Vec2, 4> GetUVs(int tile) const;
  // The other chunks beside the world cell (x, y, z): +x, -x, +y, -y, +z, -z, absent as null.
  std::vector<Chunk*> GetNeighborChunks(int x, int y, int z) const;
  // Installs a finished mesh (main thread, from the store's queue).
  void FinishRefresh(std::vector<Vec3> vertices, std::vector<uint32_t> triangles,
                     std::vector<Vec2> uv);

  const std::shared_ptr<Mesh>& mesh() const { return m_; }
  MeshRenderer* renderer() const { return renderer_.get(); }
  MeshFilter* meshFilter() const { return meshFilter_.get(); }
  MeshCollider* collider() const { return collider_.get(); }
  ChunkManager* chunkManager() const { return chunkManager_.get(); }
  const ChunkCells& cells() const { return cells_; }

 private:
  // What a chunk shares with the workers building its mesh. `chunk` is touched only by the main
  // thread; the flags by anyone.
  struct Link {
    Chunk* chunk = nullptr;
    std::atomic<bool> visible{false};
    std::atomic<bool> dirty{false};
  };

  void Written();
  void Install(uint64_t ticket, uint64_t revision, MeshData& data);
  bool HasRenderPrerequisites() const;

  VoxelTerrain* parent_ = nullptr;
  Ref<GameObject> sceneObject_;
  int id_;
  int size_;
  Ref<MeshRenderer> renderer_;
  Ref<MeshFilter> meshFilter_;
  Ref<MeshCollider> collider_;
  Ref<ChunkManager> chunkManager_;
  std::shared_ptr<Mesh> m_;
  std::shared_ptr<Link> link_;
  // Every write moves the revision on, so a mesh of older cells never passes for current.
  uint64_t revision_ = 0;
  // Rebuilds are numbered as they start; a result older than the installed one is stale.
  uint64_t nextTicket_ = 1;
  uint64_t installedTicket_ = 0;
};

}  // namespace bw
