/*
 * Checks the random generator for repeatable seeds, respected bounds and an even spread. Bounds
 * are checked on every draw, while spread is judged from counts over many draws with a tolerance.
 * The generators in the statistical tests have fixed seeds, so those tests draw the same numbers
 * on every run.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

namespace bw {
namespace {

TEST(RandomTest, SameSeedSameDrawsOtherSeedOtherDraws) {
  Random a(42), b(42), c(43);
  std::vector<int> fromA, fromB, fromC;
  for (int i = 0; i < 50; ++i) {
    fromA.push_back(a.Range(0, 1'000'000));
    fromB.push_back(b.Range(0, 1'000'000));
    fromC.push_back(c.Range(0, 1'000'000));
  }
  EXPECT_EQ(fromA, fromB);
  EXPECT_NE(fromA, fromC);
  EXPECT_EQ(a.seed(), 42u);
  // Unseeded generators start apart from each other.
  EXPECT_NE(Random().Range(0, 1'000'000'000), Random().Range(0, 1'000'000'000));
}

TEST(RandomTest, IntRangeCoversTheClosedRange) {
  struct Case {
    int lo, hi, expectedLo, expectedHi;
  };
  const Case cases[] = {
      {-2, 2, -2, 2},
      {5, 1, 1, 5},  // swapped
      {7, 7, 7, 7},
      {0, 1, 0, 1},
  };
  Random random(1);
  for (const Case& c : cases) {
    // Collects the distinct values, so its size shows that both ends and everything between were
    // drawn: -2..2 must give 5.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = random.Range(c.lo, c.hi);
      ASSERT_GE(v, c.expectedLo);
      ASSERT_LE(v, c.expectedHi);
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.expectedHi - c.expectedLo + 1)
        << c.lo << ".." << c.hi;
  }
  // The widest range must not overflow anywhere.
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  bool negative = false, positive = false;
  for (int i = 0; i < 100; ++i) {
    // The bounds are also swapped here; the span between them does not fit in an int.
    const int v = random.Range(kMax, kMin);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, FloatDrawsStayInRangeAndSpreadEvenly) {
  Random random(7);
  constexpr int kDraws = 20000;
  double sum = 0;
  int buckets[10] = {};
  for (int i = 0; i < kDraws; ++i) {
    const float v = random.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
    // A draw may be exactly 1, which would give index 10, so it is put in the last bucket.
    ++buckets[std::min(9, static_cast<int>(v * 10))];
  }
  EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
  // Each bucket expects 2000 draws, give or take 400.
  for (int count : buckets) EXPECT_NEAR(count, kDraws / 10, kDraws / 50);

  struct Case {
    float lo, hi;
  };
  // The cases cover ordinary, swapped and equal bounds, and a span whose width overflows a float.
  const Case cases[] = {{-3.0f, 5.0f},
                        {10.0f, 2.0f},
                        {1.5f, 1.5f},
                        {-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}};
  for (const Case& c : cases) {
    const float lo = std::min(c.lo, c.hi), hi = std::max(c.lo, c.hi);
    for (int i = 0; i < 1000; ++i) {
      const float v = random.Range(c.lo, c.hi);
      ASSERT_GE(v, lo) << c.lo << ".." << c.hi;
      ASSERT_LE(v, hi) << c.lo << ".." << c.hi;
    }
  }
}

TEST(RandomTest, InsideUnitCircleFillsTheWholeDisc) {
  Random random(3);
  int quadrant[4] = {};
  int nearEdge = 0, nearCentre = 0;
  Vec2 sum{0, 0};
  constexpr int kDraws = 10000;
  for (int i = 0; i < kDraws; ++i) {
    const Vec2 p = random.InsideUnitCircle();
    const float r = glm::length(p);
    // The small allowance covers rounding in the length.
    ASSERT_LE(r, 1.0f + 1e-6f);
    // Negative x adds 1 and negative y adds 2, so a point with both negative lands in quadrant 3.
    ++quadrant[(p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0)];
    nearEdge += r > 0.9f;
    nearCentre += r < 0.3f;
    sum += p;
  }
  // About 2500 points per quadrant, give or take 400.
  for (int count : quadrant) EXPECT_NEAR(count, kDraws / 4, kDraws / 25);
  // Uniform over area: the ring 0.9..1 holds 19% of the disc, the centre below 0.3 holds 9%.
  EXPECT_NEAR(nearEdge, kDraws * 0.19, kDraws * 0.02);
  EXPECT_NEAR(nearCentre, kDraws * 0.09, kDraws * 0.02);
  // An even disc averages out at its centre.
  EXPECT_NEAR(sum.x / kDraws, 0.0f, 0.02f);
  EXPECT_NEAR(sum.y / kDraws, 0.0f, 0.02f);
}

TEST(RandomTest, ChanceMatchesItsOdds) {
  Random random(11);
  int hits = 0;
  for (int i = 0; i < 8000; ++i) hits += random.Chance(1, 4);
  // One in four of 8000 is 2000; the tolerance of 150 is nearly four standard deviations.
  EXPECT_NEAR(hits, 2000, 150);
  for (int i = 0; i < 100; ++i) {
    EXPECT_FALSE(random.Chance(0, 5));
    EXPECT_TRUE(random.Chance(5, 5));
    // A chance out of zero is refused rather than divided.
    EXPECT_FALSE(random.Chance(1, 0));
  }
}

}  // namespace
}  // namespace bw
