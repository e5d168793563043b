#pragma once
// The ability to walk: turns the raw stick input into a smoothed movement vector each frame and
// hands it to the character's 3D controller. Input comes from whoever drives the character (the
// player's controls, an AI action) through SetHorizontalMove and SetVerticalMove.

#include "engine/core/math.h"
#include "frameworks/character/character.h"

namespace bw {

class CharacterController3D;

class CharacterMovement : public CharacterAbility {
 public:
  float movementSpeed = 6.0f;
  float movementSpeedMultiplier = 1.0f;
  // How fast the input ramps up and down; 0 takes the raw input as it is.
  float acceleration = 10.0f;
  float deceleration = 10.0f;
  // Input and movement shorter than this count as standing still.
  float idleThreshold = 0.05f;

  void Update() override;

  void SetHorizontalMove(float value) { horizontalInput_ = value; }
  void SetVerticalMove(float value) { verticalInput_ = value; }
  Vec3 movementVector() const { return movementVector_; }

  // This frame's movement, handed to the controller. The base takes the raw input as it is; an
  // override may turn it first (relative to a camera) and then smooth and hand it over.
  virtual void SetMovement();

 protected:
  CharacterController3D* controller() const;
  // Ramps `lerpedInput_` towards `currentInput_` as the acceleration settings say.
  void SmoothInput();
  // The smoothed input at movement speed, standing still below the idle threshold, to the
  // controller.
  void HandOverMovement();

  float horizontalInput_ = 0.0f;
  float verticalInput_ = 0.0f;
  Vec2 currentInput_{0, 0};
  Vec2 normalizedInput_{0, 0};
  Vec2 lerpedInput_{0, 0};
  // Where the ramp stands, 0 to 1.
  float accelerationFactor_ = 0.0f;
  Vec3 movementVector_{0, 0, 0};
};

}  // namespace bw
