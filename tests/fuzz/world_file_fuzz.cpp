// Feeds arbitrary bytes to the world loader, as a damaged or hostile world file would: it must
// refuse or load, never crash, hang or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "blockworld/action_queue.h"
#include "blockworld/block_info.h"
#include "blockworld/voxel_terrain.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace {

struct Harness {
  Harness() : scene(engine.CreateScene("fuzz")) {
    auto catalogue = std::make_shared<bw::BlockDictionary>();
    catalogue->name = "Blocks";
    for (bw::BlockId id = 0; id <= 8; ++id) {
      auto info = std::make_shared<bw::BlockInfo>();
      info->id = id;
      catalogue->blocksInfo.push_back(info);
    }
    auto material = std::make_shared<bw::Material>();
    material->name = "Atlas";
    bw::AssetRegistry::Of(engine).Add("Blocks", catalogue);
    bw::AssetRegistry::Of(engine).Add("Atlas", material);
    terrain = &scene.CreateGameObject("WorldGen").AddComponent<bw::VoxelTerrain>();
    terrain->blockDictionary = catalogue;
    terrain->material = material;
  }
  bw::Engine engine;
  bw::Scene& scene;
  bw::VoxelTerrain* terrain;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness* harness = new Harness();
  harness->terrain->ApplyWorld(std::string_view(reinterpret_cast<const char*>(data), size), false);
  // What a load made goes at the end of the frame, as in play.
  harness->engine.Frame(0.0f);
  return 0;
}
