/*
 * Chooses a block id from a column's height and noise values, testing the space above the surface
 * first, then the surface, then the ground below.
 */
#include "generation/generation_example.h"

#include <cmath>

#include "engine/core/math.h"

namespace bw {

int16_t GenerationExample::Generation(int x, int y, int z) {
  return FromColumn(columns_.Get(x, z), y);
}

void GenerationExample::GenerateColumn(int x, int z, int y0, int count, int16_t* ids) {
  const TerrainColumn column = ComputeTerrainColumn(x, z);
  for (int j = 0; j < count; ++j) ids[j] = FromColumn(column, y0 + j);
}

int16_t GenerationExample::FromColumn(const TerrainColumn& col, int y) {
  const int h = col.h;
  const float f = static_cast<float>(y);
  const float hf = static_cast<float>(h);
  // Only high, mountainous, unflattened ground grows columns and clusters.
  const bool highGround = h > 15 && col.c < 0.4f && col.e < 0.4f;

  if (hf < f) {
    if (f <= hf + 5 && highGround && col.nA >= 0.75f) return 5;
    // Cluster strength peaks seven above the surface: with h = 20 it is 1 at height 27, 0.6 at 29
    // and 0 at 32.
    const float cl = Clamp01(1.0f - std::abs(f - (hf + 7)) / 5.0f);
    if (highGround && col.nA <= 0.925f && col.nB * cl >= 0.25f) return 6;
    return -1;
  }
  if (y < 0) return -1;
  if (h == y && h > 2) return (h < 14 && col.e >= 0.1f) ? 3 : 0;
  // Requiring h > 6 keeps this band at height 1 or above, so height 0 falls through to the last
  // line.
  if (h > 6 && f >= hf - 6) return col.c >= 0.5f ? 2 : 3;
  return y <= 0 ? 4 : 1;
}

}  // namespace bw
