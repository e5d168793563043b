#pragma once

#include "generation/base_generation.h"
#include "generation/terrain_height.h"

namespace bw {

// A solid mass of block 1 from height 0 up to and including the terrain surface.
class CaveGeneration : public BaseGeneration {
 public:
  int16_t Generation(int x, int y, int z) override;
  void GenerateColumn(int x, int z, int y0, int count, int16_t* ids) override;

 private:
  TerrainColumnCache columns_;
};

}  // namespace bw
