#pragma once
// The cells of one chunk, kept compactly: a 16-bit slot per cell into a small palette of
// (id, kind) pairs, plus two bit sets (occupied, opaque) that let the mesher find shown faces a
// whole row at a time. Cells are indexed [x][y][z], z fastest, so a row is one run of z.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "blockworld/block_info.h"

namespace bw {

// Rows are read as one machine word, which bounds the edge of a chunk.
inline constexpr int kMaxChunkSize = 64;

// The `n` bits of row `row` of a bit set whose rows are `n` bits long, lowest bit first.
inline uint64_t ReadRow(const uint64_t* bits, int row, int n) {
  const size_t first = static_cast<size_t>(row) * static_cast<size_t>(n);
  const size_t word = first >> 6;
  const unsigned shift = static_cast<unsigned>(first & 63);
  uint64_t v = bits[word] >> shift;
  if (shift + static_cast<unsigned>(n) > 64) v |= bits[word + 1] << (64 - shift);
  return n == 64 ? v : v & ((uint64_t{1} << n) - 1);
}

struct CellKind {
  BlockId id = kNoBlock;
  std::shared_ptr<const BlockInfo> info;
  int32_t cells = 0;  // how many cells use this slot; a slot nobody uses is free
};

class ChunkCells {
 public:
  // Slot 0 is the empty cell; it is never handed out for a block.
  static constexpr uint16_t kEmptySlot = 0;

  explicit ChunkCells(int size);

  int size() const { return size_; }
  int Index(int x, int y, int z) const { return (x * size_ + y) * size_ + z; }
  bool Contains(int x, int y, int z) const {
    return static_cast<unsigned>(x) < static_cast<unsigned>(size_) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(size_) &&
           static_cast<unsigned>(z) < static_cast<unsigned>(size_);
  }

  BlockId IdAt(int cell) const { return ids_[slots_[cell]]; }
  const CellKind& KindAt(int cell) const { return palette_[slots_[cell]]; }
  // Puts a block of `id` and `kind` in the cell (kNoBlock empties it). False when the palette is
  // full, which leaves the cell as it was.
  bool Set(int cell, BlockId id, const std::shared_ptr<const BlockInfo>& kind);
  void Clear();

  int count() const { return count_; }
  // Whether some cell holds a block whose id the catalogue lacked when it was written.
  bool HasBlockWithoutKind() const;

  const std::vector<uint16_t>& slots() const { return slots_; }
  const std::vector<CellKind>& palette() const { return palette_; }
  const std::vector<uint64_t>& occupied() const { return occupied_; }
  const std::vector<uint64_t>& opaque() const { return opaque_; }
  // Heap bytes held for the cells, for the memory budget.
  size_t MemoryBytes() const;

 private:
  uint16_t SlotFor(BlockId id, const std::shared_ptr<const BlockInfo>& kind);
  void Release(uint16_t slot);

  int size_;
  int count_ = 0;
  uint16_t lastSlot_ = kEmptySlot;  // writes come in runs of one kind
  std::vector<uint16_t> slots_;
  std::vector<CellKind> palette_;
  std::vector<BlockId> ids_;  // the palette's ids alone, for the quickest reads
  std::vector<uint64_t> occupied_;
  std::vector<uint64_t> opaque_;
};

}  // namespace bw
