/*
 * Picks atlas tiles by face, clamps edited kinds, and finds kinds by id with a linear search in
 * list order.
 */
#include "blockworld/block_info.h"

#include <algorithm>

namespace bw {

int32_t BlockTexture::Face(int face) const {
  switch (face) {
    case 0:
      return front;
    case 1:
      return left;
    case 2:
      return back;
    case 3:
      return right;
    case 4:
      return top;
    default:
      return bottom;
  }
}

void BlockInfo::Validate() {
  // Only negatives need raising, so -1 becomes 0; the 16-bit type already caps ids at 32767.
  id = std::max<BlockId>(id, 0);
  // NaN is not "0 or more" either.
  if (!(durability >= 0.0f)) durability = 0.0f;
}

const std::shared_ptr<BlockInfo>* BlockDictionary::Find(BlockId id) const {
  for (const auto& info : blocksInfo) {
    if (info && info->id == id) return &info;
  }
  return nullptr;
}

}  // namespace bw
