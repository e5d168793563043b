#pragma once
// Health that comes back by itself, paid for with hunger: every refill costs 3 hunger, a hungry
// character heals no more, and a starving one loses health every burst interval.

#include "engine/core/clone_map.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace bw {

class Health;
class Hunger;

class HealthAutoRefill : public Component {
 public:
  enum class RefillModes { Linear, Bursts };

  RefillModes refillMode = RefillModes::Linear;
  // Seconds after a hit before anything refills.
  float cooldownAfterHit = 1.0f;
  bool refillHealth = true;
  int healthPerSecond = 1;
  int healthPerBurst = 5;
  float durationBetweenBursts = 2.0f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnCloned(const CloneMap& map) override;

  // Eating: hunger gains 20.
  void FillHunger();
  // The cost of one refill: hunger takes 3.
  void LoseHungerr();
  // The slow hunger tick, bound in scene data; `amount` is not used.
  void LoseHunger(int amount);

 private:
  void FindMeters();
  bool CoolingDown() const;
  void ProcessRefill();

  Ref<Health> _health;
  Ref<Hunger> _hunger;
  float _healthToGive = 0.0f;
  double _lastBurstTimestamp = 0.0;
  double _lastBurstTimestamp2 = 0.0;
};

}  // namespace bw
