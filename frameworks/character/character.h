#pragma once
// A character: the player or a creature, the object its abilities (moving, holding weapons,
// carrying inventories) are attached to. Abilities are components on the same object, found by
// type.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace bw {

class Character : public Component {
 public:
  enum class CharacterType { Player, AI };

  CharacterType characterType = CharacterType::AI;
  // Which player's inventories and HUD bars belong to this character.
  std::string playerID = "Player1";

  bool IsPlayer() const { return characterType == CharacterType::Player; }

  template <class T>
  T* FindAbility() const {
    return GetComponent<T>();
  }

  // The character of a scene object, or null.
  static Character* Of(const GameObject& object) { return object.GetComponent<Character>(); }
  // The active player character with this player ID, or null.
  static Character* FindPlayer(const Scene& scene, std::string_view playerID);
};

// The base of abilities: knows its character, and can be switched off without removing it.
class CharacterAbility : public Component {
 public:
  bool abilityPermitted = true;

  Character* character() const { return GetComponent<Character>(); }
};

}  // namespace bw
