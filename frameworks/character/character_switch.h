#pragma once
// Swaps the player's character for the next one of a list (another skin, another hero), in the
// same place and with the same player ID. Works only while its own object is active.

#include <vector>

#include "engine/core/clone_map.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace bw {

class Character;

class CharacterSwitchManager : public Component {
 public:
  // Character templates in switching order.
  std::vector<Ref<GameObject>> characterTemplates;

  void OnCloned(const CloneMap& map) override;

  // The new character, or null when the switch is inactive or has nothing to switch to.
  Character* SwitchCharacter();

 private:
  int currentIndex_ = -1;
};

}  // namespace bw
