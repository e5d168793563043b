#pragma once
// A bar that shows a value between a minimum and a maximum: the HUD's health and hunger bars and
// the small bars floating over characters. The interface draws it from `fraction`.

#include <string>
#include <vector>

#include "engine/core/clone_map.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace bw {

class ProgressBar : public Component {
 public:
  // Which player's values the HUD puts on this bar.
  std::string playerID = "Player1";
  bool visible = true;

  void UpdateBar(float current, float minimum, float maximum);
  float fraction() const { return fraction_; }

 private:
  float fraction_ = 1.0f;
};

// The HUD: one health bar per player and the hunger bar. One per scene.
class HudManager : public Component {
 public:
  std::vector<Ref<ProgressBar>> healthBars;
  Ref<ProgressBar> HungerBar;

  static HudManager* Instance(const Scene& scene);

  void UpdateHealthBar(float currentHealth, float minHealth, float maxHealth, const std::string& playerID);
  void UpdateHungerBar(float currentHunger, float minHunger, float maxHunger, const std::string& playerID);
  void OnCloned(const CloneMap& map) override;
};

}  // namespace bw
