/*
 * Moves character controllers, through the installed mover if there is one, and sorts forces into
 * two sums that wait on the rigid body.
 */
#include "engine/core/components/physics.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace bw {

Rigidbody* Collider::attachedRigidbody() const { return GetComponent<Rigidbody>(); }

unsigned CharacterController::Move(Vec3 delta) {
  const Vec3 before = transform().position();
  if (mover_) {
    collisionFlags_ = mover_(*this, delta, moverContext_);
  } else {
    transform().SetPosition(before + delta);
    collisionFlags_ = kCollidedNone;
  }
  const float dt = time().deltaTime();
  // Measured from the distance really covered, not from delta: 0.1 in 0.02 s gives 5.
  velocity_ = dt > 0 ? (transform().position() - before) / dt : Vec3(0.0f);
  return collisionFlags_;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      force_ += force;
      break;
    case ForceMode::Acceleration:
      force_ += force * mass;
      break;
    case ForceMode::Impulse:
      impulse_ += force;
      break;
    case ForceMode::VelocityChange:
      // Multiplying by mass turns a velocity into momentum: 3 on a mass of 2 adds 6.
      impulse_ += force * mass;
      break;
  }
}

}  // namespace bw
