/*
 * Supplies the block catalogue and the material chunks are drawn with, generating in code whatever
 * the asset registry lacks. LoadBlockAssets looks each one up by name, and builds and registers it
 * only when the lookup fails. Tile numbers tie the two halves together: the catalogue's faces
 * refer to the tiles that MakeAtlas paints from kLooks, so a change to one side has to be matched
 * on the other.
 */
#include "scenes/block_assets.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "blockworld/block_info.h"
#include "engine/core/assets.h"
#include "engine/core/components/rendering.h"

namespace bw {

namespace {

// The atlas is 16 * 8 = 128 pixels on a side. Tiles without an entry in kLooks stay zero, which is
// fully transparent.
constexpr int kTilesPerRow = 16;
constexpr int kTilePixels = 8;

// Atlas tiles, numbered row by row from the top-left one.
enum Tile : int32_t {
  kGrassTop,
  kGrassSide,
  kDirtTile,
  kStoneTile,
  kSandTile,
  kBedrockTile,
  kBarkTile,
  kRingsTile,
  kLeavesTile,
  kWoolTile,
  kCoalTile,
};

struct TileLook {
  uint8_t r, g, b;
  int speckle;  // how far pixels stray from the base colour
};

// Indexed by Tile, so the entries must keep the enum's order.
const TileLook kLooks[] = {
    {88, 160, 60, 24},   {120, 90, 60, 18},  {122, 88, 58, 18},   {128, 128, 128, 22},
    {220, 206, 150, 12}, {60, 60, 64, 40},   {104, 78, 46, 16},   {170, 140, 90, 14},
    {56, 120, 40, 40},   {232, 232, 232, 8}, {110, 110, 110, 22},
};

// A fixed hash, so the atlas comes out the same on every run.
int Speckle(int x, int y, int tile, int spread) {
  // The products are taken as signed int before the cast, so arguments must stay small. Pixel
  // coordinates up to 7 and tiles up to 10 fit; a tile number of 26 would overflow.
  uint32_t h = static_cast<uint32_t>(x * 73856093) ^ static_cast<uint32_t>(y * 19349663) ^
               static_cast<uint32_t>(tile * 83492791);
  h = (h ^ (h >> 13)) * 0x5bd1e995u;
  // Maps the hash to -spread..spread inclusive: a spread of 10 takes the remainder by 21, 0 to 20,
  // and shifts it to -10 to 10.
  return static_cast<int>((h >> 8) % static_cast<uint32_t>(2 * spread + 1)) - spread;
}

std::shared_ptr<Texture> MakeAtlas() {
  const int size = kTilesPerRow * kTilePixels;
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4, 0);
  for (int tile = 0; tile < static_cast<int>(std::size(kLooks)); ++tile) {
    const int tx = (tile % kTilesPerRow) * kTilePixels, ty = (tile / kTilesPerRow) * kTilePixels;
    for (int y = 0; y < kTilePixels; ++y) {
      for (int x = 0; x < kTilePixels; ++x) {
        TileLook look = kLooks[tile];
        if (tile == kGrassSide && y < 2) look = kLooks[kGrassTop];  // grass hangs over the edge
        // With a spread of 10, only the offsets 7 to 10 pass, 4 of 21 possible values, which
        // scatters dark flecks over the stone colour.
        if (tile == kCoalTile && Speckle(x, y, tile, 10) > 6) look = {30, 30, 30, 6};
        // One offset serves all three channels, so a pixel gets lighter or darker without a change
        // of tint. For leaves it also decides alpha: the speckle is 40, so offsets below -20
        // become gaps.
        const int d = Speckle(x, y, tile, look.speckle);
        uint8_t* p = &pixels[(static_cast<size_t>(ty + y) * size + tx + x) * 4];
        p[0] = static_cast<uint8_t>(std::clamp(look.r + d, 0, 255));
        p[1] = static_cast<uint8_t>(std::clamp(look.g + d, 0, 255));
        p[2] = static_cast<uint8_t>(std::clamp(look.b + d, 0, 255));
        // Gaps in the leaves let light through, as transparent blocks should.
        p[3] = tile == kLeavesTile && d < -look.speckle / 2 ? 0 : 255;
      }
    }
  }
  auto atlas = std::make_shared<Texture>();
  atlas->name = kBlockAtlasName;
  atlas->SetPixels(size, size, std::move(pixels));
  return atlas;
}

std::shared_ptr<BlockDictionary> MakeCatalogue() {
  struct Kind {
    const char* name;
    bool transparent;
    BlockTexture tiles;
  };
  auto same = [](int32_t t) { return BlockTexture{t, t, t, t, t, t}; };
  // The ids the game's components rely on: 0 grass-topped ground to 8 coal.
  const Kind kinds[] = {
      {"Grass", false, {kGrassSide, kGrassSide, kGrassSide, kGrassSide, kGrassTop, kDirtTile}},
      {"Stone", false, same(kStoneTile)},
      {"Dirt", false, same(kDirtTile)},
      {"Sand", false, same(kSandTile)},
      {"Bedrock", false, same(kBedrockTile)},
      {"Wood", false, {kBarkTile, kBarkTile, kBarkTile, kBarkTile, kRingsTile, kRingsTile}},
      {"Leaves", true, same(kLeavesTile)},
      {"Wool", false, same(kWoolTile)},
      {"Coal", false, same(kCoalTile)},
  };
  auto catalogue = std::make_shared<BlockDictionary>();
  catalogue->name = kBlockCatalogueName;
  // A block's id is its place in the list, so inserting or reordering kinds renumbers the blocks
  // after it.
  for (size_t id = 0; id < std::size(kinds); ++id) {
    auto info = std::make_shared<BlockInfo>();
    info->id = static_cast<BlockId>(id);
    info->name = info->blockName = kinds[id].name;
    info->transparent = kinds[id].transparent;
    info->blockTexture = kinds[id].tiles;
    info->Validate();
    catalogue->blocksInfo.push_back(std::move(info));
  }
  return catalogue;
}

}  // namespace

BlockAssets LoadBlockAssets(Engine& engine) {
  AssetRegistry& assets = AssetRegistry::Of(engine);
  auto catalogue = assets.Find<BlockDictionary>(kBlockCatalogueName);
  if (!catalogue) {
    catalogue = MakeCatalogue();
    assets.Add(kBlockCatalogueName, catalogue);
    // Each block can also be looked up singly by its own name, so names must not clash.
    for (const auto& info : catalogue->blocksInfo) assets.Add(info->name, info);
  }
  auto material = assets.Find<Material>(kBlockMaterialName);
  // Checked apart from the catalogue, so a material registered beforehand is used as it is and no
  // atlas is painted.
  if (!material) {
    auto atlas = MakeAtlas();
    assets.Add(kBlockAtlasName, atlas);
    material = std::make_shared<Material>();
    material->name = kBlockMaterialName;
    material->mainTexture = atlas;
    assets.Add(kBlockMaterialName, material);
  }
  return {catalogue, material};
}

}  // namespace bw
