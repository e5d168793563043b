#pragma once

#include "generation/base_generation.h"
#include "generation/terrain_height.h"

namespace bw {

// Layered terrain: a grass or sand surface, a band of dirt or sand below it on higher ground,
// stone down to bedrock at height 0, and block columns and floating clusters on high ground.
class GenerationExample : public BaseGeneration {
 public:
  int16_t Generation(int x, int y, int z) override;
  void GenerateColumn(int x, int z, int y0, int count, int16_t* ids) override;
  // The block at height y of a column whose terrain values are known.
  static int16_t FromColumn(const TerrainColumn& column, int y);

 private:
  TerrainColumnCache columns_;
};

}  // namespace bw
