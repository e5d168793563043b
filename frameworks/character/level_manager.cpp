/*
 * Keeps the ordered list of player characters, collected at start unless already filled. Readers
 * get a fresh list without the empty references.
 */
#include "frameworks/character/level_manager.h"

#include "engine/core/scene.h"
#include "frameworks/character/character.h"

namespace bw {

LevelManager* LevelManager::Instance(const Scene& scene) { return scene.FindObjectOfType<LevelManager>(); }

void LevelManager::Start() {
  if (!players.empty()) return;
  for (Character* character : scene().FindObjectsOfType<Character>()) {
    if (character->IsPlayer()) players.emplace_back(character);
  }
}

std::vector<Character*> LevelManager::Players() const {
  std::vector<Character*> present;
  for (const Ref<Character>& player : players) {
    if (player) present.push_back(player.get());
  }
  return present;
}

void LevelManager::ReplacePlayer(Character* before, Character* after) {
  for (Ref<Character>& player : players) {
    if (player.get() == before) {
      // Reusing the slot keeps the order, so a replaced first player is still first.
      player = after;
      return;
    }
  }
  players.emplace_back(after);
}

}  // namespace bw
