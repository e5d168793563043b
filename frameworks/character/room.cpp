/*
 * Tests positions against a box centred on the object plus an offset, both to refresh the
 * current-room flag on update and to list the rooms around a point.
 */
#include "frameworks/character/room.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "frameworks/character/character.h"
#include "frameworks/character/level_manager.h"

namespace bw {

// Edges count as inside and z is ignored: a box 10 wide centred on x = 2 covers -3 to 7.
bool Room::Contains(Vec3 position) const {
  const Vec3 origin = transform().position();
  const Vec2 center = Vec2(origin.x, origin.y) + boxOffset;
  return std::abs(position.x - center.x) <= boxSize.x * 0.5f &&
         std::abs(position.y - center.y) <= boxSize.y * 0.5f;
}

void Room::Update() {
  LevelManager* level = LevelManager::Instance(scene());
  const auto players = level ? level->Players() : std::vector<Character*>{};
  currentRoom = !players.empty() && Contains(players.front()->transform().position());
}

std::vector<Room*> Room::RoomsContaining(const Scene& scene, Vec3 position) {
  std::vector<Room*> found;
  for (Room* room : scene.FindObjectsOfType<Room>()) {
    if (room->Contains(position)) found.push_back(room);
  }
  return found;
}

}  // namespace bw
