/*
 * Fills cells with block 1 up to the column's terrain height, which is cached for single cells and
 * computed once for a column run.
 */
#include "generation/cave_generation.h"

namespace bw {

namespace {
int16_t FromHeight(int h, int y) { return y >= 0 && h >= y ? 1 : -1; }
}  // namespace

int16_t CaveGeneration::Generation(int x, int y, int z) {
  return FromHeight(columns_.Get(x, z).h, y);
}

void CaveGeneration::GenerateColumn(int x, int z, int y0, int count, int16_t* ids) {
  const int h = ComputeTerrainHeight(x, z).h;
  for (int j = 0; j < count; ++j) ids[j] = FromHeight(h, y0 + j);
}

}  // namespace bw
