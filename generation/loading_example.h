#pragma once
// Play start and the save controls: the world "Worlddd" is restored when the play scene starts
// (and made from the store's content on the very first start), the player's spawn point moves to
// where the player last saved, and the save controls write the world, the player's position and
// the inventories.

#include <map>
#include <string>

#include "blockworld/voxel_terrain.h"
#include "engine/core/component.h"

namespace bw {

class LoadingExample : public Component {
 public:
  Ref<VoxelTerrain> terrain;
  // Kept for the scenes that set them; nothing here reads them.
  int GlobalFileLock = 0;
  std::string entityId;
  std::string entityType;
  std::map<std::string, std::string> _entityFileJson;
  std::map<std::string, std::string> _tempUpdates;
  std::string ActiveUploadFileName;
  std::string NewFileName;

  void Start() override;
  // The main save: position, inventories, world.
  void SaveWorldButtonPressed();
  // The cave scene's save: inventories only.
  void SaveWorldButtonPressedCave();
};

// The second save control: the world, then the "Save" game event for everyone else.
class LoadWorlds : public Component {
 public:
  Ref<VoxelTerrain> terrain;
  Ref<GameObject> item;

  void SaveWorldButtonPressed();
  void LoadWorldFromList() {}
};

// Scene furniture with no behaviour of its own.
class SaveWorld : public Component {};

class SavePrefab : public Component {
 public:
  Ref<GameObject> saveObject;
  std::string savePathText;
  void Save() {}
};

// The world every play scene loads and saves.
inline constexpr const char* kPlayWorldName = "Worlddd";

// Writes the player's position and saves every inventory of the scene.
void SavePlayerAndInventories(Scene& scene, bool withPosition);

}  // namespace bw
