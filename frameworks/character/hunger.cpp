/*
 * Redraws the floating bar for whoever owns the meter, and the HUD's hunger bar only when that is
 * a player character, addressed by player ID.
 */
#include "frameworks/character/hunger.h"

#include "engine/core/scene.h"
#include "frameworks/character/character.h"
#include "frameworks/character/progress_bar.h"

namespace bw {

void Hunger::UpdateHungerBar(bool show) {
  UpdateFloatingBar(show);
  Character* character = OwnCharacter();
  if (!character || !character->IsPlayer()) return;
  if (HudManager* hud = HudManager::Instance(scene())) {
    hud->UpdateHungerBar(static_cast<float>(current), 0.0f, static_cast<float>(maximum), character->playerID);
  }
}

}  // namespace bw
