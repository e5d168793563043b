#pragma once
// Health: a meter whose emptying kills the character. The dead are destroyed, or brought back
// at the place they started from (the player).

#include <functional>
#include <vector>

#include "frameworks/character/meter.h"

namespace bw {

class Health : public Meter {
 public:
  bool destroyOnDeath = true;
  float delayBeforeDestruction = 0.0f;
  // Instead of being destroyed: back at the starting place, at the initial value, after a delay.
  bool respawnOnDeath = false;
  float respawnDelay = 2.0f;

  std::vector<std::function<void()>> onDeath;
  std::vector<std::function<void()>> onRevive;

  void Awake() override;

  void Kill();
  void Revive();
  bool IsDead() const { return dead_; }
  // The dead take no more damage until revived.
  bool CanTakeDamageThisFrame() const override { return !dead_ && Meter::CanTakeDamageThisFrame(); }
  void UpdateHealthBar(bool show);

 protected:
  void OnEmptied() override { Kill(); }
  void UpdateBar(bool show) override { UpdateHealthBar(show); }

 private:
  Vec3 initialPosition_{0, 0, 0};
  bool dead_ = false;
};

}  // namespace bw
