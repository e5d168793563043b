#pragma once
// The block world: an unbounded grid of cells held as a sparse map of cubic chunks keyed by
// their origin. Every read and write of blocks goes through it. It also carries the settings
// the chunks read, and once per frame runs what the mesh workers have handed back.

#include <bit>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <optional>
#include <unordered_map>
#include <vector>

#include "blockworld/action_queue.h"
#include "blockworld/block.h"
#include "blockworld/chunk.h"
#include "blockworld/world_file_codec.h"
#include "blockworld/chunk_index.h"
#include "engine/core/component.h"
#include "engine/core/components/rendering.h"
#include "engine/core/math.h"

namespace bw {

class MeshWorkers;

// Chunk keys are origins as floats, compared exactly.
struct ChunkKeyHash {
  size_t operator()(const Vec3& key) const;
};
using ChunkMap = std::unordered_map<Vec3, std::unique_ptr<Chunk>, ChunkKeyHash>;

class VoxelTerrain : public Component {
 public:
  // Shared by every store of the process; whichever store steps first in a frame drains both.
  // Mesh workers post finished meshes to the first, from any thread.
  static inline LockedActionQueue MainThread;
  // Collider hand-overs posted by installed meshes; main thread only.
  static inline ActionQueue ColliderBuffer;

  int ChunkSize = 16;
  float renderDistance = 128;
  float disposeDistance = 256;  // kept at least renderDistance by OnValidate
  bool ignoreYAxis = false;
  float staticBatchingInterval = 1.0f;  // negative: no batching
  bool enableColliders = true;
  std::shared_ptr<BlockDictionary> blockDictionary;
  std::shared_ptr<Material> material;
  int tiling = 16;
  float UVPadding = 0;
  ChunkMap chunks;  // only the store changes it

  VoxelTerrain() = default;
  // A copy takes the settings, never the chunks.
  VoxelTerrain(const VoxelTerrain& other);
  ~VoxelTerrain() override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  // After the settings were edited: disposeDistance is raised to renderDistance, and ChunkSize
  // is kept within 1..kMaxChunkSize (chunks are made with that edge in any case).
  void OnValidate();

  // Some chunk's mesh is out of date.
  bool dirty() const;
  bool batchDirty() const;

  // Cells and positions: a position names the cell that contains it (each coordinate rounded
  // down); a cell lies in the chunk whose origin is ChunkSize * floor(c / ChunkSize) per axis.
  static Vec3Int CellOf(Vec3 position);
  Vec3Int ChunkOriginOf(int x, int y, int z) const;

  bool ChunkExists(int x, int y, int z) const { return FindChunk(x, y, z) != nullptr; }
  bool ChunkExists(Vec3 position) const { return FindChunk(position) != nullptr; }
  Chunk* FindChunk(int x, int y, int z) const;
  Chunk* FindChunk(Vec3 position) const;
  Chunk* FindOrCreateChunk(int x, int y, int z);
  Chunk* FindOrCreateChunk(Vec3 position);
  // A new empty chunk at the origin of the position's cell.
  Chunk* CreateChunk(Vec3 position);
  // A new empty chunk with (x, y, z) as its origin, taken as given. Where a chunk already
  // stands, that chunk is returned and nothing is made.
  Chunk* CreateChunk(int x, int y, int z);
  // The chunk holding the position's cell leaves the map; its object goes at the frame's end.
  void DeleteChunk(Vec3 position);
  // The same for the chunk whose origin is (x, y, z).
  void DeleteChunk(int x, int y, int z);
  void Clear();
  // Chunks whose origin lies within `distance` of the position (inclusive), in map order.
  std::vector<Chunk*> GetChunks(Vec3 position, float distance) const;
  // The same within `distance` chunk edges.
  std::vector<Chunk*> GetChunks(Vec3 position, int distance) const;

  std::optional<Block> GetBlock(int x, int y, int z) const;
  std::optional<Block> GetBlock(Vec3 position) const;
  BlockId GetBlockID(int x, int y, int z) const;
  BlockId GetBlockID(Vec3 position) const;
  void SetBlockID(int x, int y, int z, BlockId id);
  void SetBlockID(Vec3 position, BlockId id);
  void RemoveBlockAt(int x, int y, int z) { SetBlockID(x, y, z, kNoBlock); }
  void RemoveBlockAt(Vec3 position) { SetBlockID(position, kNoBlock); }
  bool ContainsBlock(int x, int y, int z) const { return GetBlockID(x, y, z) != kNoBlock; }
  bool ContainsBlock(Vec3 position) const { return GetBlockID(position) != kNoBlock; }

  // Neighbour tests; "empty" means no block, whether or not a chunk is there.
  bool IsBlockVisible(int x, int y, int z) const;
  bool IsBlockVisible(Vec3 position) const;
  bool IsBlockGround(int x, int y, int z) const;
  bool IsBlockGround(Vec3 position) const;
  bool IsBlockCeiling(int x, int y, int z) const;
  bool IsBlockCeiling(Vec3 position) const;
  bool IsBlockWall(int x, int y, int z) const;
  bool IsBlockWall(Vec3 position) const;

  // Shapes change cells only; refresh afterwards. Id -1 carves.
  // The box from a (inclusive) toward b (exclusive) on each axis.
  void Fill(Vec3 a, Vec3 b, BlockId id);
  // The cells whose offset from the position's cell is closer than `radius`.
  void Sphere(Vec3 position, int radius, BlockId id);

  bool HasRenderPrerequisites() const;
  // Rebuilds every chunk (hidden ones stay out of date).
  void Refresh();
  // Rebuilds the chunks that are out of date and shown.
  void FastRefresh();
  void Batch();
  void FastBatch();

  MeshWorkers& workers();

  // The world file. Every operation acts on "Worlddd.bw" in the data folder, whatever name it
  // is given. Names of the folder's "*.bw" files, without extension (the folder is made first).
  static std::vector<std::string> GetWorldList(const std::filesystem::path& dataFolder);
  static bool WorldExists(const std::filesystem::path& dataFolder, std::string_view name);
  static void RemoveWorld(const std::filesystem::path& dataFolder, std::string_view name);
  // Writes the settings, the generation settings and every edited chunk. A failed write leaves
  // the previous file as it was and returns false.
  bool SaveWorld(std::string_view name);
  // Replaces the settings and chunks with the file's; false (and logged) when it could not, see
  // ApplyWorld. With `refresh`, ends with FastRefresh.
  bool LoadWorld(std::string_view name, bool refresh);
  // Loads a world from its bytes. A missing file, a damaged header or an unknown catalogue or
  // material leaves the store untouched; a damaged chunk record keeps the chunks before it and
  // brings no generation components.
  bool ApplyWorld(std::string_view bytes, bool refresh);
  // What a save would write.
  WorldFileContent DescribeWorld() const;

 private:
  // The edge every chunk of this store is made with, kept within what a chunk supports.
  int EdgeLength() const;
  Chunk* AddChunk(std::unique_ptr<Chunk> chunk);
  void RemoveChunk(int x, int y, int z);
  std::vector<Chunk*> ChunkList() const;
  bool ReportPrerequisites() const;

  int lastBatch_chunkCount_ = 0;
  float timer_ = 0;
  std::shared_ptr<MeshWorkers> workers_;
  ChunkIndex index_;  // the same chunks as `chunks`, by integer origin
};

inline int FloorDiv(int a, int b) {
  const int q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

inline Vec3Int VoxelTerrain::ChunkOriginOf(int x, int y, int z) const {
  const int n = EdgeLength();
  if ((n & (n - 1)) == 0) {
    // Arithmetic shifts round toward minus infinity, which is what negative cells need.
    const int shift = std::countr_zero(static_cast<unsigned>(n));
    return {(x >> shift) << shift, (y >> shift) << shift, (z >> shift) << shift};
  }
  return {FloorDiv(x, n) * n, FloorDiv(y, n) * n, FloorDiv(z, n) * n};
}

inline int VoxelTerrain::EdgeLength() const {
  return ChunkSize < 1 ? 1 : ChunkSize > kMaxChunkSize ? kMaxChunkSize : ChunkSize;
}

inline Chunk* VoxelTerrain::FindChunk(int x, int y, int z) const {
  return index_.Find(ChunkOriginOf(x, y, z));
}

inline BlockId VoxelTerrain::GetBlockID(int x, int y, int z) const {
  const Chunk* c = FindChunk(x, y, z);
  return c ? c->GetBlockID(x - c->x, y - c->y, z - c->z) : kNoBlock;
}

}  // namespace bw
