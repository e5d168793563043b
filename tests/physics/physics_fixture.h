#pragma once
// A headless scene with a physics world and a few ways to put colliders into it.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace bw::test {

class PhysicsTest : public ::testing::Test {
 protected:
  BoxCollider& AddBox(std::string name, Vec3 position, Vec3 size, int layer = 0) {
    GameObject& o = scene.CreateGameObject(std::move(name));
    o.transform().SetPosition(position);
    o.SetLayer(layer);
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.size = size;
    return box;
  }
  // Frames of one fixed step each.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(0.02f);
  }

  Engine engine;
  Scene& scene = engine.CreateScene("physics");
  PhysicsWorld& world = Physics::WorldOf(scene);
};

inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace bw::test
