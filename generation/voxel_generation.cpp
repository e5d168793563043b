#include "generation/voxel_generation.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "frameworks/character/health.h"
#include "play/day_and_night_control.h"

namespace bw {

namespace {
constexpr int16_t kCoal = 8;
constexpr int16_t kBedrock = 4;
constexpr float kFallDamageDepth = -30.0f;
}  // namespace

void VoxelGeneration::Start() {
  Scene& s = scene();
  player = s.FindWithTag("Player");
  zomb = s.Find("RealZombies2 (6)");
  sheep = s.Find("Sheep (12)");
  chicken = s.Find("Chicken (20)");
  // The first step of the routine runs inside this call, so the first pass is planned with the
  // scene's distance and budget; every later one with these.
  GenerationDriver::Start();
  generationDistance = 128;
  chunksPerFrame = 1;
}

void VoxelGeneration::Update() {
  player = scene().FindWithTag("Player");
  GenerationDriver::Update();
}

GameObject& VoxelGeneration::Spawn(const GameObject& original, Vec3 at) {
  // Creatures turn about the vertical axis only, each by its own whole number of degrees.
  const int yaw = engine().random().Range(0, 359);
  return scene().Instantiate(original, at, Euler(0, static_cast<float>(yaw), 0));
}

void VoxelGeneration::SpawnZombie(Vec3 p) {
  auto* cycle = scene().FindObjectOfType<DayAndNightControl>();
  if (!zomb || !cycle || cycle->currentTime >= 0.4f) return;
  Log::Error("Zo Tried", this);
  GameObject& copy = Spawn(*zomb, {p.x, p.y + 10, p.z + 20});
  Log::Error("Zo Worked", this);
  copy.SetActive(true);
}

void VoxelGeneration::SpawnFlock(const Ref<GameObject>& original, int count, float height,
                                 Vec3 p) {
  Random& random = engine().random();
  const int dz = random.Range(15, 24);
  const int dx = random.Range(15, 24);
  if (!original) return;
  for (int i = 0; i < count; ++i) {
    Spawn(*original, {p.x + dx, p.y + height, p.z + dz}).SetActive(true);
  }
}

void VoxelGeneration::BuildBlockRun(Vec3 p) {
  Random& random = engine().random();
  VoxelTerrain& world = *terrain();
  const int a = random.Range(5, 7);
  const int b = random.Range(5, 7);
  const float x0 = p.x + b;
  const float z0 = p.z + a + 6;
  float y = p.y - 3;
  // A fresh bound before every step: the very first draw may end the run before it starts.
  for (int n = 0; n < random.Range(0, 14); ++n) {
    const Vec3 A{x0 + n, y, z0 + n};
    const Vec3 B{x0 + n + 1, y, z0 + n};
    const Vec3 C{x0 + n + 1, y + 1, z0 + n};
    for (int tries = 0; tries < 3; ++tries) {
      if (world.GetBlock(C)) {
        y += 1;
      } else {
        world.SetBlockID(A, kCoal);
        world.SetBlockID(B, kCoal);
      }
    }
  }
  world.FastRefresh();
}

void VoxelGeneration::BuildPillar(Vec3 p) {
  Random& random = engine().random();
  VoxelTerrain& world = *terrain();
  const int a = random.Range(1, 9);
  const int b = random.Range(1, 9);
  const float x = p.x + b;
  const float z = p.z + a;
  if (!world.GetBlock(Vec3{x, p.y - 2, z})) return;
  for (int k = -10; k <= 39; ++k) {
    const float y = p.y + 5 - k;
    const Vec3 core[] = {{x, y, z + 5}, {x, y, z + 6}, {x + 1, y, z + 5}, {x + 1, y, z + 6}};
    for (const Vec3& c : core) world.SetBlockID(c, -1);
    if (k == -10) {
      // The trophy crowns the top level; looked up now, and left as the original is.
      if (GameObject* trophy = scene().Find("Silver Trophy 1")) {
        Spawn(*trophy, {x + 1, y, z + 6});
      }
    } else {
      const Vec3 ring[] = {{x - 1, y, z + 5}, {x - 1, y, z + 6}, {x + 2, y, z + 5},
                           {x + 2, y, z + 6}, {x, y, z + 7},     {x + 1, y, z + 7},
                           {x, y, z + 4},     {x + 1, y, z + 4}};
      for (const Vec3& c : ring) world.SetBlockID(c, kBedrock);
      const Vec3 filled[] = {{x, y, z + 6}, {x + 1, y, z + 6}, {x, y, z + 5}, {x + 1, y, z + 5}};
      for (const Vec3& c : filled) world.SetBlockID(c, kBedrock);
    }
    world.FastRefresh();
  }
}

void VoxelGeneration::AfterChunk(Chunk&) {
  Random& random = engine().random();
  const int r1 = random.Range(1, 499);
  const int r2 = random.Range(1, 4999);
  // Every event happens around the player; without one there is nothing to do.
  if (!player || !terrain()) return;
  const Vec3 p = player->transform().position();

  if (r1 >= 10 && r1 <= 12) {
    SpawnZombie(p);
  } else if (r1 == 13) {
    SpawnFlock(sheep, 2, 10, p);
  } else if (r1 == 14) {
    SpawnFlock(chicken, 4, 0, p);
  } else if (r1 >= 15 && r1 <= 17) {
    BuildBlockRun(p);
  }
  if (r2 <= 7) BuildPillar(p);

  if (p.y < kFallDamageDepth) {
    if (auto* health = player->GetComponent<Health>()) {
      health->Damage(1, nullptr, 0, 0, Vec3(0.0f));
    }
  }
}

}  // namespace bw
