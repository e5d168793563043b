#pragma once
// The block catalogue: block kinds with their names, transparency, durability and atlas tiles.
// Catalogues and their kinds are named assets made by scene content; the game reads them only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bw {

// Block ids: -1 is an empty cell, catalogue ids run from 0 to 32767.
using BlockId = int16_t;
inline constexpr BlockId kNoBlock = -1;

// Atlas tiles of one kind, one per cube face, numbered row by row from the top-left tile.
struct BlockTexture {
  int32_t front = 0;   // toward -z
  int32_t left = 0;    // toward -x
  int32_t back = 0;    // toward +z
  int32_t right = 0;   // toward +x
  int32_t top = 0;     // toward +y
  int32_t bottom = 0;  // toward -y

  // The tile of face 0..5 in the order above.
  int32_t Face(int face) const;
};

struct BlockInfo {
  std::string name;  // the asset's own name
  BlockId id = 0;
  std::string blockName = "Default";
  bool transparent = false;
  float durability = 1.0f;  // kept with the kind for content; nothing in play reads it
  BlockTexture blockTexture;

  // After an edit: the id into 0..32767, the durability to 0 or more.
  void Validate();
};

struct BlockDictionary {
  std::string name;  // the asset's name, which saved worlds use to name their catalogue
  std::vector<std::shared_ptr<BlockInfo>> blocksInfo;

  // The first kind with this id, or null.
  const std::shared_ptr<BlockInfo>* Find(BlockId id) const;
};

}  // namespace bw
