#pragma once
// The layout of the world file, apart from any store: the header with the store's settings, the
// optional generation block, and one record per stored chunk with its non-empty cells.
// No signature, no version and no record count: the records run to the end of the file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace bw {

struct WorldHeader {
  int32_t ChunkSize = 16;
  float renderDistance = 0;
  float disposeDistance = 0;
  bool ignoreYAxis = false;
  float staticBatchingInterval = 0;
  bool enableColliders = true;
  int32_t tiling = 16;
  std::string blockDictionary;  // asset names
  std::string material;
};

struct WorldGenerationBlock {
  float generationDistance = 0;
  float updateDistance = 0;
  int32_t chunksPerFrame = 0;
  bool destroyUnusedChunks = false;
  std::string actionClass;  // e.g. "CaveGeneration"
};

struct WorldCell {
  int32_t x, y, z;  // local to the chunk
  int16_t id;       // never -1
  friend bool operator==(const WorldCell&, const WorldCell&) = default;
};

struct WorldChunkRecord {
  Vec3 origin{0, 0, 0};
  std::vector<WorldCell> cells;  // ascending x, then y, then z
};

struct WorldFileContent {
  WorldHeader header;
  std::optional<WorldGenerationBlock> generation;
  std::vector<WorldChunkRecord> chunks;
};

// The largest chunk edge a file may declare; anything else is not a world we wrote.
inline constexpr int32_t kMaxWorldChunkSize = 256;

std::string EncodeWorld(const WorldFileContent& content);

// A decode that stops at the first fault. With a bad header nothing is usable (`headerOk`
// false); with a bad record, the header, the generation block and the records before it are.
struct WorldDecodeResult {
  WorldFileContent content;
  bool headerOk = false;
  std::string error;  // empty when the whole file was read
  bool ok() const { return headerOk && error.empty(); }
};
WorldDecodeResult DecodeWorld(std::string_view bytes);

}  // namespace bw
