/*
 * Keeps a clamped integer with timed hit feedback. Damage, Gain and SetValue each change the value
 * and then redraw through UpdateBar, which the derived meter supplies; only Damage also runs the
 * hit listeners and reports an empty meter. Times are absolute, so flicker and invincibility end
 * without a per-frame update.
 */
#include "frameworks/character/meter.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "frameworks/character/character.h"
#include "frameworks/character/progress_bar.h"

namespace bw {

void Meter::Awake() {
  current = std::max(0, std::min(initial, maximum));
  UpdateBar(true);
}

void Meter::OnCloned(const CloneMap& map) { floatingBar = map.Remap(floatingBar); }

bool Meter::CanTakeDamageThisFrame() const {
  return !invulnerable && time().timeAsDouble() >= invincibleUntil_;
}

bool Meter::IsFlickering() const { return time().timeAsDouble() < flickerUntil_; }

void Meter::Damage(int damage, GameObject* /*instigator*/, float flickerDuration,
                   float invincibilityDuration, Vec3 damageDirection) {
  if (damage <= 0 || !CanTakeDamageThisFrame()) return;
  const double now = time().timeAsDouble();
  current = std::max(0, current - damage);
  lastDamageTime_ = now;
  lastDamageDirection_ = damageDirection;
  // A zero duration leaves an earlier flicker to run out.
  if (flickerDuration > 0) flickerUntil_ = now + flickerDuration;
  if (invincibilityDuration > 0) invincibleUntil_ = now + invincibilityDuration;
  UpdateBar(true);
  const auto listeners = onHit;
  for (const auto& listener : listeners) listener(damage);
  // Tested after the listeners, so one that refills the meter prevents the emptying.
  if (current == 0) OnEmptied();
}

void Meter::Gain(int amount, GameObject* /*instigator*/) {
  if (amount <= 0) return;
  current = std::min(maximum, current + amount);
  UpdateBar(true);
}

// Setting 0 here does not call OnEmptied. The maximum must not be negative, as std::clamp needs
// ordered bounds.
void Meter::SetValue(int value) {
  current = std::clamp(value, 0, maximum);
  UpdateBar(true);
}

void Meter::UpdateFloatingBar(bool show) {
  if (!floatingBar) return;
  floatingBar->visible = show;
  floatingBar->UpdateBar(static_cast<float>(current), 0.0f, static_cast<float>(maximum));
}

Character* Meter::OwnCharacter() const { return GetComponent<Character>(); }

}  // namespace bw
