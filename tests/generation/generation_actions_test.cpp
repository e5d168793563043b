/*
 * Checks the rules that turn a cell of the world into a block number, where -1 means empty. The
 * rules are first tested on hand-made columns, each placed on or next to a limit, so that a
 * shifted comparison shows up. The noise-based terrain is then scanned over a region and compared
 * with the same rules applied to freshly computed columns. Terrain and caves share those columns,
 * so their surfaces must agree.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "generation/cave_generation.h"
#include "generation/generation_example.h"
#include "generation/remap.h"

namespace bw::test {
namespace {

TEST(RemapTest, ClampsAndHandlesAnEmptyRange) {
  EXPECT_FLOAT_EQ(Remap(0.5f, 0, 1, -1, 1), 0.0f);
  EXPECT_FLOAT_EQ(Remap(2.0f, 0.33f, 0.66f, 0, 1), 1.0f);
  EXPECT_FLOAT_EQ(Remap(-5.0f, 0.33f, 0.66f, 0.95f, 1.05f), 0.95f);
  // The input range has no width, so scaling would divide by zero; the lower output bound is
  // returned instead.
  EXPECT_FLOAT_EQ(Remap(3.0f, 2, 2, 10, 20), 10.0f);
}

TEST(GenerationActionsTest, BaseAndBlankAreEmptyEverywhere) {
  BaseGeneration base;
  BlankGeneration blank;
  for (int y : {-5, 0, 10}) {
    EXPECT_EQ(base.Generation(0, y, 0), -1);
    EXPECT_EQ(blank.Generation(3, y, -7), -1);
  }
}

TEST(GenerationActionsTest, GenerationExampleRulesByColumn) {
  // A column is (h, c, e, nA, nB); then the height asked and the block expected.
  struct Case {
    const char* what;
    TerrainColumn column;
    int y;
    int16_t id;
  };
  const TerrainColumn high{30, 0.2f, 0.2f, 0.5f, 0.0f};
  // Limits come in pairs. With the surface at 20, height 14 is still in the band and 13 is stone;
  // with it at 30, the column reaches 35 and stops before 36. Height 0 is bedrock even when it is
  // also the surface.
  const Case cases[] = {
      {"bedrock under high ground", {30, 0.6f, 0.5f, 0, 0}, 0, 4},
      {"bedrock under a surface at 0", {0, 0.6f, 0.5f, 0, 0}, 0, 4},
      {"low surface at 2 is stone-like, not grass", {2, 0.6f, 0.5f, 0, 0}, 2, 1},
      {"surface 13, e >= 0.1: sand", {13, 0.6f, 0.1f, 0, 0}, 13, 3},
      {"surface 13, e < 0.1: grass", {13, 0.6f, 0.05f, 0, 0}, 13, 0},
      {"surface 14: grass whatever e", {14, 0.6f, 0.9f, 0, 0}, 14, 0},
      {"band under the surface, c >= 0.5: dirt", {20, 0.5f, 0.5f, 0, 0}, 14, 2},
      {"band under the surface, c < 0.5: sand", {20, 0.4f, 0.5f, 0, 0}, 19, 3},
      {"below the band: stone", {20, 0.5f, 0.5f, 0, 0}, 13, 1},
      {"low ground has no band", {6, 0.9f, 0.5f, 0, 0}, 5, 1},
      {"below height 0: nothing", {30, 0.5f, 0.5f, 0, 0}, -1, -1},
      {"air", {10, 0.5f, 0.5f, 0, 0}, 11, -1},
      {"column on high ground", {30, 0.2f, 0.2f, 0.8f, 0}, 35, 5},
      {"column stops five above", {30, 0.2f, 0.2f, 0.8f, 0}, 36, -1},
      {"no column on ground at 15", {15, 0.2f, 0.2f, 0.8f, 1}, 16, -1},
      {"cluster centred seven above", {high.h, high.c, high.e, 0.5f, 0.9f}, 37, 6},
      {"cluster thins with distance", {high.h, high.c, high.e, 0.5f, 0.3f}, 40, -1},
      {"no cluster where nA is very high", {high.h, high.c, high.e, 0.95f, 0.9f}, 37, -1},
      {"no cluster on gentle ground", {30, 0.5f, 0.2f, 0.5f, 0.9f}, 37, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GenerationExample::FromColumn(c.column, c.y), c.id) << c.what;
  }
}

TEST(GenerationActionsTest, NoiseTerrainKeepsItsLayersOverARegion) {
  GenerationExample example;
  CaveGeneration cave;
  // Steps of three keep the scan short while covering negative and positive coordinates.
  for (int x = -40; x < 40; x += 3) {
    for (int z = -40; z < 40; z += 3) {
      const TerrainColumn col = ComputeTerrainColumn(x, z);
      ASSERT_GE(col.h, 0);
      ASSERT_LE(col.h, 65);
      // Runs from below the ground to ten above the highest surface allowed, so columns and
      // clusters on top are included.
      for (int y = -3; y <= 75; ++y) {
        const int16_t id = example.Generation(x, y, z);
        // The generator remembers columns, so a second call must give the same answer as the
        // first.
        EXPECT_EQ(id, example.Generation(x, y, z)) << "the same cell, the same block";
        EXPECT_EQ(id, GenerationExample::FromColumn(col, y)) << "remembered columns match";
        if (y == 0) {
          EXPECT_EQ(id, 4);
        }
        // Ground up to 15 carries neither columns (5) nor clusters (6), as in the hand-made cases.
        if (col.h <= 15) {
          EXPECT_NE(id, 5);
          EXPECT_NE(id, 6);
        }
        const int16_t mass = cave.Generation(x, y, z);
        // The cave generator fills from 0 up to and including the surface with one kind of block,
        // without bedrock or layers.
        EXPECT_EQ(mass, (y >= 0 && y <= col.h) ? 1 : -1) << x << "," << y << "," << z;
      }
    }
  }
}

}  // namespace
}  // namespace bw::test
