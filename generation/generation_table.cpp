/*
 * Translates between generation action classes and the names a world file stores, and carries the
 * driver's settings to and from a WorldGenerationBlock. One static table serves both directions:
 * Describe finds the name by runtime type, and Install creates the component by name. Describe
 * gives a block only when the object has an action listed in the table and a VoxelGeneration
 * driver.
 */
#include "generation/generation_table.h"

#include <array>
#include <typeindex>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "generation/cave_generation.h"
#include "generation/generation_example.h"
#include "generation/voxel_generation.h"

namespace bw {

namespace {
struct Entry {
  std::string_view name;
  std::type_index type;
  // Points at one instantiation of Add, which lets a name read at run time select a component type
  // fixed at compile time.
  BaseGeneration& (*add)(GameObject&);
};

template <class T>
BaseGeneration& Add(GameObject& o) {
  return o.AddComponent<T>();
}

// An action class without a row here can be neither described nor added by name. The type and the
// Add argument of a row must name the same class, or a saved world would come back with a
// different action.
const std::array<Entry, 4>& Table() {
  static const std::array<Entry, 4> table = {{
      {"BaseGeneration", typeid(BaseGeneration), &Add<BaseGeneration>},
      {"BlankGeneration", typeid(BlankGeneration), &Add<BlankGeneration>},
      {"CaveGeneration", typeid(CaveGeneration), &Add<CaveGeneration>},
      {"GenerationExample", typeid(GenerationExample), &Add<GenerationExample>},
  }};
  return table;
}
}  // namespace

std::string_view GenerationTable::ClassNameOf(const BaseGeneration& action) {
  for (const Entry& e : Table()) {
    // typeid on the reference yields the object's dynamic type and the match is exact, so a class
    // derived from a listed one does not pass for its base.
    if (e.type == std::type_index(typeid(action))) return e.name;
  }
  return {};
}

BaseGeneration* GenerationTable::AddAction(GameObject& object, std::string_view className) {
  for (const Entry& e : Table()) {
    if (e.name == className) return &e.add(object);
  }
  Log::Error("No generation action is called \"" + std::string(className) +
                 "\"; the world is loaded without one",
             &object);
  return nullptr;
}

std::optional<WorldGenerationBlock> GenerationTable::Describe(
    const GameObject& terrainObject) const {
  const auto* action = terrainObject.GetComponent<BaseGeneration>();
  if (!action) return std::nullopt;
  const auto* driver = terrainObject.GetComponent<VoxelGeneration>();
  if (!driver) {
    // The cave driver's settings have no place in the file: the world is saved without them.
    Log::Warning("A generation action without its driver: its settings are not saved",
                 &terrainObject);
    return std::nullopt;
  }
  const std::string_view name = ClassNameOf(*action);
  if (name.empty()) {
    Log::Warning("This generation action has no name a world file can keep", &terrainObject);
    return std::nullopt;
  }
  return WorldGenerationBlock{driver->generationDistance, driver->updateDistance,
                              driver->chunksPerFrame, driver->destroyUnusedChunks,
                              std::string(name)};
}

void GenerationTable::Install(GameObject& terrainObject, const WorldGenerationBlock& block) const {
  Scene& scene = terrainObject.scene();
  if (auto* old = terrainObject.GetComponent<VoxelGeneration>()) scene.Destroy(*old);
  if (auto* old = terrainObject.GetComponent<BaseGeneration>()) scene.Destroy(*old);
  // The driver wakes while it is being added, before the block's settings are copied in, so Awake
  // sees the default values.
  auto& driver = terrainObject.AddComponent<VoxelGeneration>();
  driver.generationDistance = block.generationDistance;
  driver.updateDistance = block.updateDistance;
  driver.chunksPerFrame = block.chunksPerFrame;
  driver.destroyUnusedChunks = block.destroyUnusedChunks;
  // The old action stays until the end of the frame and the new driver found it on waking:
  // point it at the new one.
  if (BaseGeneration* action = AddAction(terrainObject, block.actionClass)) driver.Bind(*action);
}

}  // namespace bw
