#pragma once
// A room of the level: a 2D box (on the x-y plane, around the object's position) and a flag that
// is set while the first player stands inside it.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace bw {

class Room : public Component {
 public:
  Vec2 boxOffset{0, 0};
  Vec2 boxSize{10, 10};
  bool currentRoom = false;

  void Update() override;

  bool Contains(Vec3 position) const;
  static std::vector<Room*> RoomsContaining(const Scene& scene, Vec3 position);
};

}  // namespace bw
