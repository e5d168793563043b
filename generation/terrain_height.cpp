/*
 * Derives a column's surface height and blend values from layered Perlin noise and keeps computed
 * columns for reuse. The cache stores full columns, detail noises included.
 */
#include "generation/terrain_height.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/noise.h"
#include "generation/remap.h"

namespace bw {

namespace {
float N(float x, float z, float s) { return Noise::Perlin(x / s, z / s); }
// Stretches the middle of the noise range: 0.33 and below give 0, 0.495 gives 0.5, and 0.66 and
// above give 1.
float R(float v) { return Remap(v, 0.33f, 0.66f, 0.0f, 1.0f); }
}  // namespace

TerrainColumn ComputeTerrainHeight(int xi, int zi) {
  const float x = static_cast<float>(xi);
  const float z = static_cast<float>(zi);
  // The order of the noise calls is part of the recipe.
  const float m1 = R(N(x, z, 150));
  const float w = Remap(N(x, z, 20), 0, 1, -1, 1);
  const float m2 = R(N(x, z, 30));
  const float m3 = R(N(x, z, 100));
  const float c = R(N(x, z, 300)) * Remap(N(x, z, 25), 0.33f, 0.66f, 0.95f, 1.05f);
  const float e = R(N(x, z, 500));
  const float mountainous = 20 + 5 * w * m2 + 40 * m1 * m3;
  const float gentle = 20 + 5 * w * m2;
  // With a mountainous height of 60, c = 0 and e = 0.5, the result is 30.
  const float height = Lerp(Lerp(mountainous, gentle, c), 0.0f, e);
  TerrainColumn column;
  column.h = static_cast<int>(std::floor(height));
  column.c = c;
  column.e = e;
  return column;
}

TerrainColumn ComputeTerrainColumn(int xi, int zi) {
  TerrainColumn column = ComputeTerrainHeight(xi, zi);
  const float x = static_cast<float>(xi);
  const float z = static_cast<float>(zi);
  column.nA = Noise::Perlin(x / 0.3543f, z / 0.3543f);
  column.nB = N(x, z, 5);
  return column;
}

const TerrainColumn& TerrainColumnCache::Get(int x, int z) {
  // The low four bits pick the slot, so x = -1 and x = 15 share one; the stored coordinates tell
  // them apart.
  Slot& slot = slots_[static_cast<size_t>(((x & 15) << 4) | (z & 15))];
  if (!slot.filled || slot.x != x || slot.z != z) {
    slot.column = ComputeTerrainColumn(x, z);
    slot.x = x;
    slot.z = z;
    slot.filled = true;
  }
  // The reference points into the slot, so a later Get for another column there overwrites what it
  // shows.
  return slot.column;
}

}  // namespace bw
