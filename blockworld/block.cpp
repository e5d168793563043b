/*
 * Binds a block record to its kind, either by looking its id up in the catalogue of the chunk's
 * store or by taking a kind already known.
 */
#include "blockworld/block.h"

#include "blockworld/chunk.h"
#include "blockworld/voxel_terrain.h"
#include "engine/core/log.h"

namespace bw {

Block::Block(Chunk* chunk, BlockId id) : id_(id), parent_(chunk) {
  VoxelTerrain* store = chunk ? chunk->parent() : nullptr;
  if (!store) {
    Log::Warning(
        "A block has been created using 'new Block()', please create block using "
        "VoxelTerrain.SetBlockID() instead.");
    return;
  }
  if (store->blockDictionary) SetBlockInfo(*store->blockDictionary);
}

Block::Block(Chunk* chunk, BlockId id, std::shared_ptr<const BlockInfo> kind)
    : id_(id), blockInfo_(std::move(kind)), parent_(chunk) {}

std::string Block::ToString() const { return blockInfo_ ? blockInfo_->blockName : "ERROR"; }

void Block::SetBlockInfo(const BlockDictionary& dictionary) {
  // Copying the shared pointer makes the record a co-owner, so the kind outlives its removal from
  // the catalogue.
  if (const auto* found = dictionary.Find(id_)) blockInfo_ = *found;
}

}  // namespace bw
