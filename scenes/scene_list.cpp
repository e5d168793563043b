#include "scenes/scene_list.h"

#include "engine/core/engine.h"
#include "scenes/chunk_test_scene.h"
#include "scenes/sandbox_scene.h"
#include "scenes/world_scene.h"

namespace bw {

void RegisterScenes(Engine& engine) {
  // Until the menu exists the sandbox opens the game.
  engine.RegisterScene("Sandbox", BuildSandboxScene);
  engine.RegisterScene("ChunkTest", BuildChunkTestScene);
  engine.RegisterScene("World", BuildWorldScene);
}

}  // namespace bw
