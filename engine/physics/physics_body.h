#pragma once
// What the world keeps for one collider in play. Private to the physics library.

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/physics_world.h"

namespace bw {

struct PhysicsWorld::Body {
  unsigned id = 0;
  size_t index = 0;  // in the world's list
  Collider* collider = nullptr;
  // Copies of what queries filter by, kept here so that a ray over thousands of blocks does not
  // chase each one's object; refreshed with every sync.
  const GameObject* owner = nullptr;
  int layer = 0;
  ColliderKind kind = ColliderKind::Box;
  ShapeKey key;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody when the object has a rigid body
  Rigidbody* rigidbody = nullptr;
  bool dynamic = false;  // simulated, and so it moves its object
  bool inWorld = false;
  float mass = 0;  // the rigid body settings the object was built with
  bool kinematic = false;
  unsigned transformVersion = ~0u;
  Vec3 scale{1, 1, 1};
  // What the simulation last wrote into the rigid body, to tell it from what game code set.
  Vec3 writtenVelocity{0, 0, 0};
  Vec3 writtenAngularVelocity{0, 0, 0};
  // Its velocity going into the last step: a collision's strength, before the solver ended it.
  Vec3 velocityBeforeStep{0, 0, 0};

  btRigidBody* rigid() const { return btRigidBody::upcast(object.get()); }
};

inline PhysicsWorld::Body* BodyOf(const btCollisionObject* object) {
  return object ? static_cast<PhysicsWorld::Body*>(object->getUserPointer()) : nullptr;
}

// Calls `hook` on every component of the object that is in play; the list is copied first, so a
// hook may add or remove components.
template <class Hook>
void Tell(GameObject& object, Hook hook) {
  std::vector<Ref<Component>> listeners;
  listeners.reserve(object.components().size());
  for (const auto& c : object.components()) listeners.emplace_back(c.get());
  for (const Ref<Component>& ref : listeners) {
    Component* c = ref.get();
    if (c && c->isActiveAndEnabled()) hook(*c);
  }
}

}  // namespace bw
