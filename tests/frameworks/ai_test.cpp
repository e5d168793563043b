/*
 * Runs AI brains in a small scene without a physics world and checks how states, decisions and
 * actions drive a creature from frame to frame. A brain's table lists states, each with actions to
 * perform and transitions that pair a decision with a state for true and a state for false. The
 * tests move the player or let time pass, then look at the brain's state and its effects on health
 * and position. The last test leaves brains aside and checks which room holds the player.
 */
#include "frameworks/character/ai_brain.h"

#include <gtest/gtest.h>

#include "engine/core/components/physics.h"
#include "engine/core/engine.h"
#include "frameworks/character/ai_actions.h"
#include "frameworks/character/ai_decisions.h"
#include "frameworks/character/character.h"
#include "frameworks/character/character_controller_3d.h"
#include "frameworks/character/character_movement.h"
#include "frameworks/character/health.h"
#include "frameworks/character/level_manager.h"
#include "frameworks/character/room.h"

namespace bw::test {
namespace {

// Counts what the brain asks of it.
class CountingAction : public AIAction {
 public:
  void PerformAction() override { ++performed; }
  void OnEnterState() override { ++entered; }
  int performed = 0;
  int entered = 0;
};

class AITest : public ::testing::Test {
 protected:
  AITest() {
    player.tag = "Player";
    player.AddComponent<Character>().characterType = Character::CharacterType::Player;
    // Keeps the player in the scene even if bites bring its health to zero, so the references held
    // by the tests stay valid.
    playerHealth.destroyOnDeath = false;
  }

  // A creature that walks on flat ground: gravity is off, as there is no physics world here.
  GameObject& MakeZombie(Vec3 at) {
    GameObject& zombie = scene.CreateGameObject("Zombie");
    zombie.tag = "Enemy";
    zombie.transform().SetPosition(at);
    zombie.AddComponent<Character>();
    zombie.AddComponent<CharacterMovement>().movementSpeed = 3.0f;
    zombie.AddComponent<CharacterController>();
    zombie.AddComponent<CharacterController3D>().gravityActive = false;
    return zombie;
  }

  Engine engine;
  Scene& scene = engine.CreateScene("test");
  GameObject& player = scene.CreateGameObject("Player");
  Health& playerHealth = player.AddComponent<Health>();
};

TEST_F(AITest, ADecisionSwitchesTheBrainsState) {
  GameObject& creature = MakeZombie({0, 0, 0});
  auto& idle = creature.AddComponent<CountingAction>();
  auto& alert = creature.AddComponent<CountingAction>();
  auto& near = creature.AddComponent<AIDecisionDistanceToTarget>();
  near.distance = 3.0f;
  AIBrain& brain = creature.AddComponent<AIBrain>();
  // An empty state name means stay. Within 3 units Idle goes to Alert, and beyond that Alert goes
  // back to Idle.
  brain.states = {{"Idle", {idle}, {{near, "Alert", ""}}},
                  {"Alert", {alert}, {{near, "", "Idle"}}}};
  // The distance decision needs a target, and nothing in this brain's table looks for one.
  brain.SetTarget(&player);
  player.transform().SetPosition({10, 0, 0});

  engine.Frame(0.02f);
  EXPECT_EQ(brain.CurrentState()->stateName, "Idle");
  EXPECT_EQ(idle.performed, 1);
  player.transform().SetPosition({2, 0, 0});
  // The distance is now 2, so the state changes in this frame, but the actions of Alert first run
  // in the next one. That is why performed is 1 after a further frame.
  engine.Frame(0.02f);
  EXPECT_EQ(brain.CurrentState()->stateName, "Alert");
  engine.Frame(0.02f);
  EXPECT_EQ(alert.performed, 1);
  EXPECT_EQ(alert.entered, 1);
  player.transform().SetPosition({5, 0, 0});
  engine.Frame(0.02f);
  EXPECT_EQ(brain.CurrentState()->stateName, "Idle");
  // Once when the brain started and once on coming back from Alert.
  EXPECT_EQ(idle.entered, 2);
}

TEST_F(AITest, AZombieChasesAndDamagesThePlayer) {
  // sqrt(6² + 8²) = 10 units from the zombie, inside its detection radius of 20.
  player.transform().SetPosition({6, 0, 8});
  GameObject& zombie = MakeZombie({0, 0, 0});
  auto& chase = zombie.AddComponent<AIActionMoveTowardsTarget3D>();
  auto& bite = zombie.AddComponent<AIActionDamageTarget>();
  auto& sees = zombie.AddComponent<AIDecisionDetectTargetRadius3D>();
  sees.radius = 20.0f;
  auto& close = zombie.AddComponent<AIDecisionDistanceToTarget>();
  close.distance = 1.2f;
  auto& away = zombie.AddComponent<AIDecisionDistanceToTarget>();
  away.comparison = AIDecisionDistanceToTarget::Comparison::Greater;
  // Attacking begins at 1.2 but is given up only beyond 2. The gap keeps the zombie from
  // flickering between the two states at the edge of its reach.
  away.distance = 2.0f;
  AIBrain& brain = zombie.AddComponent<AIBrain>();
  brain.states = {{"Idle", {}, {{sees, "Chase", ""}}},
                  {"Chase", {chase}, {{close, "Attack", ""}}},
                  {"Attack", {bite}, {{away, "Chase", ""}}}};

  // Stops at the first bite. Closing the gap of nearly 9 units at speed 3 takes about 3 s, and the
  // cap of 300 frames allows 15 s, so a zombie that never bites fails the test instead of hanging
  // it.
  for (int i = 0; i < 300 && playerHealth.current == playerHealth.maximum; ++i) engine.Frame(0.05f);
  // The test sets no target itself, so it must have come from the detection decision.
  EXPECT_EQ(brain.Target(), &player);
  EXPECT_EQ(brain.CurrentState()->stateName, "Attack");
  EXPECT_LT(playerHealth.current, playerHealth.maximum);
  EXPECT_LT(glm::length(zombie.transform().position() - player.transform().position()), 1.5f);
  const int afterFirstBite = playerHealth.current;
  for (int i = 0; i < 60; ++i) engine.Frame(0.05f);
  EXPECT_LT(playerHealth.current, afterFirstBite) << "it keeps biting";
}

TEST_F(AITest, AWanderingCreatureMoves) {
  GameObject& sheep = MakeZombie({0, 0, 0});
  auto& wander = sheep.AddComponent<AIActionWander>();
  AIBrain& brain = sheep.AddComponent<AIBrain>();
  brain.states = {{"Wander", {wander}, {}}};
  for (int i = 0; i < 20; ++i) engine.Frame(0.05f);
  const Vec3 at = sheep.transform().position();
  // Only the distance over the ground is checked, as the test does not fix the direction of
  // wandering.
  EXPECT_GT(glm::length(Vec2(at.x, at.z)), 0.1f);
  EXPECT_FLOAT_EQ(at.y, 0.0f);
}

TEST_F(AITest, RoomsKnowWhetherThePlayerIsInside) {
  scene.CreateGameObject("Level").AddComponent<LevelManager>();
  GameObject& hall = scene.CreateGameObject("Hall");
  Room& room = hall.AddComponent<Room>();
  // The box spans x and y around the hall: x from 8 to 12, y from -2 to 2. Depth is ignored, so
  // the player at z = 7 still counts as inside, while x = 13 is out.
  room.boxSize = {4, 4};
  hall.transform().SetPosition({10, 0, 0});
  player.transform().SetPosition({0, 0, 0});
  engine.Frame(0.02f);
  EXPECT_EQ(LevelManager::Instance(scene)->Players().size(), 1u);
  EXPECT_FALSE(room.currentRoom);
  player.transform().SetPosition({11, 1.5f, 7});
  engine.Frame(0.02f);
  EXPECT_TRUE(room.currentRoom);
  EXPECT_EQ(Room::RoomsContaining(scene, {9, -1, 0}), std::vector<Room*>{&room});
  EXPECT_TRUE(Room::RoomsContaining(scene, {13, 0, 0}).empty());
}

}  // namespace
}  // namespace bw::test
