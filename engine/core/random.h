#pragma once
// Random numbers for gameplay and world generation. One Random per user (world generator, loot,
// particles) keeps their sequences apart, so adding a particle effect never changes a world.
//
// The same seed gives the same draws on one build of the game. Across compilers or standard
// libraries the integer draws may differ (the standard leaves the mapping of its distributions to
// the library), so a world seed is only promised to give the same world on the same build.
// Not thread-safe: give each thread its own.

#include <cstdint>
#include <random>

#include "engine/core/math.h"

namespace bw {

class Random {
 public:
  // Seeded from the system's random device.
  Random();
  explicit Random(std::uint64_t seed);

  std::uint64_t seed() const { return seed_; }

  // Uniform over [lo, hi], both ends included; the bounds are swapped when lo > hi.
  int Range(int lo, int hi);
  // Uniform over [lo, hi]; either end can come up. Bounds are swapped when lo > hi.
  float Range(float lo, float hi);
  // Uniform over [0, 1], both ends included.
  float Value();
  // Uniform over the disc of radius 1 around the origin, its edge included.
  Vec2 InsideUnitCircle();
  // True with probability numerator / denominator; false when denominator <= 0.
  bool Chance(int numerator, int denominator);

 private:
  std::uint64_t seed_;
  std::mt19937_64 engine_;
};

}  // namespace bw
