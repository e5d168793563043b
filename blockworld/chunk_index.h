#pragma once
// The store's quick way from a chunk origin to its chunk: a flat, open-addressed table beside
// the chunk map, so a cell read costs one probe instead of a walk through the map's buckets.
// The map stays the owner and the order of enumeration.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace bw {

class Chunk;

class ChunkIndex {
 public:
  Chunk* Find(Vec3Int origin) const {
    if (slots_.empty()) return nullptr;
    for (size_t i = Home(origin);; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (!s.chunk) return nullptr;
      if (s.origin == origin) return s.chunk;
    }
  }
  void Insert(Vec3Int origin, Chunk* chunk);
  void Erase(Vec3Int origin);
  void Clear();
  size_t size() const { return count_; }

 private:
  struct Slot {
    Vec3Int origin{0, 0, 0};
    Chunk* chunk = nullptr;  // null: the slot is free
  };

  size_t Home(Vec3Int o) const {
    const uint64_t h = static_cast<uint64_t>(static_cast<uint32_t>(o.x)) * 0x9E3779B97F4A7C15ull ^
                       static_cast<uint64_t>(static_cast<uint32_t>(o.y)) * 0xC2B2AE3D27D4EB4Full ^
                       static_cast<uint64_t>(static_cast<uint32_t>(o.z)) * 0x165667B19E3779F9ull;
    return static_cast<size_t>(h >> 32) & mask_;
  }
  void Grow();

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  size_t count_ = 0;
};

}  // namespace bw
