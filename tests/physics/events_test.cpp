/*
 * Checks which events colliders hear from a physics step and how rigid bodies move under it. The
 * tests build a small scene through the PhysicsTest fixture, place or push objects, run fixed
 * steps of 0.02 s and compare the outcome with numbers that can be worked out by hand. EventLog
 * components on several objects write into one vector owned by the test, so the order of events
 * across objects can be checked too. One test makes its own engine, because the fixture creates
 * its physics world before a test body runs.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/physics/physics_fixture.h"

namespace bw::test {
namespace {

// Writes "<event> <other object>" for every physics event its object hears of.
class EventLog : public Component {
 public:
  explicit EventLog(std::vector<std::string>* log) : log_(log) {}
  void OnTriggerEnter(Collider& other) override { Add("enter", other.gameObject()); }
  void OnTriggerStay(Collider& other) override { Add("stay", other.gameObject()); }
  void OnTriggerExit(Collider& other) override { Add("exit", other.gameObject()); }
  void OnCollisionEnter(const Collision& c) override {
    Add("collision", *c.gameObject);
    // Copied, so that a test can look at the contact after the step that reported it; a later
    // collision overwrites it.
    last = c;
  }
  Collision last;

 private:
  void Add(const char* what, const GameObject& other) {
    log_->push_back(gameObject().name + " " + what + " " + other.name);
  }
  // Borrowed from the test: the vector must outlive each step that can report an event.
  std::vector<std::string>* log_;
};

using EventTest = PhysicsTest;

TEST_F(EventTest, TriggerHearsEnterStayAndExitOncePerCrossing) {
  std::vector<std::string> log;
  BoxCollider& sensor = AddBox("Sensor", {0, 0, 0}, {1, 1, 1});
  sensor.isTrigger = true;
  sensor.gameObject().AddComponent<EventLog>(&log);
  // Moved by its transform only: the world follows it before each step.
  BoxCollider& crate = AddBox("Crate", {-3, 0, 0}, {1, 1, 1});
  crate.gameObject().AddComponent<EventLog>(&log);

  // Puts the crate at eleven places 0.6 apart, with one step at each. Unit boxes overlap while the
  // centres are less than 1 apart, so from -3 to 3 the enter comes at -0.6, the stays at 0 and
  // 0.6, and the exit at 1.2.
  auto crossing = [&](float from, float to) {
    for (int i = 0; i <= 10; ++i) {
      crate.transform().SetPosition({from + (to - from) * static_cast<float>(i) / 10.0f, 0, 0});
      Steps(1);
    }
  };
  crossing(-3, 3);
  // The crate is inside at x = -0.6, 0 and 0.6.
  const std::vector<std::string> once = {
      "Sensor enter Crate", "Crate enter Sensor", "Sensor stay Crate", "Crate stay Sensor",
      "Sensor stay Crate",  "Crate stay Sensor",  "Sensor exit Crate", "Crate exit Sensor"};
  EXPECT_EQ(log, once);

  log.clear();
  crossing(3, -3);
  EXPECT_EQ(log, once) << "a second crossing is a second enter and exit";

  // Standing inside: stay every step; leaving play ends the pair without a word.
  log.clear();
  crate.transform().SetPosition({0.2f, 0, 0});
  Steps(3);
  // One step of enter and two of stay, each heard by both objects: 2 + 2 + 2 lines.
  EXPECT_EQ(log.size(), 6u);
  crate.SetEnabled(false);
  log.clear();
  Steps(2);
  EXPECT_TRUE(log.empty());
  crate.SetEnabled(true);
  Steps(1);
  // The pair was forgotten while the crate was disabled, so it starts again with an enter, not a
  // stay.
  EXPECT_EQ(log, (std::vector<std::string>{"Sensor enter Crate", "Crate enter Sensor"}));
}

TEST_F(EventTest, ACharacterWalkingThroughAPickupSetsItOff) {
  std::vector<std::string> log;
  BoxCollider& pickup = AddBox("Pickup", {3, 1, 0}, {0.5f, 0.5f, 0.5f});
  pickup.isTrigger = true;
  pickup.gameObject().AddComponent<EventLog>(&log);
  GameObject& player = scene.CreateGameObject("Player");
  player.transform().SetPosition({0, 1, 0});
  CharacterController& controller = player.AddComponent<CharacterController>();
  // Sixty moves of 0.1 end at x = 6, well past the pickup, which spans 2.75 to 3.25.
  for (int i = 0; i < 60; ++i) {
    EXPECT_EQ(controller.Move({0.1f, 0, 0}) & kCollidedSides, 0u) << "a trigger does not stop it";
    Steps(1);
  }
  EXPECT_NEAR(player.transform().position().x, 6.0f, 1e-3f);
  // At least an enter, a stay and an exit. The player carries no log, so every line is the
  // pickup's.
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log.front(), "Pickup enter Player");
  EXPECT_EQ(log.back(), "Pickup exit Player");
  EXPECT_EQ(std::count(log.begin(), log.end(), "Pickup enter Player"), 1);
}

TEST_F(EventTest, TriggersIgnoreTheirOwnObjectAndEachOther) {
  std::vector<std::string> log;
  BoxCollider& sensor = AddBox("Sensor", {0, 0, 0}, {1, 1, 1});
  sensor.isTrigger = true;
  sensor.gameObject().AddComponent<EventLog>(&log);
  sensor.gameObject().AddComponent<SphereCollider>().radius = 0.1f;
  // The centres are 0.8 apart, so the two unit triggers overlap by 0.2 and silence is not due to
  // distance.
  BoxCollider& other = AddBox("OtherSensor", {0.8f, 0, 0}, {1, 1, 1});
  other.isTrigger = true;
  Steps(2);
  EXPECT_TRUE(log.empty());
}

TEST_F(EventTest, ARigidBodyFallsLandsAndHearsTheCollisionOnce) {
  std::vector<std::string> log;
  BoxCollider& floor = AddBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
  floor.gameObject().AddComponent<EventLog>(&log);
  GameObject& ball = scene.CreateGameObject("Ball");
  ball.transform().SetPosition({0, 2, 0});
  ball.AddComponent<SphereCollider>().radius = 0.5f;
  Rigidbody& body = ball.AddComponent<Rigidbody>();
  EventLog& ballLog = ball.AddComponent<EventLog>(&log);

  Steps(10);
  // Ten steps are 0.2 s, in which free fall covers about 0.196; the 0.05 allows for the solver's
  // way of integrating.
  EXPECT_LT(ball.transform().position().y, 2 - 0.5f * 9.81f * 0.2f * 0.2f + 0.05f);
  EXPECT_LT(body.velocity.y, -1.5f) << "the body's velocity is read back";
  Steps(100);
  // The floor's top is at y = 0, so the ball comes to rest one radius above it.
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(ballLog.last.collider, &floor);
  EXPECT_GT(ballLog.last.normal.y, 0.99f) << "the normal points towards the one told";
  EXPECT_LT(ballLog.last.relativeVelocity.y, -1.0f);
  // Sorted because the test does not fix which of the two objects is told first.
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"Ball collision Floor", "Floor collision Ball"}));

  // A velocity set by game code is taken up; a kinematic body goes where it is put.
  body.velocity = {0, 5, 0};
  Steps(1);
  // One step at 5 units a second lifts the ball by almost 0.1 from its rest at 0.5.
  EXPECT_GT(ball.transform().position().y, 0.55f);
  body.isKinematic = true;
  ball.transform().SetPosition({0, 3, 0});
  // Left to gravity, the ball would drop about 0.78 in these 0.4 s.
  Steps(20);
  EXPECT_NEAR(ball.transform().position().y, 3.0f, 1e-4f);
}

TEST_F(EventTest, AKinematicLiftCarriesWhatRestsOnIt) {
  BoxCollider& lift = AddBox("Lift", {0, -0.5f, 0}, {4, 1, 4});
  lift.gameObject().AddComponent<Rigidbody>().isKinematic = true;
  GameObject& crate = scene.CreateGameObject("Crate");
  crate.transform().SetPosition({0, 0.5f, 0});
  crate.AddComponent<BoxCollider>();
  crate.AddComponent<Rigidbody>();
  Steps(20);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
  for (int i = 1; i <= 50; ++i) {
    // Rises 0.04 a step, 2 units in all, so the crate should go from 0.5 to 2.5.
    lift.transform().SetPosition({0, -0.5f + 0.04f * static_cast<float>(i), 0});
    Steps(1);
  }
  EXPECT_NEAR(crate.transform().position().y, 2.5f, 0.1f);
}

TEST(LateWorldTest, AWorldMadeLateTakesUpTheRigidBodiesAlreadyThere) {
  Engine engine;
  Scene& scene = engine.CreateScene("late");
  GameObject& ball = scene.CreateGameObject("Ball");
  ball.AddComponent<SphereCollider>();
  ball.AddComponent<Rigidbody>();
  // Called for its effect: the world is made here, after the body, and has to find it.
  Physics::WorldOf(scene);
  for (int i = 0; i < 10; ++i) engine.Frame(0.02f);
  EXPECT_LT(ball.transform().position().y, -0.1f);
}

TEST_F(EventTest, ForcesAndGravityMoveABody) {
  GameObject& box = scene.CreateGameObject("Box");
  box.AddComponent<BoxCollider>();
  Rigidbody& body = box.AddComponent<Rigidbody>();
  body.useGravity = false;
  body.mass = 2;
  body.AddForce({0, 0, 10}, ForceMode::Impulse);
  Steps(50);  // one second
  // An impulse of 10 on a mass of 2 gives 5 units a second, held for one second without gravity.
  EXPECT_NEAR(box.transform().position().z, 5.0f, 0.15f);
  EXPECT_NEAR(box.transform().position().y, 0.0f, 1e-4f);
  EXPECT_EQ(body.pendingImpulse(), Vec3(0.0f)) << "applied once";
}

}  // namespace
}  // namespace bw::test
