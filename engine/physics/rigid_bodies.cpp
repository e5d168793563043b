// Rigid bodies: what game code set on a Rigidbody goes into Bullet before the step, and where
// the simulation took the body comes back after it.

#include <algorithm>

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"

namespace bw {

namespace {

// Bullet's damping takes off a fraction of the speed per second; our drag slows as v / (1 + drag).
float DampingOf(float drag) {
  const float d = std::max(0.0f, drag);
  return d / (1.0f + d);
}

}  // namespace

void PhysicsWorld::ApplyRigidbody(Body& body) {
  Rigidbody& rb = *body.rigidbody;
  btRigidBody& bt = *body.rigid();
  if (rb.velocity != body.writtenVelocity) {
    bt.setLinearVelocity(ToBt(rb.velocity));
    body.writtenVelocity = rb.velocity;
    bt.activate(true);
  }
  if (rb.angularVelocity != body.writtenAngularVelocity) {
    bt.setAngularVelocity(ToBt(rb.angularVelocity));
    body.writtenAngularVelocity = rb.angularVelocity;
    bt.activate(true);
  }
  const Vec3 force = rb.pendingForce(), impulse = rb.pendingImpulse();
  if (force != Vec3(0.0f) || impulse != Vec3(0.0f)) {
    bt.applyCentralForce(ToBt(force));
    bt.applyCentralImpulse(ToBt(impulse));
    bt.activate(true);
    rb.ClearForces();
  }
  const int flags = bt.getFlags();
  if (rb.useGravity) {
    bt.setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
    bt.setGravity(ToBt(gravity_));
  } else {
    bt.setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
    bt.setGravity(btVector3(0, 0, 0));
  }
  bt.setDamping(DampingOf(rb.drag), DampingOf(rb.angularDrag));
}

void PhysicsWorld::ReadBack(Body& body) {
  btRigidBody& bt = *body.rigid();
  Rigidbody& rb = *body.rigidbody;
  Transform& t = body.collider->transform();
  const btTransform& placed = bt.getWorldTransform();
  const Quat rotation = FromBt(placed.getRotation());
  const Vec3 offset = rotation * (body.key.center * body.scale);
  t.SetPositionAndRotation(FromBt(placed.getOrigin()) - offset, rotation);
  (void)t.localToWorldMatrix();
  body.transformVersion = t.version();
  rb.velocity = body.writtenVelocity = FromBt(bt.getLinearVelocity());
  rb.angularVelocity = body.writtenAngularVelocity = FromBt(bt.getAngularVelocity());
}

}  // namespace bw
