/*
 * Runs the random events that go with filling a chunk in the open world: creatures, coal runs,
 * trophy pillars and the harm done by falling. A test searches for a seed whose first draws select
 * the event it wants, and `OneChunk` reseeds the engine and fills one distant chunk with it. The
 * first draw, r1, picks zombies at 10 to 12, sheep at 13, chickens at 14 and a coal run at 15 to
 * 17; the second, r2, allows a pillar up to 7. The outcome is read from the names of cloned
 * objects, the terrain's blocks and the player's health.
 */
#include "generation/voxel_generation.h"

#include <gtest/gtest.h>

#include "frameworks/character/health.h"
#include "play/day_and_night_control.h"
#include "tests/generation/generation_fixture.h"

namespace bw::test {
namespace {

// The open-world driver with a player, the creature templates and the day-night cycle. The
// events are run by filling one chunk by hand, after seeding the draws.
class WorldEventsTest : public GenerationTest {
 protected:
  // The player, the clock and the creature templates must be in the scene before the first frame,
  // because Start looks for them. The blank action fills chunks with nothing, so blocks found
  // later come from an event or from the test itself.
  WorldEventsTest() {
    player.tag = "Player";
    player.transform().SetPosition({0, 20, 0});
    health = &player.AddComponent<Health>();
    health->maximum = health->initial = health->current = 10;
    cycle = &scene.CreateGameObject("Day and Night Controller").AddComponent<DayAndNightControl>();
    for (const char* name : {"RealZombies2 (6)", "Sheep (12)", "Chicken (20)"}) {
      scene.CreateGameObject(name);
    }
    worldGen.AddComponent<BlankGeneration>();
    driver = &worldGen.AddComponent<VoxelGeneration>();
    worldGen.SetActive(true);
    engine.Frame(0.02f);  // Start finds the player and the templates
  }

  // Fills one chunk far from everything, with the draws of `seed`.
  void OneChunk(uint64_t seed) {
    // Reseeding comes directly before the call, since a draw in between would shift the sequence
    // the seed was chosen for.
    engine.random() = Random(seed);
    // The counter moves x on by one chunk a call, 1000 and then 1016, so no chunk is filled twice.
    driver->GenerateChunk(Vec3(1000.0f + 16.0f * chunksMade++, 0, 1000), 16);
  }

  int Copies(std::string_view name) const {
    int n = 0;
    // The suffix keeps the template itself out of the count.
    for (GameObject* o : scene.AllObjects()) n += o->name == std::string(name) + "(Clone)";
    return n;
  }

  GameObject& player = scene.CreateGameObject("Player");
  Health* health = nullptr;
  DayAndNightControl* cycle = nullptr;
  VoxelGeneration* driver = nullptr;
  int chunksMade = 0;
};

// Draws that select no event: r1 outside 10 to 17 and r2 above 7.
bool Quiet(int r1, int r2) { return (r1 < 10 || r1 > 17) && r2 > 7; }

TEST_F(WorldEventsTest, ZombiesComeOnlyBeforePointFour) {
  // One seed serves both halves, so the time of day is the only thing that changes the outcome; r2
  // above 7 keeps a pillar out.
  const uint64_t seed = SeedFor([](int r1, int r2) { return r1 >= 10 && r1 <= 12 && r2 > 7; });
  cycle->currentTime = 0.5f;
  OneChunk(seed);
  EXPECT_EQ(Copies("RealZombies2 (6)"), 0);
  cycle->currentTime = 0.3f;
  OneChunk(seed);
  EXPECT_EQ(Copies("RealZombies2 (6)"), 1);
  EXPECT_TRUE(log.Contains("Zo Tried"));
  EXPECT_TRUE(log.Contains("Zo Worked"));
  for (GameObject* o : scene.AllObjects()) {
    if (o->name == "RealZombies2 (6)(Clone)") {
      // Ten above the player at (0, 20, 0) and twenty along z.
      EXPECT_EQ(o->transform().position(), Vec3(0, 30, 20));
      EXPECT_TRUE(o->activeInHierarchy());
    }
  }
}

TEST_F(WorldEventsTest, SheepComeInPairsAndChickensInFours) {
  OneChunk(SeedFor([](int r1, int r2) { return r1 == 13 && r2 > 7; }));
  EXPECT_EQ(Copies("Sheep (12)"), 2);
  OneChunk(SeedFor([](int r1, int r2) { return r1 == 14 && r2 > 7; }));
  EXPECT_EQ(Copies("Chicken (20)"), 4);
  for (GameObject* o : scene.AllObjects()) {
    if (o->name != "Sheep (12)(Clone)" && o->name != "Chicken (20)(Clone)") continue;
    const Vec3 p = o->transform().position();
    // The player stands at x = z = 0, so these bounds are also the offsets from the player, both
    // ends included.
    EXPECT_GE(p.x, 15);
    EXPECT_LE(p.x, 24);
    EXPECT_GE(p.z, 15);
    EXPECT_LE(p.z, 24);
    EXPECT_EQ(p.y, o->name[0] == 'S' ? 30 : 20);
  }
}

TEST_F(WorldEventsTest, ABlockRunLaysCoalNearThePlayer) {
  // A seed for a run whose first bound (drawn after r1, r2, a and b) is `wanted`-ish.
  auto runSeed = [](bool empty) {
    for (uint64_t seed = 1;; ++seed) {
      // Repeats the driver's draws in their order: r1, r2, two discarded ones, then the bound. If
      // the driver's order or ranges change, this search must change too, or it will settle on
      // seeds for something else. Bounds of 1 and 2 satisfy neither case and are passed over, so a
      // run that is asked for has at least 3.
      Random r(seed);
      const int r1 = r.Range(1, 499), r2 = r.Range(1, 4999);
      r.Range(5, 7);
      r.Range(5, 7);
      const int bound = r.Range(0, 14);
      if (r1 >= 15 && r1 <= 17 && r2 > 7 && (bound == 0) == empty && (empty || bound >= 3)) {
        return seed;
      }
    }
  };
  auto coalAt17 = [&] {
    int coal = 0;
    for (int x = 0; x < 60; ++x) {
      // Height 17 is the player's 20 less three, and 8 is the coal block; each matching cell adds
      // one.
      for (int z = 0; z < 60; ++z) coal += terrain.GetBlockID(x, 17, z) == 8;
    }
    return coal;
  };
  OneChunk(runSeed(true));
  EXPECT_EQ(coalAt17(), 0) << "a first bound of 0 makes no run";
  OneChunk(runSeed(false));
  EXPECT_GE(coalAt17(), 2) << "a run lays cells three below the player, two a step";
}

TEST_F(WorldEventsTest, APillarStandsOnGroundWithATrophyOnTop) {
  // Made after Start has run, unlike the creature templates, and the pillar must still find it.
  scene.CreateGameObject("Silver Trophy 1");
  terrain.Fill(Vec3(-5, 17, -5), Vec3(20, 19, 20), 1);  // ground under the player at y 18
  OneChunk(SeedFor([](int r1, int r2) { return (r1 < 10 || r1 > 17) && r2 <= 7; }));
  EXPECT_EQ(Copies("Silver Trophy 1"), 1);
  GameObject* trophy = nullptr;
  for (GameObject* o : scene.AllObjects()) {
    if (o->name == "Silver Trophy 1(Clone)") trophy = o;
  }
  ASSERT_NE(trophy, nullptr);
  EXPECT_EQ(trophy->transform().position().y, 35);
  // The level below the top is a plus of twelve bedrock cells around the trophy's column.
  const Vec3 t = trophy->transform().position();
  int bedrock = 0;
  // The 7 by 7 window is wider than the plus, so a stray bedrock cell near its edge would raise
  // the count above twelve.
  for (int dx = -3; dx <= 3; ++dx) {
    for (int dz = -3; dz <= 3; ++dz) {
      bedrock += terrain.GetBlockID(Vec3(t.x + dx, 34, t.z + dz)) == 4;
    }
  }
  EXPECT_EQ(bedrock, 12);
  EXPECT_EQ(terrain.GetBlockID(Vec3(t.x, 35, t.z)), -1) << "the top level is hollow";
}

TEST_F(WorldEventsTest, NoPillarWithoutGroundUnderIt) {
  // With the trophy present and the same draws as above, the absent ground is the only difference.
  scene.CreateGameObject("Silver Trophy 1");
  OneChunk(SeedFor([](int r1, int r2) { return (r1 < 10 || r1 > 17) && r2 <= 7; }));
  EXPECT_EQ(Copies("Silver Trophy 1"), 0);
}

TEST_F(WorldEventsTest, FallingFarBelowTheWorldHurtsPerChunk) {
  const uint64_t quiet = SeedFor(Quiet);
  OneChunk(quiet);
  EXPECT_EQ(health->current, 10);
  player.transform().SetPosition({0, -31, 0});
  // Two chunks filled at y = -31 take one point each, from 10 to 8, while the chunk filled at y =
  // 20 took none.
  OneChunk(quiet);
  OneChunk(quiet);
  EXPECT_EQ(health->current, 8);
}

TEST_F(WorldEventsTest, StartSetsTheOpenWorldBudget) {
  // The constructor's frame has already run Start, which sets these values itself.
  EXPECT_EQ(driver->generationDistance, 128);
  EXPECT_EQ(driver->chunksPerFrame, 1);
}

}  // namespace
}  // namespace bw::test
