/*
 * Turns a stored horizontal movement and a vertical speed into one displacement per frame. Update
 * applies gravity first, then moves, and the move refreshes the grounded flag that both the
 * landing reset and Jump rely on.
 */
#include "frameworks/character/character_controller_3d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/components/physics.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace bw {

namespace {
// Standing still still presses into the ground a little, so that the controller keeps
// reporting the ground under it.
constexpr float kGroundPress = -1.0f;
}  // namespace

CharacterController* CharacterController3D::characterController() const {
  return GetComponent<CharacterController>();
}

void CharacterController3D::Update() {
  const float dt = time().deltaTime();
  if (gravityActive) {
    verticalSpeed_ = std::max(-maximumFallSpeed, verticalSpeed_ - gravity * dt);
  } else if (verticalSpeed_ < 0) {
    verticalSpeed_ = 0;
  }
  const Vec3 velocity = currentMovement_ + Vec3(0, verticalSpeed_, 0);
  MovePosition(transform().position() + velocity * dt);
  // Runs after the move, which has just refreshed grounded_. Without it the fall speed would keep
  // building while standing, and a step off a ledge would start at that speed.
  if (grounded_ && verticalSpeed_ < 0) verticalSpeed_ = gravityActive ? kGroundPress : 0.0f;
}

void CharacterController3D::MovePosition(Vec3 newPosition) {
  CharacterController* controller = characterController();
  if (!controller) {
    transform().SetPosition(newPosition);
    grounded_ = false;
    return;
  }
  controller->Move(newPosition - transform().position());
  grounded_ = controller->isGrounded();
}

void CharacterController3D::Jump() {
  if (!grounded_) return;
  // From v² = 2gh: height 1.2 and gravity 30 give √72, about 8.5 units per second.
  verticalSpeed_ = std::sqrt(2.0f * jumpHeight * std::max(0.0f, gravity));
  grounded_ = false;
}

}  // namespace bw
