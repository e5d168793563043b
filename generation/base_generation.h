#pragma once
// Generation actions: which block a freshly generated cell holds, as a pure function of its
// world block coordinates (y is the height). -1 means no block.

#include <cstdint>

#include "engine/core/component.h"

namespace bw {

class BaseGeneration : public Component {
 public:
  virtual int16_t Generation(int x, int y, int z) {
    (void)x, (void)y, (void)z;
    return -1;
  }
  // The blocks of `count` cells of the column (x, z) upwards from height y0: the same as asking
  // Generation for each, which is what this does unless an action knows a quicker way.
  virtual void GenerateColumn(int x, int z, int y0, int count, int16_t* ids) {
    for (int j = 0; j < count; ++j) ids[j] = Generation(x, y0 + j, z);
  }
};

// An empty world to build in.
class BlankGeneration : public BaseGeneration {
 public:
  int16_t Generation(int, int, int) override { return -1; }
};

}  // namespace bw
