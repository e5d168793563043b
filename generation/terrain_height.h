#pragma once
// The rolling terrain shared by the noise actions: per column, the surface height and the
// blend values that shape it.

#include <array>
#include <cstdint>

namespace bw {

struct TerrainColumn {
  int h = 0;       // surface height, 0..65
  float c = 0;     // blend from the mountainous shape to the gentle one
  float e = 0;     // pull of the surface towards 0
  float nA = 0;    // fine noise for block columns
  float nB = 0;    // noise for floating clusters
};

// Height and blend values of the column at (x, z), without the detail noises: seven values.
TerrainColumn ComputeTerrainHeight(int x, int z);
// Height, blend values and the two detail noises of the column at (x, z): nine noise values.
TerrainColumn ComputeTerrainColumn(int x, int z);

// Columns already computed. The actions are pure functions, so remembering a column changes no
// result; a chunk's cells are asked for column after column, so 256 slots hold a 16×16 chunk.
class TerrainColumnCache {
 public:
  const TerrainColumn& Get(int x, int z);

 private:
  struct Slot {
    int x = 0, z = 0;
    bool filled = false;
    TerrainColumn column;
  };
  std::array<Slot, 256> slots_{};
};

}  // namespace bw
