#pragma once
// The level's bookkeeping of its player characters. One per scene.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace bw {

class Character;

class LevelManager : public Component {
 public:
  // Scene data may list them; left empty, every player character of the scene at start.
  std::vector<Ref<Character>> players;

  void Start() override;

  static LevelManager* Instance(const Scene& scene);
  // The players still present, the first one first.
  std::vector<Character*> Players() const;
  void ReplacePlayer(Character* before, Character* after);
};

}  // namespace bw
