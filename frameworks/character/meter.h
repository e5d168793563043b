#pragma once
// A meter on a character: health, hunger. An integer between 0 and a maximum that takes damage
// (with hit feedback: a flicker, and a spell of invincibility) and gains up to the maximum, with
// a bar floating over the character. What happens at 0 is the kind of meter's own.

#include <functional>
#include <limits>
#include <vector>

#include "engine/core/clone_map.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace bw {

class Character;
class ProgressBar;

class Meter : public Component {
 public:
  int current = 10;
  int initial = 10;
  int maximum = 10;
  bool invulnerable = false;
  Ref<ProgressBar> floatingBar;

  void Awake() override;
  void OnCloned(const CloneMap& map) override;

  // Takes `damage` unless invulnerable or invincible after a recent hit. A zero duration gives
  // no flicker or no invincibility.
  void Damage(int damage, GameObject* instigator, float flickerDuration, float invincibilityDuration,
              Vec3 damageDirection);
  // Up to the maximum.
  void Gain(int amount, GameObject* instigator);
  void SetValue(int value);
  void ResetToMaximum() { SetValue(maximum); }

  virtual bool CanTakeDamageThisFrame() const;
  bool IsFlickering() const;
  // Scaled time of the last damage taken; -infinity before the first.
  double lastDamageTime() const { return lastDamageTime_; }
  Vec3 lastDamageDirection() const { return lastDamageDirection_; }

  // Called after every damage taken, with the amount.
  std::vector<std::function<void(int damage)>> onHit;

 protected:
  // The value reached 0 (or less: it is clamped first).
  virtual void OnEmptied() {}
  virtual void UpdateBar(bool show) = 0;
  void UpdateFloatingBar(bool show);
  Character* OwnCharacter() const;

 private:
  double lastDamageTime_ = -std::numeric_limits<double>::infinity();
  double invincibleUntil_ = -std::numeric_limits<double>::infinity();
  double flickerUntil_ = -std::numeric_limits<double>::infinity();
  Vec3 lastDamageDirection_{0, 0, 0};
};

}  // namespace bw
