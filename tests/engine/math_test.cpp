/*
 * Pins down the rotation conventions: angles in degrees, the direction of positive yaw and pitch,
 * and which axis a look rotation aims.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(MathTest, YawTurnsForwardTowardsRight) {
  ExpectNear(Euler(0, 90, 0) * axis::kForward, axis::kRight);
  // Positive pitch looks down.
  ExpectNear(Euler(90, 0, 0) * axis::kForward, -axis::kUp);
}

TEST(MathTest, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {80, 120, 0}};
  for (Vec3 c : cases) {
    const Quat q = Euler(c);
    const Quat back = Euler(EulerAngles(q));
    // Compares rotations rather than angles, since different angles can describe the same turn.
    // The absolute value is needed because q and -q are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << c.x << " " << c.y << " " << c.z;
  }
}

TEST(MathTest, LookRotationPointsForwardAlongDirection) {
  const Vec3 dir = glm::normalize(Vec3{1, 2, -3});
  ExpectNear(LookRotation(dir) * axis::kForward, dir);
  ExpectNear(LookRotation(axis::kUp) * axis::kForward, axis::kUp);
}

}  // namespace
}  // namespace bw
