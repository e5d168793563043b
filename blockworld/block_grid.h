#pragma once
// A box of block records, indexed [x][y][z]: how generation hands a whole chunk's content over
// at once. An empty cell holds no record.

#include <optional>
#include <vector>

#include "blockworld/block.h"

namespace bw {

class BlockGrid {
 public:
  BlockGrid(int sizeX, int sizeY, int sizeZ)
      : sizeX_(sizeX),
        sizeY_(sizeY),
        sizeZ_(sizeZ),
        cells_(static_cast<size_t>(sizeX) * sizeY * sizeZ) {}

  // The length along axis 0 (x), 1 (y) or 2 (z).
  int length(int axis) const { return axis == 0 ? sizeX_ : axis == 1 ? sizeY_ : sizeZ_; }
  std::optional<Block>& at(int x, int y, int z) { return cells_[Index(x, y, z)]; }
  const std::optional<Block>& at(int x, int y, int z) const { return cells_[Index(x, y, z)]; }

 private:
  size_t Index(int x, int y, int z) const {
    return (static_cast<size_t>(x) * sizeY_ + y) * sizeZ_ + z;
  }

  int sizeX_, sizeY_, sizeZ_;
  std::vector<std::optional<Block>> cells_;
};

}  // namespace bw
