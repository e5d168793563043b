/*
 * Trades hunger for health over time. Each frame, unless refilling is off, a meter is missing or a
 * recent hit is cooling down, it heals by accumulated fractions or in timed bursts, charging
 * hunger per refill, and damages health once hunger is empty. Bursts and starvation share one
 * timestamp; the slow hunger tick keeps its own.
 */
#include "frameworks/character/health_auto_refill.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "frameworks/character/health.h"
#include "frameworks/character/hunger.h"

namespace bw {

namespace {
constexpr int kHungerPerRefill = 3;
constexpr int kStarvationDamage = 3;
constexpr int kHungerPerMeal = 20;
}  // namespace

void HealthAutoRefill::Awake() { FindMeters(); }

// Again at start: scene code may add the meters after the refill.
void HealthAutoRefill::Start() { FindMeters(); }

void HealthAutoRefill::OnCloned(const CloneMap& map) {
  _health = map.Remap(_health);
  _hunger = map.Remap(_hunger);
}

void HealthAutoRefill::FindMeters() {
  // Only gaps are filled, so references already held survive the second search.
  if (!_health) _health = GetComponent<Health>();
  if (!_hunger) _hunger = GetComponent<Hunger>();
}

// Before the first hit the last damage time is -infinity, so no cooldown applies.
bool HealthAutoRefill::CoolingDown() const {
  // The health meter keeps the time of the last hit.
  return _health && time().timeAsDouble() - _health->lastDamageTime() < cooldownAfterHit;
}

void HealthAutoRefill::Update() { ProcessRefill(); }

void HealthAutoRefill::ProcessRefill() {
  if (!refillHealth || !_health || !_hunger || CoolingDown()) return;
  const double now = time().timeAsDouble();
  // One hunger is enough for a refill that costs 3, as the meter stops at 0.
  if (_health->current < _health->maximum && _hunger->current >= 1) {
    if (refillMode == RefillModes::Linear) {
      _healthToGive += time().deltaTime() * static_cast<float>(healthPerSecond);
      // Meters hold integers, so fractions wait here: 1.25 gives 1 health and carries 0.25 over.
      if (_healthToGive > 1.0f) {
        const float whole = std::floor(_healthToGive);
        _health->Gain(static_cast<int>(whole), &gameObject());
        _healthToGive -= whole;
        LoseHungerr();
      }
    } else if (now - _lastBurstTimestamp > durationBetweenBursts) {
      _health->Gain(healthPerBurst, &gameObject());
      _lastBurstTimestamp = now;
      LoseHungerr();
    }
  }
  if (_hunger->current <= 0 && now - _lastBurstTimestamp > durationBetweenBursts) {
    // This counts as a hit and restarts the cooldown, but the default 1 second ends before the
    // 2-second interval does. Health of 10 goes 7, 4, 1, 0.
    _health->Damage(kStarvationDamage, nullptr, 0.0f, 0.0f, Vec3(0.0f));
    _lastBurstTimestamp = now;
  }
}

void HealthAutoRefill::FillHunger() {
  if (_hunger) _hunger->Gain(kHungerPerMeal, &gameObject());
}

void HealthAutoRefill::LoseHungerr() {
  if (_hunger) _hunger->Damage(kHungerPerRefill, nullptr, 0.0f, 0.0f, Vec3(0.0f));
}

void HealthAutoRefill::LoseHunger(int /*amount*/) {
  if (!_hunger || CoolingDown() || _hunger->invulnerable) return;
  const double now = time().timeAsDouble();
  _healthToGive += time().deltaTime() * static_cast<float>(healthPerSecond);
  if (now - _lastBurstTimestamp2 > durationBetweenBursts) {
    _hunger->Damage(1, nullptr, 0.0f, 0.0f, Vec3(0.0f));
    _lastBurstTimestamp2 = now;
  }
}

}  // namespace bw
