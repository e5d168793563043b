/*
 * Builds a small fixed landscape and then the camera and sun that show it. The ground is written
 * column by column from GroundHeight, and PlantTree asks that same function for its footing, so
 * trees meet the surface without reading the terrain back. Ground comes before trees.
 */
#include "scenes/chunk_test_scene.h"

#include "blockworld/voxel_terrain.h"
#include "engine/core/components/rendering.h"
#include "engine/core/engine.h"
#include "engine/core/noise.h"
#include "engine/core/scene.h"
#include "scenes/block_assets.h"

namespace bw {

namespace {

constexpr int kChunksAcross = 3;  // 3 x 3 chunks of ground, two chunks deep
// These must match the list positions in MakeCatalogue. Wool holds 7 there, hence the gap before
// coal.
constexpr BlockId kGrass = 0, kStone = 1, kDirt = 2, kSand = 3, kBedrock = 4, kWood = 5,
                  kLeaves = 6, kCoal = 8;

int GroundHeight(int x, int z) {
  // The cast drops the fraction: a noise value of 0.35 gives 12 + 3 = 15.
  return 12 + static_cast<int>(10.0f * Noise::Perlin(x * 0.04f + 0.5f, z * 0.04f + 0.25f));
}

void BuildGround(VoxelTerrain& terrain, int size) {
  const int extent = kChunksAcross * size;
  for (int x = 0; x < extent; ++x) {
    for (int z = 0; z < extent; ++z) {
      const int h = GroundHeight(x, z);
      for (int y = 0; y <= h; ++y) {
        // For h = 15: bedrock at 0, stone from 1 to 12, dirt at 13 and 14, grass at 15. Only the
        // stone range can turn to coal, as at x = 1, y = 3, z = 0, where the sum is 46.
        BlockId id = kStone;
        if (y == 0)
          id = kBedrock;
        else if (y == h)
          id = h < 14 ? kSand : kGrass;
        else if (y > h - 3)
          id = h < 14 ? kSand : kDirt;
        else if ((x * 7 + y * 13 + z * 5) % 23 == 0)
          id = kCoal;
        terrain.SetBlockID(x, y, z, id);
      }
    }
  }
}

void PlantTree(VoxelTerrain& terrain, int x, int z) {
  const int base = GroundHeight(x, z) + 1;
  terrain.Fill(Vec3(x - 2, base + 3, z - 2), Vec3(x + 3, base + 5, z + 3), kLeaves);
  terrain.Fill(Vec3(x - 1, base + 5, z - 1), Vec3(x + 2, base + 6, z + 2), kLeaves);
  // Filled last because the trunk runs up through the leaf boxes and has to replace the leaves
  // there.
  terrain.Fill(Vec3(x, base, z), Vec3(x + 1, base + 5, z + 1), kWood);
}

}  // namespace

void BuildChunkTestScene(Scene& scene) {
  const BlockAssets assets = LoadBlockAssets(scene.engine());

  GameObject& world = scene.CreateGameObject("WorldGen");
  VoxelTerrain& terrain = world.AddComponent<VoxelTerrain>();
  terrain.blockDictionary = assets.catalogue;
  terrain.material = assets.material;
  BuildGround(terrain, terrain.ChunkSize);
  PlantTree(terrain, 10, 12);
  PlantTree(terrain, 30, 33);
  PlantTree(terrain, 36, 14);
  // The chunks mesh themselves once their visibility components see the camera.

  const float extent = static_cast<float>(kChunksAcross * terrain.ChunkSize);
  GameObject& camera = scene.CreateGameObject("Main Camera");
  camera.tag = "MainCamera";
  camera.transform().SetPosition({-12, 40, -12});
  camera.transform().LookAt(Vec3{extent * 0.5f, 12, extent * 0.5f});
  camera.AddComponent<Camera>().backgroundColor = Color(0.53f, 0.74f, 0.92f);

  GameObject& sun = scene.CreateGameObject("Directional Light");
  sun.transform().SetRotation(Euler(50, 30, 0));
  sun.AddComponent<Light>().intensity = 1.1f;
}

}  // namespace bw
