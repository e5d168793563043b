/*
 * Checks what rays and overlap boxes find in a scene: distance, point and normal of a hit, layer
 * masks, triggers, and how soon a changed collider is seen. Some tests ask through the static
 * Physics calls, which take the scene, and others ask the fixture's world directly. Colliders that
 * are added, enabled or disabled show up in the next query, while moves and new sizes are checked
 * after a step or an explicit SyncTransforms. Most rays start at the origin and run along z, so an
 * expected distance is simply the z of a box's near face.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "tests/physics/block_mesh.h"
#include "tests/physics/physics_fixture.h"

namespace bw::test {
namespace {

using QueryTest = PhysicsTest;

TEST_F(QueryTest, RayReachesABoxOnlyWithinItsLength) {
  struct Case {
    float nearFace;
    bool hits;
  };
  // A 4-unit ray, as the aiming editor casts it.
  for (const Case c : {Case{0.5f, true}, Case{3.9f, true}, Case{3.99f, true}, Case{4.01f, false},
                       Case{4.1f, false}, Case{9.0f, false}}) {
    // The centre lies half a box behind the near face, so the face itself is at c.nearFace.
    BoxCollider& box = AddBox("Target", {0, 0, c.nearFace + 0.5f}, {1, 1, 1});
    RaycastHit hit;
    EXPECT_EQ(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, hit, 4.0f), c.hits) << c.nearFace;
    if (c.hits) {
      EXPECT_EQ(hit.collider, &box);
      EXPECT_EQ(hit.gameObject, &box.gameObject());
      EXPECT_NEAR(hit.distance, c.nearFace, 1e-3f);
      ExpectNear(hit.point, {0, 0, c.nearFace});
      ExpectNear(hit.normal, {0, 0, -1});
    }
    // Removed at once, without a step: the box from the first case, at 0.5, would otherwise stop
    // the rays of all later cases.
    scene.DestroyImmediate(box.gameObject());
  }
}

// Along the ray stand a trigger at 1.5, a wall at 4.5 and a plain box at 7.5, measured to their
// near faces. Each query leaves out a different part of them, so the collider found tells which
// filter was at work.
TEST_F(QueryTest, RayTakesTheNearestAndHonoursLayersAndTriggers) {
  BoxCollider& sensor = AddBox("Sensor", {0, 0, 2}, {1, 1, 1});
  sensor.isTrigger = true;
  BoxCollider& wall = AddBox("Wall", {0, 0, 5}, {1, 1, 1}, NameToLayer("Walls"));
  BoxCollider& far = AddBox("Far", {0, 0, 8}, {1, 1, 1});
  RaycastHit hit;

  ASSERT_TRUE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 2}, hit)) << "direction need not be unit";
  EXPECT_EQ(hit.collider, &wall) << "triggers are ignored unless asked for";
  ASSERT_TRUE(
      Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, hit, 100, kAllLayers, QueryTriggers::Collide));
  EXPECT_EQ(hit.collider, &sensor);
  // The inverted mask takes out the wall and the default still skips the trigger, which leaves the
  // box behind both.
  ASSERT_TRUE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, hit, 100, ~GetMask({"Walls"})));
  EXPECT_EQ(hit.collider, &far);
  EXPECT_FALSE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 0}, hit)) << "no direction, no ray";
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A NaN in the origin or centre has to give an empty result instead of reaching the search.
  EXPECT_FALSE(Physics::Raycast(scene, {nan, 0, 0}, {0, 0, 1}, hit));
  EXPECT_TRUE(Physics::OverlapBox(scene, {0, 0, nan}, {1, 1, 1}).empty());
  EXPECT_FALSE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, -1}, hit));
}

TEST_F(QueryTest, RaycastAllGivesEveryWallOnTheLayerOnceNearestFirst) {
  const int walls = NameToLayer("Walls");
  BoxCollider& nearWall = AddBox("NearWall", {0, 1, 3}, {4, 4, 0.5f}, walls);
  // The second wall is a mesh, and the ray goes through the edge its two triangles share.
  GameObject& meshWall = scene.CreateGameObject("MeshWall");
  meshWall.SetLayer(walls);
  // Shifted by half a block so that the z axis meets the middle of the front face, where the
  // diagonal runs.
  meshWall.transform().SetPosition({-0.5f, -0.5f, 6});
  meshWall.AddComponent<MeshCollider>().SetSharedMesh(
      MakeBlockMesh(1, [](int, int, int) { return true; }));
  AddBox("OtherLayer", {0, 1, 4.5f}, {4, 4, 0.5f});

  const auto hits = Physics::RaycastAll(scene, {0, 0, 0}, {0, 0, 1}, 20, GetMask({"Walls"}));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, &nearWall);
  // Centre at 3 less half the thickness of 0.5.
  EXPECT_NEAR(hits[0].distance, 2.75f, 1e-3f);
  EXPECT_EQ(hits[1].gameObject, &meshWall);
  EXPECT_NEAR(hits[1].distance, 6.0f, 1e-3f);
  // Without the mask the box at 4.5 on the other layer counts too.
  EXPECT_EQ(Physics::RaycastAll(scene, {0, 0, 0}, {0, 0, 1}, 20).size(), 3u);
}

TEST_F(QueryTest, OverlapBoxFindsWhatOverlapsOnTheMaskedLayers) {
  const int walls = NameToLayer("Walls");
  BoxCollider& inside = AddBox("Inside", {0, 0, 0}, {1, 1, 1}, walls);
  AddBox("InsideOtherLayer", {1, 0, 0}, {1, 1, 1});
  // Its bounding box reaches into the query's corner; the sphere itself does not.
  GameObject& ball = scene.CreateGameObject("Ball");
  ball.SetLayer(walls);
  // The query's corner is at (2, 2, 2), 0.8 away on each axis, so about 1.39 from the centre and
  // beyond the radius of 1.
  ball.transform().SetPosition({2.8f, 2.8f, 2.8f});
  ball.AddComponent<SphereCollider>().radius = 1.0f;
  // Spans x from 2 to 4. The query's sizes are half extents, so its face is also at x = 2, and
  // mere contact does not count as overlap.
  AddBox("Touching", {3, 0, 0}, {2, 1, 1}, walls);

  const auto found =
      Physics::OverlapBox(scene, {0, 0, 0}, {2, 2, 2}, Quat(1, 0, 0, 0), GetMask({"Walls"}));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], &inside);
  EXPECT_EQ(Physics::OverlapBox(scene, {0, 0, 0}, {2, 2, 2}).size(), 2u);

  // Turned 45° about y, the box reaches 2.83 along x and takes in the touching box.
  EXPECT_EQ(
      Physics::OverlapBox(scene, {0, 0, 0}, {2, 2, 2}, Euler(0, 45, 0), GetMask({"Walls"})).size(),
      2u);
}

TEST_F(QueryTest, CollidersFollowPlayAndTheWorldFindsThoseBeforeIt) {
  // A second engine, since the fixture's scene already has its world and could not show colliders
  // made before it.
  Engine other;
  Scene& late = other.CreateScene("late");
  GameObject& early = late.CreateGameObject("Early");
  early.AddComponent<BoxCollider>();
  GameObject& asleep = late.CreateGameObject("Asleep");
  asleep.AddComponent<BoxCollider>();
  asleep.SetActive(false);
  // The inactive object is left out of the count until it is switched on.
  EXPECT_EQ(Physics::WorldOf(late).bodyCount(), 1);
  asleep.SetActive(true);
  EXPECT_EQ(Physics::WorldOf(late).bodyCount(), 2);

  BoxCollider& box = AddBox("Box", {0, 0, 5}, {1, 1, 1});
  RaycastHit hit;
  EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  box.SetEnabled(false);
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  box.SetEnabled(true);
  EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  scene.Destroy(box.gameObject());
  // Destroy, unlike DestroyImmediate, is given a frame to take effect before the check.
  Steps(1);
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(world.bodyCount(), 0);
}

TEST_F(QueryTest, MovedResizedAndRelayeredCollidersAreSeenAfterTheStep) {
  BoxCollider& box = AddBox("Box", {0, 0, 5}, {1, 1, 1});
  box.transform().SetPosition({0, 0, 10});
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  box.size = {3, 3, 3};
  box.transform().SetLocalScale({2, 2, 2});
  box.gameObject().SetLayer(NameToLayer("Walls"));
  // Brings size, scale and layer across without running a step.
  world.SyncTransforms();
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 20, GetMask({"Walls"})));
  // Size 3 times scale 2 is 6, so the near face is 3 in front of the centre at 10.
  EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);
}

}  // namespace
}  // namespace bw::test
