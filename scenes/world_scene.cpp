/*
 * Assembles the open world around a player that flies by itself. The order follows the
 * dependencies: the generation binding and block assets come first, then the player with its
 * camera, then the sky, whose dome hangs from the camera, and last the terrain object, whose
 * driver needs that camera. The day cycle and the terrain components are set up on inactive
 * objects, which are switched on once their fields are filled.
 */
#include "scenes/world_scene.h"

#include "blockworld/voxel_terrain.h"
#include "engine/core/components/primitives.h"
#include "engine/core/components/rendering.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "generation/generation_example.h"
#include "generation/generation_table.h"
#include "generation/loading_example.h"
#include "generation/voxel_generation.h"
#include "play/day_and_night_control.h"
#include "scenes/block_assets.h"

namespace bw {

namespace {

// Carries the player (and the camera on it) across the land at a steady height and speed.
class FlyOver : public Component {
 public:
  Vec3 velocity{0, 0, 4};
  // Moves along world axes, so turning the player would not change its course. A 0.02 second frame
  // covers 0.08 units.
  void Update() override { transform().Translate(velocity * time().deltaTime(), Space::World); }
};

void BuildSky(Scene& scene, GameObject& cameraObject) {
  GameObject& sun = scene.CreateGameObject("Directional Light");
  Light& light = sun.AddComponent<Light>();
  // Becomes the full daylight strength, because the cycle's Start caches this value and scales it
  // from then on.
  light.intensity = 1.1f;

  // The star dome goes round the camera. Until the sky has a picture of stars its renderer stays
  // off; the cycle still fades its material.
  GameObject& dome = scene.CreateGameObject("StarDome", &cameraObject.transform());
  dome.transform().SetLocalScale(Vec3(500));
  auto stars = std::make_shared<Material>();
  stars->name = "Stars";
  stars->shader = "Unlit/Transparent";
  dome.AddComponent<MeshFilter>().mesh = MakeCubeMesh();
  MeshRenderer& domeRenderer = dome.AddComponent<MeshRenderer>();
  domeRenderer.material = stars;
  domeRenderer.SetEnabled(false);

  GameObject& holder = scene.CreateGameObject("Day and Night Controller");
  // Kept off until the fields below are set, since Start reads the light, the dome and StartDay.
  holder.SetActive(false);
  auto& cycle = holder.AddComponent<DayAndNightControl>();
  cycle.StartDay = true;
  cycle.directionalLight = &light;
  cycle.StarDome = &dome;
  // The moon objects are bare transforms for the cycle to turn; they get no mesh or renderer here.
  cycle.moon = &scene.CreateGameObject("Moon");
  cycle.moonState = &scene.CreateGameObject("MoonFace");
  // The three colours follow the field order of DayColors: sky, equator, then the one used for the
  // ground.
  cycle.dawnColors = {Color(0.85f, 0.55f, 0.45f), Color(0.55f, 0.40f, 0.35f),
                      Color(0.25f, 0.20f, 0.18f)};
  cycle.dayColors = {Color(0.62f, 0.72f, 0.85f), Color(0.45f, 0.48f, 0.52f),
                     Color(0.28f, 0.26f, 0.24f)};
  cycle.nightColors = {Color(0.06f, 0.07f, 0.14f), Color(0.04f, 0.05f, 0.09f),
                       Color(0.02f, 0.02f, 0.03f)};
  holder.SetActive(true);
}

}  // namespace

void BuildWorldScene(Scene& scene) {
  Engine& engine = scene.engine();
  // A binding that is already in place is kept, so building the scene again doesn't replace it.
  if (!engine.FindService<WorldGenerationBinding>()) {
    engine.SetService<WorldGenerationBinding>(std::make_unique<GenerationTable>());
  }
  const BlockAssets assets = LoadBlockAssets(engine);

  GameObject& spawn = scene.CreateGameObject("InitialSpawnPoint");
  GameObject& player = scene.CreateGameObject("Player");
  player.tag = "Player";
  // Above the mountains west of the origin, heading north over them.
  player.transform().SetPosition({-230, 66, 130});
  player.AddComponent<FlyOver>();

  GameObject& cameraObject = scene.CreateGameObject("Main Camera", &player.transform());
  cameraObject.tag = "MainCamera";
  // Sits exactly at the player, so FlyOver carries the view along without the camera needing any
  // movement code.
  cameraObject.transform().SetLocalPosition({0, 0, 0});
  cameraObject.transform().SetRotation(Euler(30, 20, 0));
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.backgroundColor = Color(0.53f, 0.74f, 0.92f);
  camera.farClipPlane = 400;

  BuildSky(scene, cameraObject);

  // Built inactive so that every component wakes with its settings in place.
  GameObject& worldGen = scene.CreateGameObject("WorldGen");
  worldGen.SetActive(false);
  VoxelTerrain& terrain = worldGen.AddComponent<VoxelTerrain>();
  terrain.blockDictionary = assets.catalogue;
  terrain.material = assets.material;
  terrain.renderDistance = 96;
  terrain.disposeDistance = 160;
  worldGen.AddComponent<GenerationExample>();
  auto& driver = worldGen.AddComponent<VoxelGeneration>();
  driver.camera = &camera;
  // Replaces the 128 that the VoxelGeneration constructor sets, so it has to come after the
  // component is added.
  driver.generationDistance = 48;
  driver.updateDistance = 8;
  worldGen.AddComponent<LoadingExample>();
  worldGen.SetActive(true);
  (void)spawn;
}

}  // namespace bw
