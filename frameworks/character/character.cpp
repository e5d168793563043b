/*
 * Finds a player character by its ID with a linear scan, passing over AI characters that carry the
 * same ID.
 */
#include "frameworks/character/character.h"

#include "engine/core/scene.h"

namespace bw {

Character* Character::FindPlayer(const Scene& scene, std::string_view playerID) {
  for (Character* character : scene.FindObjectsOfType<Character>()) {
    if (character->IsPlayer() && character->playerID == playerID) return character;
  }
  return nullptr;
}

}  // namespace bw
