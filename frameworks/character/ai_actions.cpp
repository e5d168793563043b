/*
 * Per-frame actions that an AIBrain runs while their state is current. The two that walk write a
 * flat direction into CharacterMovement and reset it to zero on leaving the state, since the last
 * input would otherwise remain set. The damaging one works on the Health of the brain's target.
 */
#include "frameworks/character/ai_actions.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "frameworks/character/character_movement.h"
#include "frameworks/character/health.h"

namespace bw {

namespace {
void Steer(CharacterMovement* movement, Vec2 input) {
  if (!movement) return;
  movement->SetHorizontalMove(input.x);
  movement->SetVerticalMove(input.y);
}
}  // namespace

CharacterMovement* AIActionMoveTowardsTarget3D::movement() const { return GetComponent<CharacterMovement>(); }

void AIActionMoveTowardsTarget3D::PerformAction() {
  GameObject* target = brain() ? brain()->Target() : nullptr;
  if (!target) {
    Steer(movement(), Vec2(0.0f));
    return;
  }
  const Vec3 offset = target->transform().position() - transform().position();
  const Vec2 flat(offset.x, offset.z);
  const float distance = glm::length(flat);
  // The input has length one whatever the distance: an offset of 3 in x and 4 in z gives (0.6,
  // 0.8). With minimumDistance at zero or more, the test also prevents division by zero.
  Steer(movement(), distance > minimumDistance ? flat / distance : Vec2(0.0f));
}

void AIActionMoveTowardsTarget3D::OnExitState() { Steer(movement(), Vec2(0.0f)); }

void AIActionDamageTarget::PerformAction() {
  GameObject* target = brain() ? brain()->Target() : nullptr;
  Health* health = target ? target->GetComponent<Health>() : nullptr;
  if (!health || health->IsDead()) return;
  const Vec3 offset = target->transform().position() - transform().position();
  const double now = time().timeAsDouble();
  // Reach is measured in all three dimensions, unlike the flat distance used for walking. lastHit_
  // starts at minus infinity, so the first hit never waits.
  if (glm::length(offset) > reach || now - lastHit_ < cooldown) return;
  lastHit_ = now;
  const float length = glm::length(offset);
  health->Damage(damage, &gameObject(), flickerDuration, invincibilityDuration,
                 length > 0 ? offset / length : Vec3(0.0f));
}

void AIActionWander::PerformAction() {
  const double now = time().timeAsDouble();
  // Entering the state sets nextChange_ to -1, so a direction is picked on the first run.
  if (now >= nextChange_) {
    direction_ = engine().random().InsideUnitCircle();
    if (glm::length(direction_) > 0) direction_ = glm::normalize(direction_);
    nextChange_ = now + changeDirectionInterval;
  }
  Steer(GetComponent<CharacterMovement>(), direction_ * speedFactor);
}

void AIActionWander::OnExitState() { Steer(GetComponent<CharacterMovement>(), Vec2(0.0f)); }

}  // namespace bw
