#include "generation/cave_generation.h"

namespace bw {

int16_t CaveGeneration::Generation(int x, int y, int z) {
  if (y < 0) return -1;
  return columns_.Get(x, z).h >= y ? 1 : -1;
}

}  // namespace bw
