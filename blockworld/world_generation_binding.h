#pragma once
// What the world file needs from world generation, which sits above the block world: reading
// the generation settings off the terrain object, and putting a driver and an action back on it.
// The generation side provides it as an engine service.

#include <optional>

#include "blockworld/world_file_codec.h"
#include "engine/core/engine.h"

namespace bw {

class GameObject;

class WorldGenerationBinding : public EngineService {
 public:
  // The driver's settings and the action's class name, or none when the object carries no
  // generation action (or an action without the driver that owns the settings).
  virtual std::optional<WorldGenerationBlock> Describe(const GameObject& terrainObject) const = 0;
  // Destroys the object's driver and action (at the end of the frame), then adds a new driver
  // with the block's settings and a new action of the named class. An unknown class name is
  // reported and the action skipped.
  virtual void Install(GameObject& terrainObject, const WorldGenerationBlock& block) const = 0;
};

}  // namespace bw
