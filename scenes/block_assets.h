#pragma once
// The block world's content: the catalogue of block kinds, the atlas picture and the material
// chunks are drawn with, registered by name with the engine's assets.

#include <memory>

namespace bw {

class Engine;
class Material;
struct BlockDictionary;

inline constexpr const char* kBlockCatalogueName = "Blocks";
inline constexpr const char* kBlockMaterialName = "BlockMaterial";
inline constexpr const char* kBlockAtlasName = "BlockAtlas";

struct BlockAssets {
  std::shared_ptr<BlockDictionary> catalogue;
  std::shared_ptr<Material> material;
};

// Finds the assets, making and registering them on first use.
BlockAssets LoadBlockAssets(Engine& engine);

}  // namespace bw
