/*
 * Checks how input becomes movement, and how gravity, jumping and ground contact work together.
 * CharacterMovement turns input into a movement vector, and the controller carries it out when a
 * frame runs. The plain controller meets no ground here, so a subclass that stops at height zero
 * stands in for the physics world where a landing is needed.
 */
#include "frameworks/character/character_movement.h"

#include <gtest/gtest.h>

#include "engine/core/components/physics.h"
#include "engine/core/engine.h"
#include "frameworks/character/character_controller_3d.h"

namespace bw::test {
namespace {

class MovementTest : public ::testing::Test {
 protected:
  MovementTest() {
    walker.AddComponent<Character>();
    walker.AddComponent<CharacterController>();
    // Without this the walker would also fall, which would blur the tests of horizontal movement.
    controller.gravityActive = false;
  }
  Engine engine;
  Scene& scene = engine.CreateScene("test");
  GameObject& walker = scene.CreateGameObject("Walker");
  CharacterMovement& movement = walker.AddComponent<CharacterMovement>();
  CharacterController3D& controller = walker.AddComponent<CharacterController3D>();
};

TEST_F(MovementTest, WithoutAccelerationTheRawInputMovesAtOnce) {
  movement.acceleration = 0;
  movement.SetVerticalMove(1.0f);
  engine.Frame(0.1f);
  // Vertical input moves along z, at the walking speed of 6; over a frame of 0.1 s that is 0.6
  // units.
  EXPECT_EQ(movement.movementVector(), Vec3(0, 0, 6));
  EXPECT_NEAR(walker.transform().position().z, 0.6f, 1e-5f);
}

TEST_F(MovementTest, AccelerationRampsUpAndTheMultiplierNeverExceedsTheSpeed) {
  movement.movementSpeedMultiplier = 3.0f;
  movement.SetHorizontalMove(1.0f);
  engine.Frame(0.02f);
  const float first = glm::length(movement.movementVector());
  EXPECT_GT(first, 0.0f);
  EXPECT_LT(first, 6.0f);
  for (int i = 0; i < 50; ++i) engine.Frame(0.02f);
  // After a second the speed has settled at 6. Input scaled by the multiplier of 3 would give 18,
  // so the cap is at work.
  EXPECT_NEAR(glm::length(movement.movementVector()), 6.0f, 1e-4f);

  movement.SetHorizontalMove(0.0f);
  for (int i = 0; i < 200; ++i) engine.Frame(0.02f);
  // An exact zero can be expected because the slowing vector is set to zero once it is small
  // enough, not left to fade for ever.
  EXPECT_EQ(movement.movementVector(), Vec3(0.0f)) << "below the idle threshold it stands still";
}

TEST_F(MovementTest, GravityPullsAndJumpsNeedGround) {
  controller.gravityActive = true;
  controller.Jump();
  EXPECT_EQ(controller.verticalSpeed(), 0.0f) << "not grounded: no jump";
  // One second of free fall, with no ground to end it.
  for (int i = 0; i < 10; ++i) engine.Frame(0.1f);
  EXPECT_LT(walker.transform().position().y, -5.0f);
  EXPECT_GE(controller.verticalSpeed(), -controller.maximumFallSpeed);
}

// A move that stops at the ground plane y = 0, as a physics world would report it.
class FlatGroundController : public CharacterController3D {
 public:
  // Clamping comes before the grounded report, so a move that would end below the plane counts as
  // a landing at exactly 0.
  void MovePosition(Vec3 newPosition) override {
    newPosition.y = std::max(0.0f, newPosition.y);
    transform().SetPosition(newPosition);
    SetGrounded(newPosition.y <= 0.0f);
  }
};

TEST(ControllerOverrideTest, AnOverriddenMoveDecidesWhereTheCharacterGoes) {
  Engine engine;
  Scene& scene = engine.CreateScene("test");
  GameObject& jumper = scene.CreateGameObject("Jumper");
  auto& controller = jumper.AddComponent<FlatGroundController>();
  // A jump needs ground, and contact is reported only by a move, so one frame has to run before
  // Jump.
  engine.Frame(0.1f);
  EXPECT_TRUE(controller.grounded());
  EXPECT_EQ(jumper.transform().position().y, 0.0f);
  controller.Jump();
  engine.Frame(0.1f);
  EXPECT_GT(jumper.transform().position().y, 0.2f);
  // Two seconds are enough to rise, fall and land again.
  for (int i = 0; i < 20; ++i) engine.Frame(0.1f);
  EXPECT_TRUE(controller.grounded());
  EXPECT_EQ(jumper.transform().position().y, 0.0f);
}

}  // namespace
}  // namespace bw::test
