/*
 * Steps an engine through short, exact frames and checks how health, hunger and the automatic
 * refill act on one another. The refill spends hunger to restore health, and once hunger is at
 * zero health drains instead. A test sets starting values, runs to a moment in game time and
 * compares the numbers just before and just after a change is due. Times are counted from the
 * start of the engine, so successive RunUntil calls must use growing values; a time already
 * reached runs no frame.
 */
#include "frameworks/character/hunger.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "frameworks/character/character.h"
#include "frameworks/character/health.h"
#include "frameworks/character/health_auto_refill.h"
#include "frameworks/character/progress_bar.h"

namespace bw::test {
namespace {

class HungerTest : public ::testing::Test {
 protected:
  HungerTest() {
    player.tag = "Player";
    player.AddComponent<Character>().characterType = Character::CharacterType::Player;
    // Health starts below its maximum so that the refill has work to do. Tests that need hunger
    // left alone by the refill first raise health to the maximum.
    health.maximum = 20;
    health.current = 15;
    health.destroyOnDeath = false;
    hunger.maximum = 30;
    hunger.current = 30;
  }
  // Frames of 1/8 s, exact in binary, until `seconds` of game time have passed since the start.
  void RunUntil(double seconds) {
    while (engine.time().timeAsDouble() < seconds) engine.Frame(0.125f);
  }

  // Declaration order matters: the scene needs the engine, the player needs the scene and the
  // components need the player. The constructor body runs after all of these are bound.
  Engine engine;
  Scene& scene = engine.CreateScene("test");
  GameObject& player = scene.CreateGameObject("Player");
  Health& health = player.AddComponent<Health>();
  Hunger& hunger = player.AddComponent<Hunger>();
  HealthAutoRefill& refill = player.AddComponent<HealthAutoRefill>();
};

TEST_F(HungerTest, FullHealthCostsNoHunger) {
  health.current = health.maximum;
  RunUntil(10);
  EXPECT_EQ(hunger.current, 30);
  EXPECT_EQ(health.current, 20);
}

TEST_F(HungerTest, EachLinearRefillCostsThreeHunger) {
  RunUntil(3.0);
  // 1 health per second: a refill each time the pending health passes 1 (at 1.125 s, 2.125 s).
  EXPECT_EQ(health.current, 17);
  // Two refills at three hunger apiece: 30 - 6 = 24.
  EXPECT_EQ(hunger.current, 24);
}

// One refill costs three, so 2 hunger would become -1 and is held at 0. Starvation then takes 3
// health at 2.125, 4.25 and 6.375 s, the first frame past each interval: 16, 13, 10, 7. The checks
// one frame earlier pin down that timing.
TEST_F(HungerTest, HungerClampsAtZeroStopsRefillAndStarvationFollowsEveryBurstInterval) {
  hunger.current = 2;
  RunUntil(1.125);
  EXPECT_EQ(health.current, 16) << "one refill";
  EXPECT_EQ(hunger.current, 0) << "clamped, not -1";
  RunUntil(2.0);
  EXPECT_EQ(health.current, 16) << "no refill without hunger, no starvation before the interval";
  RunUntil(2.125);
  EXPECT_EQ(health.current, 13);
  RunUntil(4.125);
  EXPECT_EQ(health.current, 13);
  RunUntil(4.25);
  EXPECT_EQ(health.current, 10);
  RunUntil(6.375);
  EXPECT_EQ(health.current, 7);

  refill.FillHunger();
  EXPECT_EQ(hunger.current, 20);
  RunUntil(8.125);
  EXPECT_EQ(health.current, 7) << "the last starvation hit still cools down the refill";
  RunUntil(8.25);
  EXPECT_EQ(health.current, 8) << "refill resumes once hunger is back";
  EXPECT_EQ(hunger.current, 17);
}

// A burst costs the same three hunger as a linear refill although it gives two health: 15 to 17
// for 30 to 27.
TEST_F(HungerTest, BurstRefillGivesABurstPerIntervalAndCostsHunger) {
  refill.refillMode = HealthAutoRefill::RefillModes::Bursts;
  refill.healthPerBurst = 2;
  RunUntil(2.125);
  EXPECT_EQ(health.current, 17);
  EXPECT_EQ(hunger.current, 27);
  RunUntil(4.125);
  EXPECT_EQ(health.current, 17);
  RunUntil(4.25);
  EXPECT_EQ(health.current, 19);
}

TEST_F(HungerTest, RefillWaitsForTheCooldownAfterAHit) {
  RunUntil(0.5);
  health.Damage(1, nullptr, 0, 0, Vec3(0.0f));
  RunUntil(1.375);
  EXPECT_EQ(health.current, 14);
  RunUntil(2.0);
  EXPECT_EQ(health.current, 15) << "pending health kept through the cool-down";
  // A single refill has happened by now: 14 back to 15, for three hunger.
  EXPECT_EQ(hunger.current, 27);
}

TEST_F(HungerTest, EatingAddsTwentyUpToTheMaximum) {
  hunger.current = 5;
  refill.FillHunger();
  EXPECT_EQ(hunger.current, 25);
  // 25 + 20 would be 45, so the maximum of 30 cuts it short.
  refill.FillHunger();
  EXPECT_EQ(hunger.current, 30);
}

TEST_F(HungerTest, TheSlowTickTakesOneHungerPerBurstInterval) {
  health.current = health.maximum;
  RunUntil(2.125);
  // The argument is not the amount lost: passing 50 takes one hunger.
  refill.LoseHunger(50);
  EXPECT_EQ(hunger.current, 29);
  refill.LoseHunger(50);
  EXPECT_EQ(hunger.current, 29) << "not twice within one interval";
  hunger.invulnerable = true;
  // The same 2.125 s have passed as before the first tick, so it is the invulnerable flag, not the
  // interval, that keeps hunger at 29.
  RunUntil(4.25);
  refill.LoseHunger(50);
  EXPECT_EQ(hunger.current, 29);
}

TEST_F(HungerTest, HungerRunningOutNeverKills) {
  hunger.Damage(100, nullptr, 0, 0, Vec3(0.0f));
  EXPECT_EQ(hunger.current, 0);
  EXPECT_TRUE(player.activeSelf());
  EXPECT_FALSE(health.IsDead());
}

TEST_F(HungerTest, WithoutHungerThereIsNoRefill) {
  GameObject& other = scene.CreateGameObject("Other");
  Health& plain = other.AddComponent<Health>();
  plain.current = 5;
  HealthAutoRefill& noHunger = other.AddComponent<HealthAutoRefill>();
  // This object has a refill but no Hunger, so time passing and both hunger calls must leave it
  // unchanged.
  RunUntil(5);
  noHunger.FillHunger();
  noHunger.LoseHungerr();
  EXPECT_EQ(plain.current, 5);
}

TEST_F(HungerTest, TheHudShowsThePlayersHungerAndHealth) {
  GameObject& hud = scene.CreateGameObject("HUD");
  HudManager& manager = hud.AddComponent<HudManager>();
  ProgressBar& hungerBar = scene.CreateGameObject("HungerBar").AddComponent<ProgressBar>();
  ProgressBar& healthBar = scene.CreateGameObject("HealthBar").AddComponent<ProgressBar>();
  ProgressBar& otherBar = scene.CreateGameObject("HealthBar2").AddComponent<ProgressBar>();
  otherBar.playerID = "Player2";
  manager.HungerBar = hungerBar;
  manager.healthBars = {healthBar, otherBar};
  // No frame runs in this test, so the bars must be updated by the calls that change the values.
  // This call takes three hunger, giving 27 of 30; the hit below leaves 10 of 20 health. The bar
  // for Player2 matches nobody here and stays full.
  refill.LoseHungerr();
  EXPECT_FLOAT_EQ(hungerBar.fraction(), 27.0f / 30.0f);
  health.Damage(5, nullptr, 0, 0, Vec3(0.0f));
  EXPECT_FLOAT_EQ(healthBar.fraction(), 0.5f);
  EXPECT_FLOAT_EQ(otherBar.fraction(), 1.0f);
}

}  // namespace
}  // namespace bw::test
