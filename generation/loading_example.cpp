/*
 * Restores the play world when the scene starts and saves it on request. Start needs the terrain
 * first; it then loads or creates the world file, refreshes the terrain and places the spawn point
 * from the stored preferences. The main save and the cave save share SavePlayerAndInventories,
 * while LoadWorlds writes the world itself and then raises an event.
 */
#include "generation/loading_example.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "frameworks/character/game_event_bus.h"
#include "frameworks/inventory/inventory.h"

namespace bw {

namespace {
// The spawn point always goes to this height; the saved height is written but never read.
constexpr float kSpawnHeight = 30.0f;
}  // namespace

void LoadingExample::Start() {
  Scene& s = scene();
  GameObject* spawn = s.Find("InitialSpawnPoint");
  if (GameObject* worldGen = s.Find("WorldGen")) terrain = worldGen->GetComponent<VoxelTerrain>();
  // Without a terrain the spawn point is not moved either.
  if (!terrain) return;

  const auto& folder = engine().dataFolder();
  if (VoxelTerrain::WorldExists(folder, kPlayWorldName)) terrain->LoadWorld(kPlayWorldName, false);
  // On the very first start the world file is made from whatever the store holds now.
  if (!VoxelTerrain::WorldExists(folder, kPlayWorldName)) {
    terrain->SaveWorld(kPlayWorldName);
    terrain->LoadWorld(kPlayWorldName, false);
  }
  terrain->FastRefresh();

  Prefs& prefs = engine().prefs();
  // Until a position has been saved, the defaults put the spawn point at x = 0 and z = 0.
  const float x = prefs.GetFloat("PlayerPosX", 0.0f);
  const float z = prefs.GetFloat("PlayerPosZ", 0.0f);
  if (spawn) spawn->transform().SetPosition({x, kSpawnHeight, z});
}

void SavePlayerAndInventories(Scene& scene, bool withPosition) {
  if (withPosition) {
    // Without a player the stored position stays as it was, and the inventories below are still
    // saved.
    if (GameObject* player = scene.FindWithTag("Player")) {
      const Vec3 p = player->transform().position();
      Prefs& prefs = scene.engine().prefs();
      prefs.SetFloat("PlayerPosX", p.x);
      prefs.SetFloat("PlayerPosY", p.y);
      prefs.SetFloat("PlayerPosZ", p.z);
      prefs.Save();
    }
  }
  for (Inventory* inventory : Inventory::AllInventories(scene)) {
    Log::Error(inventory->InventoryName(), inventory);
    inventory->SaveInventory();
  }
}

void LoadingExample::SaveWorldButtonPressed() {
  SavePlayerAndInventories(scene(), true);
  if (terrain) terrain->SaveWorld(kPlayWorldName);
}

void LoadingExample::SaveWorldButtonPressedCave() { SavePlayerAndInventories(scene(), false); }

void LoadWorlds::SaveWorldButtonPressed() {
  if (terrain) terrain->SaveWorld(kPlayWorldName);
  GameEventBus::Trigger(scene(), "Save");
}

}  // namespace bw
