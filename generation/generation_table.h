#pragma once
// The generation actions a world file can name, by class name, and what the world file needs
// from the generation side: reading the driver's settings and putting a driver and an action
// back on the terrain object.

#include <string_view>

#include "blockworld/world_generation_binding.h"

namespace bw {

class BaseGeneration;

class GenerationTable : public WorldGenerationBinding {
 public:
  // The class name of an action ("CaveGeneration"), or empty for a class the table lacks.
  static std::string_view ClassNameOf(const BaseGeneration& action);
  // A new action of the named class on `object`; null (and reported) for an unknown name.
  static BaseGeneration* AddAction(GameObject& object, std::string_view className);

  std::optional<WorldGenerationBlock> Describe(const GameObject& terrainObject) const override;
  void Install(GameObject& terrainObject, const WorldGenerationBlock& block) const override;
};

}  // namespace bw
