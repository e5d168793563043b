#pragma once
// The time of day of a play scene: a fraction of the day that runs with frame time and wraps at
// 1, the sun and moon turning with it, stars fading in at night, ambient colours drifting toward
// the part of the day, and a day counter. Sleeping skips to morning at the nearest bed.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/components/rendering.h"
#include "play/day_colors.h"

namespace bw {

class DayAndNightControl : public Component {
 public:
  bool StartDay = false;
  Ref<GameObject> StarDome;
  Ref<GameObject> moonState;
  Ref<GameObject> moon;
  DayColors dawnColors;
  DayColors dayColors;
  DayColors nightColors;
  int currentDay = 0;
  Ref<Light> directionalLight;
  float SecondsInAFullDay = 120.0f;
  float currentTime = 0.0f;
  float timeMultiplier = 1.0f;
  bool showUI = false;
  float lightIntensity = 0.0f;
  std::shared_ptr<Material> starMat;
  Ref<Camera> targetCam;

  void Start() override;
  void Update() override;

  void UpdateLight();
  bool isDay() const { return currentTime >= 0.411f; }
  std::string TimeOfDay() const;
  // The sleep action: to the nearest bed, and on to morning.
  void SkipDay();

 private:
  void AdvanceTime();
  void SetStarAlpha(float alpha);
};

}  // namespace bw
