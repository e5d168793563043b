#include "engine/core/noise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace bw {
namespace {

using Noise::Perlin;

TEST(NoiseTest, StaysInRangeOverAWideGrid) {
  float lo = 1.0f, hi = 0.0f;
  double sum = 0, sumSquares = 0;
  int count = 0;
  for (float x = -517.3f; x < 517.3f; x += 1.37f) {
    for (float y = -211.1f; y < 211.1f; y += 0.91f) {
      const float v = Perlin(x, y);
      ASSERT_GE(v, 0.0f) << x << "," << y;
      ASSERT_LE(v, 1.0f) << x << "," << y;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      sum += v;
      sumSquares += double(v) * v;
      ++count;
    }
  }
  // Not flat: it uses much of its range and is centred on one half.
  const double mean = sum / count;
  const double spread = std::sqrt(sumSquares / count - mean * mean);
  EXPECT_LT(lo, 0.2f);
  EXPECT_GT(hi, 0.8f);
  EXPECT_NEAR(mean, 0.5, 0.02);
  EXPECT_GT(spread, 0.08);
}

TEST(NoiseTest, WholeNumberPointsGiveOneHalfAndCellsDiffer) {
  std::vector<float> offLattice;
  for (int x = -40; x <= 40; ++x) {
    for (int y = -3; y <= 3; ++y) {
      EXPECT_EQ(Perlin(float(x), float(y)), 0.5f) << x << "," << y;
      offLattice.push_back(Perlin(x + 0.31f, y + 0.73f));
    }
  }
  // The same spot in different cells must not repeat: each cell has its own corner gradients.
  std::sort(offLattice.begin(), offLattice.end());
  const auto distinct = std::unique(offLattice.begin(), offLattice.end()) - offLattice.begin();
  EXPECT_GT(distinct, static_cast<long>(offLattice.size() / 2));
}

TEST(NoiseTest, GivesTheSameValuesWhateverTheOrderOfCalls) {
  std::vector<float> forward;
  for (int i = 0; i < 500; ++i) forward.push_back(Perlin(i * 0.731f - 180.0f, i * -0.377f));
  for (int i = 499; i >= 0; --i) {
    ASSERT_EQ(Perlin(i * 0.731f - 180.0f, i * -0.377f), forward[i]) << i;
  }
}

TEST(NoiseTest, SmallStepsGiveSmallChanges) {
  // Crosses lattice lines on both sides of zero, where a wrong floor for negatives would tear.
  constexpr float kStep = 0.001f;
  float largest = 0.0f;
  for (float y : {-2.7f, -0.01f, 0.0f, 0.6f, 5.3f}) {
    for (float x = -3.0f; x < 3.0f; x += kStep) {
      largest = std::max(largest, std::abs(Perlin(x + kStep, y) - Perlin(x, y)));
      largest = std::max(largest, std::abs(Perlin(y, x + kStep) - Perlin(y, x)));
    }
  }
  EXPECT_LT(largest, 0.005f);
}

TEST(NoiseTest, RepeatsEvery256AndCopesWithExtremeInputs) {
  for (float x = -4.0f; x < 4.0f; x += 0.125f) {
    EXPECT_EQ(Perlin(x, 0.375f), Perlin(x + 256.0f, 0.375f)) << x;
    EXPECT_EQ(Perlin(0.625f, x), Perlin(0.625f, x - 512.0f)) << x;
  }
  // Far beyond where a float holds fractions the pattern still wraps correctly.
  const float far = 3.0e12f;
  EXPECT_EQ(Perlin(far, 0.3f), Perlin(std::fmod(far, 256.0f), 0.3f));
  EXPECT_EQ(Perlin(-far, 0.3f), Perlin(std::fmod(-far, 256.0f), 0.3f));
  const float bad[] = {std::numeric_limits<float>::infinity(), std::nanf(""),
                       std::numeric_limits<float>::max()};
  for (float b : bad) {
    const float v = Perlin(b, 1.5f);
    EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << b;
  }
}

}  // namespace
}  // namespace bw
