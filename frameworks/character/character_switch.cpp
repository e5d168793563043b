/*
 * Replaces the current player object with an instance of the next usable template. The current
 * player comes from the level manager, or by tag when that has none; the new one takes over its
 * place, tag, ID and type before the old object is destroyed. The list position advances only when
 * a switch succeeds.
 */
#include "frameworks/character/character_switch.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "frameworks/character/character.h"
#include "frameworks/character/level_manager.h"

namespace bw {

void CharacterSwitchManager::OnCloned(const CloneMap& map) {
  for (Ref<GameObject>& t : characterTemplates) t = map.Remap(t);
}

Character* CharacterSwitchManager::SwitchCharacter() {
  if (!isActiveAndEnabled() || characterTemplates.empty()) return nullptr;
  LevelManager* level = LevelManager::Instance(scene());
  Character* current = nullptr;
  if (level && !level->Players().empty()) current = level->Players().front();
  if (!current) {
    GameObject* tagged = scene().FindWithTag("Player");
    current = tagged ? Character::Of(*tagged) : nullptr;
  }
  if (!current) {
    Log::Warning("No player character to switch", this);
    return nullptr;
  }
  const int count = static_cast<int>(characterTemplates.size());
  // Starts after the current entry and wraps: of 3 entries at index 2 it tries 0, 1, then 2
  // itself, so a lone template is instantiated again.
  for (int step = 1; step <= count; ++step) {
    const int index = (currentIndex_ + step) % count;
    const Ref<GameObject>& next = characterTemplates[static_cast<std::size_t>(index)];
    if (!next || !Character::Of(*next)) continue;
    GameObject& made = scene().Instantiate(*next, current->transform().position(),
                                           current->transform().rotation());
    made.SetActive(true);
    made.tag = current->gameObject().tag;
    Character* switched = Character::Of(made);
    switched->playerID = current->playerID;
    switched->characterType = current->characterType;
    // The level finds the slot by the old character's pointer, so this comes before the
    // destruction.
    if (level) level->ReplacePlayer(current, switched);
    scene().Destroy(current->gameObject());
    currentIndex_ = index;
    return switched;
  }
  return nullptr;
}

}  // namespace bw
