/*
 * Shapes stick input into a ground-plane velocity. Each permitted frame the raw input is copied,
 * smoothed by a ramp factor that persists between frames, scaled to speed and handed to the 3D
 * controller, whose previous movement helps decide when to stand still.
 */
#include "frameworks/character/character_movement.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "frameworks/character/character_controller_3d.h"

namespace bw {

namespace {
Vec2 ClampLength(Vec2 v, float maximum) {
  const float length = glm::length(v);
  return length > maximum && length > 0 ? v * (maximum / length) : v;
}
}  // namespace

CharacterController3D* CharacterMovement::controller() const {
  return GetComponent<CharacterController3D>();
}

void CharacterMovement::Update() {
  if (abilityPermitted) SetMovement();
}

void CharacterMovement::SetMovement() {
  movementVector_ = Vec3(0.0f);
  currentInput_ = {horizontalInput_, verticalInput_};
  SmoothInput();
  HandOverMovement();
}

void CharacterMovement::SmoothInput() {
  const float length = glm::length(currentInput_);
  normalizedInput_ = length > 0 ? currentInput_ / length : Vec2(0.0f);
  const float dt = time().deltaTime();
  if (acceleration == 0 || deceleration == 0) {
    lerpedInput_ = currentInput_;
  } else if (normalizedInput_ != Vec2(0.0f)) {
    accelerationFactor_ = Lerp(accelerationFactor_, 1.0f, acceleration * dt);
    // Clamping a unit vector to the factor makes the factor its length.
    lerpedInput_ = ClampLength(normalizedInput_, accelerationFactor_);
  } else {
    accelerationFactor_ = Lerp(accelerationFactor_, 0.0f, deceleration * dt);
    // The factor and the input shrink together: with dt 0.02 and deceleration 10, a factor of 1
    // falls to 0.8 and an input of 1 to 0.96.
    lerpedInput_ += (lerpedInput_ * accelerationFactor_ - lerpedInput_) * Clamp01(dt * deceleration);
  }
}

void CharacterMovement::HandOverMovement() {
  movementVector_ = Vec3(lerpedInput_.x, 0, lerpedInput_.y) * movementSpeed * movementSpeedMultiplier;
  // A multiplier above 1 cannot exceed movementSpeed: 6 × 1.5 at full input is 9, cut to 6.
  if (glm::length(movementVector_) > movementSpeed) {
    movementVector_ = glm::normalize(movementVector_) * movementSpeed;
  }
  CharacterController3D* mover = controller();
  const float currentSpeed = mover ? glm::length(mover->CurrentMovement()) : 0.0f;
  // Both must be small, or releasing the stick would stop the character dead instead of letting it
  // slow down.
  if (glm::length(currentInput_) <= idleThreshold && currentSpeed < idleThreshold) {
    movementVector_ = Vec3(0.0f);
  }
  if (mover) mover->SetMovement(movementVector_);
}

}  // namespace bw
