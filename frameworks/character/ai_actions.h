#pragma once
// The actions creature brains are built from: chasing the target, hitting it, wandering about.
// Movement goes through the creature's movement ability, as a player's stick would.

#include <limits>

#include "engine/core/math.h"
#include "frameworks/character/ai_brain.h"

namespace bw {

class CharacterMovement;

// Walks straight at the brain's target, stopping this close to it.
class AIActionMoveTowardsTarget3D : public AIAction {
 public:
  float minimumDistance = 1.0f;

  void PerformAction() override;
  void OnExitState() override;

 protected:
  CharacterMovement* movement() const;
};

// Damages the target's health while it is within reach, once per cool-down.
class AIActionDamageTarget : public AIAction {
 public:
  int damage = 1;
  float reach = 1.5f;
  float cooldown = 1.0f;
  float flickerDuration = 0.2f;
  float invincibilityDuration = 0.5f;

  void PerformAction() override;

 private:
  double lastHit_ = -std::numeric_limits<double>::infinity();
};

// Walks in a random flat direction, picking a new one every so often.
class AIActionWander : public AIAction {
 public:
  float changeDirectionInterval = 3.0f;
  float speedFactor = 0.5f;

  void PerformAction() override;
  void OnEnterState() override { nextChange_ = -1.0; }
  void OnExitState() override;

 private:
  Vec2 direction_{0, 0};
  double nextChange_ = -1.0;
};

}  // namespace bw
