#pragma once
// Moves a character in 3D: walking by the movement its movement ability hands over, gravity and
// jumping, through the engine's character controller (which slides along what it meets).

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace bw {

class CharacterController;

class CharacterController3D : public Component {
 public:
  // Downward acceleration, units per second squared.
  float gravity = 30.0f;
  bool gravityActive = true;
  float jumpHeight = 1.2f;
  float maximumFallSpeed = 30.0f;

  void Update() override;

  // The horizontal movement, units per second, until changed.
  void SetMovement(Vec3 movement) { currentMovement_ = movement; }
  Vec3 CurrentMovement() const { return currentMovement_; }
  bool grounded() const { return grounded_; }
  float verticalSpeed() const { return verticalSpeed_; }
  // Only from the ground.
  void Jump();

  // Where this frame's walking and falling would take the character; the base asks the engine's
  // controller to get there.
  virtual void MovePosition(Vec3 newPosition);

 protected:
  CharacterController* characterController() const;
  void SetGrounded(bool grounded) { grounded_ = grounded; }

 private:
  Vec3 currentMovement_{0, 0, 0};
  float verticalSpeed_ = 0.0f;
  bool grounded_ = false;
};

}  // namespace bw
