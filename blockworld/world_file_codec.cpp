/*
 * Turns a world's settings and chunks into one flat byte string and back. EncodeWorld and
 * DecodeWorld walk the same fields in the same order, so a field added, moved or resized in one
 * must change in the other. The header comes first, then a flag and the optional generation block,
 * then chunk records until the bytes run out. DecodeWorld fills its result as it goes and returns
 * at the first fault, so records read before a bad one stay in it.
 */
#include "blockworld/world_file_codec.h"

#include <cmath>

#include "blockworld/binary_io.h"

namespace bw {

namespace {
// Three 4-byte coordinates and a 2-byte id: 3 * 4 + 2 = 14. The decoder's bounds check relies on
// it, so it must match what the cell loop writes.
constexpr size_t kCellRecordBytes = 14;
// A 4-byte cell count and three 4-byte origin floats.
constexpr size_t kChunkRecordHeadBytes = 16;
}  // namespace

std::string EncodeWorld(const WorldFileContent& content) {
  ByteWriter w;
  // Only an estimate for Reserve: the action class name is not counted. A chunk of 10 cells adds
  // 16 + 140 = 156 bytes.
  size_t size = 64 + content.header.blockDictionary.size() + content.header.material.size();
  for (const WorldChunkRecord& chunk : content.chunks) {
    size += kChunkRecordHeadBytes + kCellRecordBytes * chunk.cells.size();
  }
  w.Reserve(size);
  const WorldHeader& h = content.header;
  w.PutInt32(h.ChunkSize);
  w.PutFloat(h.renderDistance);
  w.PutFloat(h.disposeDistance);
  w.PutBool(h.ignoreYAxis);
  w.PutFloat(h.staticBatchingInterval);
  w.PutBool(h.enableColliders);
  w.PutInt32(h.tiling);
  w.PutString(h.blockDictionary);
  w.PutString(h.material);
  // Tells the decoder whether the five generation fields follow; without it they could not be told
  // from the first chunk record.
  w.PutBool(content.generation.has_value());
  if (const auto& g = content.generation) {
    w.PutFloat(g->generationDistance);
    w.PutFloat(g->updateDistance);
    w.PutInt32(g->chunksPerFrame);
    w.PutBool(g->destroyUnusedChunks);
    w.PutString(g->actionClass);
  }
  for (const WorldChunkRecord& chunk : content.chunks) {
    w.PutInt32(static_cast<int32_t>(chunk.cells.size()));
    w.PutFloat(chunk.origin.x);
    w.PutFloat(chunk.origin.y);
    w.PutFloat(chunk.origin.z);
    for (const WorldCell& c : chunk.cells) {
      w.PutInt32(c.x);
      w.PutInt32(c.y);
      w.PutInt32(c.z);
      w.PutInt16(c.id);
    }
  }
  return w.Take();
}

WorldDecodeResult DecodeWorld(std::string_view bytes) {
  WorldDecodeResult result;
  ByteReader r(bytes);
  WorldHeader& h = result.content.header;
  bool hasGeneration = false;
  const bool headerRead = r.GetInt32(h.ChunkSize) && r.GetFloat(h.renderDistance) &&
                          r.GetFloat(h.disposeDistance) && r.GetBool(h.ignoreYAxis) &&
                          r.GetFloat(h.staticBatchingInterval) && r.GetBool(h.enableColliders) &&
                          r.GetInt32(h.tiling) && r.GetString(h.blockDictionary) &&
                          r.GetString(h.material) && r.GetBool(hasGeneration);
  if (!headerRead) {
    result.error = "the world file ends inside its header";
    return result;
  }
  // Edges of 1 and 256 pass; 0 and 257 fail while headerOk is still false.
  if (h.ChunkSize < 1 || h.ChunkSize > kMaxWorldChunkSize) {
    result.error = "the world file declares a chunk size of " + std::to_string(h.ChunkSize) +
                   ", outside 1.." + std::to_string(kMaxWorldChunkSize);
    return result;
  }
  if (hasGeneration) {
    // Filled apart and moved in once complete, so a cut file never leaves a half-read block in the
    // result.
    WorldGenerationBlock g;
    if (!(r.GetFloat(g.generationDistance) && r.GetFloat(g.updateDistance) &&
          r.GetInt32(g.chunksPerFrame) && r.GetBool(g.destroyUnusedChunks) &&
          r.GetString(g.actionClass))) {
      result.error = "the world file ends inside its generation settings";
      return result;
    }
    result.content.generation = std::move(g);
  }
  result.headerOk = true;

  while (!r.atEnd()) {
    // Taken before any read, so the messages name the record's first byte.
    const size_t at = r.position();
    int32_t n = 0;
    WorldChunkRecord chunk;
    if (r.remaining() < kChunkRecordHeadBytes || !r.GetInt32(n) || !r.GetFloat(chunk.origin.x) ||
        !r.GetFloat(chunk.origin.y) || !r.GetFloat(chunk.origin.z)) {
      result.error = "the world file ends inside a chunk record at byte " + std::to_string(at);
      return result;
    }
    // An origin must name a cell: a finite number well inside the range of cell coordinates.
    const auto usable = [](float v) { return std::isfinite(v) && std::abs(v) < 1.0e9f; };
    if (!usable(chunk.origin.x) || !usable(chunk.origin.y) || !usable(chunk.origin.z)) {
      result.error = "a chunk record at byte " + std::to_string(at) + " has an unusable origin";
      return result;
    }
    // The count is checked against the bytes that are there before anything is sized by it.
    if (n < 0 || static_cast<uint64_t>(n) * kCellRecordBytes > r.remaining()) {
      result.error = "a chunk record at byte " + std::to_string(at) + " claims " +
                     std::to_string(n) + " cells, more than the file holds";
      return result;
    }
    // The count is now known to fit: 100 cells needed at least 1400 bytes left. That is why the
    // reads below go unchecked.
    chunk.cells.resize(static_cast<size_t>(n));
    for (WorldCell& c : chunk.cells) {
      r.GetInt32(c.x);
      r.GetInt32(c.y);
      r.GetInt32(c.z);
      r.GetInt16(c.id);
    }
    result.content.chunks.push_back(std::move(chunk));
  }
  return result;
}

}  // namespace bw
