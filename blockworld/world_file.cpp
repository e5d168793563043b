// The world file operations of the block-world store. The byte layout is world_file_codec's;
// this file decides what is stored and applies what is read.

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "blockworld/chunk_manager.h"
#include "blockworld/voxel_terrain.h"
#include "blockworld/world_file_codec.h"
#include "blockworld/world_generation_binding.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace bw {

namespace {
// Every world operation acts on this one file, whatever name it is given.
constexpr const char* kWorldFileName = "Worlddd.bw";

std::filesystem::path WorldPath(const std::filesystem::path& dataFolder) {
  return dataFolder / kWorldFileName;
}
}  // namespace

std::vector<std::string> VoxelTerrain::GetWorldList(const std::filesystem::path& dataFolder) {
  std::vector<std::string> names;
  if (!EnsureFolder(dataFolder)) return names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dataFolder, error)) {
    if (entry.is_regular_file(error) && entry.path().extension() == ".bw") {
      names.push_back(entry.path().stem().string());
    }
  }
  return names;
}

bool VoxelTerrain::WorldExists(const std::filesystem::path& dataFolder, std::string_view) {
  std::error_code error;
  return std::filesystem::is_regular_file(WorldPath(dataFolder), error);
}

void VoxelTerrain::RemoveWorld(const std::filesystem::path& dataFolder, std::string_view) {
  std::error_code error;
  std::filesystem::remove(WorldPath(dataFolder), error);
}

WorldFileContent VoxelTerrain::DescribeWorld() const {
  WorldFileContent content;
  WorldHeader& h = content.header;
  h.ChunkSize = ChunkSize;
  h.renderDistance = renderDistance;
  h.disposeDistance = disposeDistance;
  h.ignoreYAxis = ignoreYAxis;
  h.staticBatchingInterval = staticBatchingInterval;
  h.enableColliders = enableColliders;
  h.tiling = tiling;
  h.blockDictionary = blockDictionary ? blockDictionary->name : "";
  h.material = material ? material->name : "";
  if (const auto* binding = engine().FindService<WorldGenerationBinding>()) {
    content.generation = binding->Describe(gameObject());
  }
  for (const auto& [key, chunk] : chunks) {
    const ChunkManager* manager = chunk->chunkManager();
    if (!manager || !manager->dirty) continue;  // generated only: made again on demand
    WorldChunkRecord record;
    record.origin = key;
    record.cells.reserve(static_cast<size_t>(chunk->count()));
    const int n = chunk->size();
    for (int x = 0; x < n; ++x) {
      for (int y = 0; y < n; ++y) {
        for (int z = 0; z < n; ++z) {
          const BlockId id = chunk->GetBlockID(x, y, z);
          if (id != kNoBlock) record.cells.push_back({x, y, z, id});
        }
      }
    }
    content.chunks.push_back(std::move(record));
  }
  return content;
}

bool VoxelTerrain::SaveWorld(std::string_view) {
  const std::filesystem::path folder = engine().dataFolder();
  if (folder.empty() || !EnsureFolder(folder)) {
    Log::Error("The world cannot be saved: there is no data folder", this);
    return false;
  }
  // Written beside the old world and swapped in only when whole: a failed save keeps it.
  if (!WriteFileAtomic(WorldPath(folder), EncodeWorld(DescribeWorld()))) {
    Log::Error("The world could not be saved; the previous save is kept", this);
    return false;
  }
  return true;
}

bool VoxelTerrain::LoadWorld(std::string_view, bool refresh) {
  const std::filesystem::path path = WorldPath(engine().dataFolder());
  if (!WorldExists(engine().dataFolder(), {})) {
    Log::Error("World does not exist", this);
    return false;
  }
  const std::optional<std::string> bytes = ReadFile(path);
  if (!bytes) {
    Log::Error("The world file could not be read", this);
    return false;
  }
  return ApplyWorld(*bytes, refresh);
}

bool VoxelTerrain::ApplyWorld(std::string_view bytes, bool refresh) {
  const WorldDecodeResult read = DecodeWorld(bytes);
  if (!read.headerOk) {
    Log::Error("The world file is damaged (" + read.error + "); the world is left as it was",
               this);
    return false;
  }
  const WorldHeader& h = read.content.header;
  AssetRegistry& assets = AssetRegistry::Of(engine());
  auto dictionary = assets.Find<BlockDictionary>(h.blockDictionary);
  if (!dictionary) {
    Log::Error("Block Dictionary could not be found.", this);
    return false;
  }
  auto atlas = assets.Find<Material>(h.material);
  if (!atlas) {
    Log::Error("Material \"" + h.material + "\" of the world file could not be found.", this);
    return false;
  }

  Clear();
  ChunkSize = h.ChunkSize;
  renderDistance = h.renderDistance;
  disposeDistance = h.disposeDistance;
  staticBatchingInterval = h.staticBatchingInterval;
  tiling = h.tiling;
  ignoreYAxis = h.ignoreYAxis;
  enableColliders = h.enableColliders;
  blockDictionary = std::move(dictionary);
  material = std::move(atlas);

  for (const WorldChunkRecord& record : read.content.chunks) {
    // The position form: an origin off the chunk grid lands on the chunk that holds it.
    Chunk* existing = FindChunk(record.origin);
    Chunk* chunk = existing ? existing : CreateChunk(record.origin);
    if (!chunk) continue;
    if (existing) {
      // A second record for one chunk adds to it, through the chunk's own cell write.
      for (const WorldCell& c : record.cells) chunk->SetBlockID(c.x, c.y, c.z, c.id);
    } else {
      // A fresh chunk takes all its cells at once: the same cells as writing them one by one,
      // with cells outside the grid ignored and the last write to a cell winning.
      const int n = chunk->size();
      std::vector<BlockId> ids(static_cast<size_t>(n) * n * n, kNoBlock);
      for (const WorldCell& c : record.cells) {
        if (c.x < 0 || c.y < 0 || c.z < 0 || c.x >= n || c.y >= n || c.z >= n) continue;
        ids[(static_cast<size_t>(c.x) * n + c.y) * n + c.z] = c.id;
      }
      chunk->SetBlockIds(ids);
    }
    // Loaded chunks count as edited, so the next save keeps them; a chunk saved empty was
    // emptied by the player and must never be generated again.
    if (ChunkManager* manager = chunk->chunkManager()) manager->dirty = true;
  }
  if (!read.error.empty()) {
    // A cut or damaged record: what came before it stays, the generation settings do not.
    Log::Error("The world file is damaged (" + read.error + "); loaded what came before it",
               this);
    return false;
  }
  if (read.content.generation) {
    if (const auto* binding = engine().FindService<WorldGenerationBinding>()) {
      binding->Install(gameObject(), *read.content.generation);
    } else {
      Log::Warning("The world file has generation settings but no generation is available", this);
    }
  }
  if (refresh) FastRefresh();
  return true;
}

}  // namespace bw
