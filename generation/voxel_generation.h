#pragma once
// The generation driver of the open world, with its world events after every chunk: creatures
// near the player (zombies only at night), runs of coal, trophy pillars, and damage to a player
// who has fallen far below the world.

#include "engine/core/ref.h"
#include "generation/generation_driver.h"

namespace bw {

class VoxelGeneration : public GenerationDriver {
 public:
  VoxelGeneration() { generationDistance = 128; }

  void Start() override;
  void Update() override;

 protected:
  void AfterChunk(Chunk& chunk) override;

 private:
  GameObject& Spawn(const GameObject& original, Vec3 at);
  void SpawnZombie(Vec3 p);
  void SpawnFlock(const Ref<GameObject>& original, int count, float height, Vec3 p);
  void BuildBlockRun(Vec3 p);
  void BuildPillar(Vec3 p);

  Ref<GameObject> zomb;
  Ref<GameObject> sheep;
  Ref<GameObject> chicken;
  Ref<GameObject> player;
};

}  // namespace bw
