/*
 * Checks the arithmetic of nested transforms and the rules for changing the hierarchy. The tests
 * share a parent with one child, move one of them and compare world and local values, partly to
 * prove that cached world matrices follow changes made higher up. Positions are compared with a
 * small tolerance, since rotations go through floating-point trigonometry.
 */
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace bw::test {
namespace {

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
 protected:
  Engine engine;
  Scene& scene = engine.CreateScene("test");
  Transform& parent = scene.CreateGameObject("Parent").transform();
  Transform& child = scene.CreateGameObject("Child", &parent).transform();
};

TEST_F(TransformTest, ChildFollowsItsParent) {
  child.SetLocalPosition({0, 0, 2});
  parent.SetPosition({10, 0, 0});
  parent.SetRotation(Euler(0, 90, 0));
  parent.SetLocalScale({2, 2, 2});
  // Forward of a parent turned 90° to the right is +x; the child sits 2 × scale 2 along it.
  ExpectNear(child.position(), {14, 0, 0});
  ExpectNear(child.forward(), axis::kRight);
  ExpectNear(parent.TransformPoint({0, 1, 0}), {10, 2, 0});
  // The way back undoes offset, turn and scale: (14 - 10) / 2 = 2 along the parent's forward.
  ExpectNear(parent.InverseTransformPoint({14, 0, 0}), {0, 0, 2});

  // Moving the parent again refreshes the cached world matrix of the child.
  parent.SetPosition({0, 5, 0});
  // Turn and scale are kept, so the child is still 4 along +x from the parent's new place.
  ExpectNear(child.position(), {4, 5, 0});
}

TEST_F(TransformTest, VersionMovesWithEveryChangeAfterARead) {
  (void)child.localToWorldMatrix();
  // The matrix is read first so that the cache is fresh; the version promises to move only for
  // changes after a read.
  unsigned seen = child.version();
  // Two changes above it before anyone reads: the version has moved, which is all a follower needs.
  parent.SetPosition({1, 0, 0});
  parent.SetPosition({2, 0, 0});
  EXPECT_NE(child.version(), seen);
  (void)child.localToWorldMatrix();
  seen = child.version();
  (void)child.position();
  EXPECT_EQ(child.version(), seen) << "reading moves nothing";
  child.SetLocalScale({2, 2, 2});
  EXPECT_NE(child.version(), seen);
  (void)child.localToWorldMatrix();
  seen = child.version();
  child.SetParent(nullptr);
  EXPECT_NE(child.version(), seen);
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlaceWhenAsked) {
  parent.SetPosition({3, 0, 0});
  Transform& other = scene.CreateGameObject("Other").transform();
  other.SetPosition({0, 0, 7});
  // True keeps the world position, so the local one becomes (0 - 3, 0, 7 - 0).
  other.SetParent(&parent, true);
  ExpectNear(other.position(), {0, 0, 7});
  ExpectNear(other.localPosition(), {-3, 0, 7});
  // False keeps the local position instead, which at the root is also the world position: (-3, 0,
  // 7).
  other.SetParent(nullptr, false);
  ExpectNear(other.position(), {-3, 0, 7});
  EXPECT_EQ(parent.childCount(), 1);
  EXPECT_EQ(parent.Find("Child"), &child);
}

TEST_F(TransformTest, RefusesToParentUnderItsOwnChild) {
  // Accepting this would close a loop with no root. The call must leave both links as they were.
  parent.SetParent(&child);
  EXPECT_EQ(parent.parent(), nullptr);
  EXPECT_EQ(child.parent(), &parent);
}

TEST_F(TransformTest, LookAtAndRotate) {
  parent.SetPosition({1, 1, 1});
  parent.LookAt(Vec3{1, 1, 5});
  ExpectNear(parent.forward(), axis::kForward);
  parent.LookAt(Vec3{5, 1, 1});
  ExpectNear(parent.forward(), axis::kRight);
  // A quarter turn to the right about the up axis takes +x to -z.
  parent.Rotate({0, 90, 0});
  ExpectNear(parent.forward(), -axis::kForward);
  parent.Rotate(axis::kUp, -180, Space::World);
  ExpectNear(parent.forward(), axis::kForward);
}

TEST_F(TransformTest, FindFollowsAPath) {
  Transform& text = scene.CreateGameObject("Text", &child).transform();
  EXPECT_EQ(parent.Find("Child/Text"), &text);
  EXPECT_EQ(parent.Find("Child/Missing"), nullptr);
  EXPECT_EQ(parent.Find("Text"), nullptr) << "a step looks at direct children only";
}

}  // namespace
}  // namespace bw::test
