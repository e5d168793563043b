#pragma once
// A clock face whose two hands follow the time of day.

#include "engine/core/component.h"

namespace bw {

class DayAndNightControl;

class VisualClockController : public Component {
 public:
  Ref<GameObject> hourHand;
  Ref<GameObject> minuteHand;
  float hoursToDegrees = 6.0f;
  float minsToDegrees = 30.0f;
  Ref<DayAndNightControl> controller;

  void Awake() override;
  void Update() override;

 private:
  void FindController();
};

}  // namespace bw
