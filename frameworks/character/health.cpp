/*
 * Adds death and revival to the meter. Emptying leads to Kill, which tells its listeners and then
 * schedules a revival or a destruction; respawning wins when both are set. Revive restores the
 * position recorded in Awake.
 */
#include "frameworks/character/health.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "frameworks/character/character.h"
#include "frameworks/character/progress_bar.h"

namespace bw {

void Health::Awake() {
  Meter::Awake();
  initialPosition_ = transform().position();
}

void Health::Kill() {
  if (dead_) return;
  // Set before the listeners run, so one that calls Kill again changes nothing.
  dead_ = true;
  current = 0;
  UpdateHealthBar(false);
  // Iterating over a copy lets a listener add or remove entries during the loop.
  const auto listeners = onDeath;
  for (const auto& listener : listeners) listener();
  if (respawnOnDeath) {
    Invoke("respawn", respawnDelay, [this] { Revive(); });
  } else if (destroyOnDeath) {
    scene().Destroy(gameObject(), delayBeforeDestruction);
  }
}

void Health::Revive() {
  dead_ = false;
  transform().SetPosition(initialPosition_);
  SetValue(initial);
  const auto listeners = onRevive;
  for (const auto& listener : listeners) listener();
}

void Health::UpdateHealthBar(bool show) {
  UpdateFloatingBar(show);
  Character* character = OwnCharacter();
  if (!character || !character->IsPlayer()) return;
  if (HudManager* hud = HudManager::Instance(scene())) {
    hud->UpdateHealthBar(static_cast<float>(current), 0.0f, static_cast<float>(maximum), character->playerID);
  }
}

}  // namespace bw
