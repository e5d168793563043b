/*
 * Keeps each cell as a slot number into a palette whose entries count the cells using them. Set
 * gets a slot from SlotFor, gives the old one back through Release and then updates the bit sets,
 * so slots, counts and bits stay in agreement. ids_ mirrors the palette index by index, and an
 * entry whose count falls to 0 is free for reuse.
 */
#include "blockworld/chunk_cells.h"

#include <limits>

namespace bw {

namespace {

void SetBit(std::vector<uint64_t>& bits, int i, bool on) {
  // Cell 70, for example, is bit 6 of word 1.
  const uint64_t mask = uint64_t{1} << (i & 63);
  uint64_t& word = bits[static_cast<size_t>(i) >> 6];
  word = on ? (word | mask) : (word & ~mask);
}

}  // namespace

ChunkCells::ChunkCells(int size) : size_(size) {
  const size_t cells = static_cast<size_t>(size) * size * size;
  slots_.assign(cells, kEmptySlot);
  palette_.resize(1);
  ids_.assign(1, kNoBlock);
  // One spare word so that a row read straddling the last word never reads past the end.
  occupied_.assign(cells / 64 + 2, 0);
  opaque_.assign(cells / 64 + 2, 0);
}

bool ChunkCells::Set(int cell, BlockId id, const std::shared_ptr<const BlockInfo>& kind) {
  const uint16_t old = slots_[cell];
  uint16_t slot = kEmptySlot;
  if (id != kNoBlock) {
    // The new slot is found before the old one is released, so a full palette leaves the cell
    // untouched.
    slot = SlotFor(id, kind);
    if (slot == kEmptySlot) return false;
  }
  if (slot == old) return true;
  if (old != kEmptySlot) {
    Release(old);
    --count_;
  }
  if (slot != kEmptySlot) {
    ++palette_[slot].cells;
    ++count_;
  }
  slots_[cell] = slot;
  const CellKind& k = palette_[slot];
  SetBit(occupied_, cell, slot != kEmptySlot);
  // A block without a kind counts as opaque.
  SetBit(opaque_, cell, slot != kEmptySlot && !(k.info && k.info->transparent));
  return true;
}

uint16_t ChunkCells::SlotFor(BlockId id, const std::shared_ptr<const BlockInfo>& kind) {
  const auto matches = [&](const CellKind& k) {
    return k.cells > 0 && k.id == id && k.info == kind;
  };
  if (lastSlot_ != kEmptySlot && matches(palette_[lastSlot_])) return lastSlot_;
  uint16_t freeSlot = kEmptySlot;
  for (size_t s = 1; s < palette_.size(); ++s) {
    if (matches(palette_[s])) return lastSlot_ = static_cast<uint16_t>(s);
    if (palette_[s].cells == 0 && freeSlot == kEmptySlot) freeSlot = static_cast<uint16_t>(s);
  }
  if (freeSlot == kEmptySlot) {
    // Slot numbers must fit 16 bits, so 65535 is the last one handed out.
    if (palette_.size() > std::numeric_limits<uint16_t>::max()) return kEmptySlot;
    freeSlot = static_cast<uint16_t>(palette_.size());
    palette_.emplace_back();
    ids_.push_back(kNoBlock);
  }
  // The count starts at 0; Set raises it when the cell takes the slot.
  palette_[freeSlot] = {id, kind, 0};
  ids_[freeSlot] = id;
  return lastSlot_ = freeSlot;
}

void ChunkCells::Release(uint16_t slot) {
  // A free slot lets go of its kind, so a chunk never keeps a catalogue entry alive for nothing.
  if (--palette_[slot].cells == 0) palette_[slot].info.reset();
}

void ChunkCells::Clear() {
  std::fill(slots_.begin(), slots_.end(), kEmptySlot);
  palette_.resize(1);
  ids_.resize(1);
  std::fill(occupied_.begin(), occupied_.end(), 0);
  std::fill(opaque_.begin(), opaque_.end(), 0);
  count_ = 0;
  // The remembered slot may now lie past the end of the shortened palette.
  lastSlot_ = kEmptySlot;
}

bool ChunkCells::HasBlockWithoutKind() const {
  for (size_t s = 1; s < palette_.size(); ++s) {
    // Released slots have no kind either, so the count must be tested as well.
    if (palette_[s].cells > 0 && !palette_[s].info) return true;
  }
  return false;
}

size_t ChunkCells::MemoryBytes() const {
  return slots_.capacity() * sizeof(uint16_t) + palette_.capacity() * sizeof(CellKind) +
         ids_.capacity() * sizeof(BlockId) +
         (occupied_.capacity() + opaque_.capacity()) * sizeof(uint64_t);
}

}  // namespace bw
