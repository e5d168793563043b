#include "blockworld/chunk_index.h"

namespace bw {

void ChunkIndex::Insert(Vec3Int origin, Chunk* chunk) {
  // At most half full, so probes stay short and a free slot always ends them.
  if ((count_ + 1) * 2 > slots_.size()) Grow();
  for (size_t i = Home(origin);; i = (i + 1) & mask_) {
    Slot& s = slots_[i];
    if (!s.chunk || s.origin == origin) {
      if (!s.chunk) ++count_;
      s = {origin, chunk};
      return;
    }
  }
}

void ChunkIndex::Erase(Vec3Int origin) {
  if (slots_.empty()) return;
  size_t i = Home(origin);
  while (slots_[i].chunk && slots_[i].origin != origin) i = (i + 1) & mask_;
  if (!slots_[i].chunk) return;
  // Close the gap by moving later entries of the run back, so no probe ever stops short.
  for (size_t j = (i + 1) & mask_; slots_[j].chunk; j = (j + 1) & mask_) {
    const size_t home = Home(slots_[j].origin);
    // Entry j may move into the gap at i unless its home lies cyclically in (i, j].
    const bool stays = i <= j ? (home > i && home <= j) : (home > i || home <= j);
    if (stays) continue;
    slots_[i] = slots_[j];
    i = j;
  }
  slots_[i] = {};
  --count_;
}

void ChunkIndex::Clear() {
  slots_.clear();
  mask_ = 0;
  count_ = 0;
}

void ChunkIndex::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
  mask_ = slots_.size() - 1;
  count_ = 0;
  for (const Slot& s : old) {
    if (s.chunk) Insert(s.origin, s.chunk);
  }
}

}  // namespace bw
