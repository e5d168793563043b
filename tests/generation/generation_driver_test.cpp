/*
 * Drives a generation driver through engine frames and checks which chunks exist afterwards.
 * `MakeDriver` puts the fields in place and then activates "WorldGen"; the first frame runs Start
 * and begins a pass, and later frames carry it on within the per-frame budget. `GetChunkGrid`
 * plans a pass as chunk origins sorted by distance from a point, so the tests can predict which
 * chunk appears in which frame. Later tests move the camera, leave out the action or swap it, to
 * show when a pass is dropped, never begun or not repeated.
 */
#include "generation/generation_driver.h"

#include <gtest/gtest.h>

#include "generation/cave_generation.h"
#include "tests/generation/generation_fixture.h"

namespace bw::test {
namespace {

// Counts the cells it was asked for; solid at height 0 only.
class FloorGeneration : public BaseGeneration {
 public:
  // Height 0 gives block 1 and other heights give -1, the empty cell, so a generated chunk at the
  // origin can be told from a blank one.
  int16_t Generation(int, int y, int) override { return y == 0 ? 1 : -1; }
};

class DriverTest : public GenerationTest {
 protected:
  GenerationDriver& MakeDriver(float distance, int perFrame, Vec3 cameraAt) {
    cameraObject.transform().SetPosition(cameraAt);
    // The action goes on before the driver and before activation, so Start has something to run; a
    // driver whose action comes later stays idle.
    worldGen.AddComponent<FloorGeneration>();
    auto& d = worldGen.AddComponent<VoxelGenerationCave>();
    d.camera = cameraObject.GetComponent<Camera>();
    d.generationDistance = distance;
    d.chunksPerFrame = perFrame;
    worldGen.SetActive(true);
    return d;
  }
};

TEST_F(DriverTest, ChunkGridTakesOnlyOriginsWithinReach) {
  GenerationDriver& d = MakeDriver(8, 1, {0.5f, 0, 0.5f});
  // From (0.5, 0, 0.5) the origin is about 0.7 away and the next nearest, (16, 0, 0), about 15.5,
  // so a reach of 8 leaves one chunk.
  EXPECT_EQ(d.GetChunkGrid({0.5f, 0, 0.5f}, 16), (std::vector<Vec3>{{0, 0, 0}}));
  // Six neighbours at the same distance come in ascending x, then y, then z.
  d.generationDistance = 16;
  const std::vector<Vec3> expected = {{0, 0, 0},  {-16, 0, 0}, {0, -16, 0}, {0, 0, -16},
                                      {0, 0, 16}, {0, 16, 0},  {16, 0, 0}};
  // The reach is inclusive: the six neighbours lie at exactly 16, while a diagonal such as (16,
  // 16, 0) is about 22.6 away and stays out.
  EXPECT_EQ(d.GetChunkGrid({0, 0, 0}, 16), expected);
  terrain.CreateChunk(Vec3(16, 0, 0));
  EXPECT_EQ(d.GetChunkGrid({0, 0, 0}, 16).size(), 6u) << "existing chunks are skipped";
}

TEST_F(DriverTest, OneChunkPerFrameNearestFirst) {
  GenerationDriver& d = MakeDriver(16, 1, {0, 0, 0});
  engine.Frame(0.02f);  // Start: the first step makes the nearest chunk at once
  EXPECT_EQ(terrain.chunks.size(), 1u);
  EXPECT_TRUE(terrain.ChunkExists(Vec3(0, 0, 0)));
  EXPECT_EQ(terrain.GetBlockID(3, 0, 5), 1);
  Frames(1);
  EXPECT_EQ(terrain.chunks.size(), 2u);
  EXPECT_TRUE(terrain.ChunkExists(Vec3(-16, 0, 0)));
  // Five chunks are left, so ten frames also show that the count stops at 7.
  Frames(10);
  EXPECT_EQ(terrain.chunks.size(), 7u);
  EXPECT_EQ(d.chunksGenerated(), 7);
}

TEST_F(DriverTest, ABudgetOfThreeCountsChunksSinceTheDriverWasMade) {
  MakeDriver(16, 3, {0, 0, 0});
  engine.Frame(0.02f);
  EXPECT_EQ(terrain.chunks.size(), 3u);
  Frames(1);
  EXPECT_EQ(terrain.chunks.size(), 6u);
  Frames(1);
  // Seven chunks at three a frame come as 3, 3 and 1.
  EXPECT_EQ(terrain.chunks.size(), 7u);
}

TEST_F(DriverTest, MovingTheCameraFarEnoughAbandonsThePass) {
  GenerationDriver& d = MakeDriver(16, 1, {0, 0, 0});
  d.updateDistance = 8;
  engine.Frame(0.02f);
  Frames(1);
  ASSERT_EQ(terrain.chunks.size(), 2u);
  // A small move changes nothing; a move of at least updateDistance starts over from there.
  cameraObject.transform().SetPosition({5, 0, 0});
  Frames(1);
  EXPECT_EQ(d.referencePoint(), Vec3(0, 0, 0));
  cameraObject.transform().SetPosition({160, 0, 0});
  Frames(2);  // the step sees the move, the routine gives up the old pass, then waits
  Frames(1);
  EXPECT_EQ(d.referencePoint(), Vec3(160, 0, 0));
  EXPECT_TRUE(terrain.ChunkExists(Vec3(160, 0, 0))) << "the new pass starts nearest the camera";
  // Three chunks stand before the long move. Had the old pass gone on at one a frame, the next
  // three frames would have brought the total to 6.
  EXPECT_LE(terrain.chunks.size(), 5u) << "the rest of the old pass was left";
}

TEST_F(DriverTest, BlankActionRegistersEmptyChunks) {
  cameraObject.transform().SetPosition({0, 0, 0});
  worldGen.AddComponent<BlankGeneration>();
  auto& d = worldGen.AddComponent<VoxelGenerationCave>();
  d.camera = cameraObject.GetComponent<Camera>();
  worldGen.SetActive(true);
  Frames(3);
  // Without this check the loop below would pass on an empty world.
  ASSERT_FALSE(terrain.chunks.empty());
  for (const auto& [key, chunk] : terrain.chunks) EXPECT_EQ(chunk->count(), 0);
}

TEST_F(DriverTest, ADriverWithoutAnActionStaysIdle) {
  cameraObject.transform().SetPosition({0, 0, 0});
  auto& d = worldGen.AddComponent<VoxelGenerationCave>();
  worldGen.SetActive(true);
  Frames(2);
  worldGen.AddComponent<CaveGeneration>();
  Frames(3);
  EXPECT_TRUE(d.hasAction()) << "it binds the action it later finds";
  EXPECT_TRUE(terrain.chunks.empty()) << "but the routine only starts in Start";
}

TEST_F(DriverTest, SetGenerationActionClearsTheWorld) {
  // A budget of 7 finishes the whole pass in the first frame, so no unfinished pass can refill the
  // world after the swap.
  GenerationDriver& d = MakeDriver(16, 7, {0, 0, 0});
  engine.Frame(0.02f);
  ASSERT_EQ(terrain.chunks.size(), 7u);
  d.SetGenerationAction([](int, int, int) -> int16_t { return 2; });
  EXPECT_TRUE(terrain.chunks.empty());
  Frames(3);
  EXPECT_TRUE(terrain.chunks.empty()) << "the pass for this point is already done";
}

TEST(DriverStaticsTest, StepAndChunkRound) {
  EXPECT_EQ(GenerationDriver::Step(2, 2), 1);
  EXPECT_EQ(GenerationDriver::Step(1, 2), 0);
  // Rounding goes down to a multiple of 16, not towards zero: -1 / 16 floors to -1, giving -16,
  // and 31.9 / 16 floors to 1, giving 16.
  EXPECT_EQ(GenerationDriver::ChunkRound(-1, 16), -16);
  EXPECT_EQ(GenerationDriver::ChunkRound(31.9f, 16), 16);
}

}  // namespace
}  // namespace bw::test
