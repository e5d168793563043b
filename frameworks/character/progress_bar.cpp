/*
 * Turns a reading and its limits into a fraction from 0 to 1, and passes health and hunger
 * readings on to the bars whose playerID matches.
 */
#include "frameworks/character/progress_bar.h"

#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace bw {

void ProgressBar::UpdateBar(float current, float minimum, float maximum) {
  // With limits 0 and 20 a value of 5 gives 0.25. An empty or reversed range gives 0, which avoids
  // dividing by zero.
  fraction_ = maximum > minimum ? Clamp01((current - minimum) / (maximum - minimum)) : 0.0f;
}

HudManager* HudManager::Instance(const Scene& scene) { return scene.FindObjectOfType<HudManager>(); }

void HudManager::UpdateHealthBar(float currentHealth, float minHealth, float maxHealth,
                                 const std::string& playerID) {
  for (const Ref<ProgressBar>& bar : healthBars) {
    if (bar && bar->playerID == playerID) bar->UpdateBar(currentHealth, minHealth, maxHealth);
  }
}

void HudManager::UpdateHungerBar(float currentHunger, float minHunger, float maxHunger,
                                 const std::string& playerID) {
  if (HungerBar && HungerBar->playerID == playerID) HungerBar->UpdateBar(currentHunger, minHunger, maxHunger);
}

void HudManager::OnCloned(const CloneMap& map) {
  for (Ref<ProgressBar>& bar : healthBars) bar = map.Remap(bar);
  HungerBar = map.Remap(HungerBar);
}

}  // namespace bw
