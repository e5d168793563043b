#pragma once
// The record an occupied cell holds: its id, its kind (bound once, when the record is made) and
// the chunk whose cell holds it. Records are small values; the chunk keeps cells compactly and
// hands out records on request.

#include <memory>
#include <string>

#include "blockworld/block_info.h"

namespace bw {

class Chunk;

class Block {
 public:
  // A record for a cell of `chunk`, bound to the kind the chunk's store catalogue gives `id`.
  // Without a chunk or a store there is no catalogue: the record has no kind, and we say so.
  Block(Chunk* chunk, BlockId id);
  // A record whose kind is already known (as read back from a chunk).
  Block(Chunk* chunk, BlockId id, std::shared_ptr<const BlockInfo> kind);

  BlockId id() const { return id_; }
  const std::shared_ptr<const BlockInfo>& blockInfo() const { return blockInfo_; }
  Chunk* parent() const { return parent_; }

  // The kind's name, or "ERROR" for a record without a kind.
  std::string ToString() const;

 private:
  // Binds the first kind of the catalogue with this record's id; no match keeps what it had.
  void SetBlockInfo(const BlockDictionary& dictionary);

  BlockId id_;
  std::shared_ptr<const BlockInfo> blockInfo_;
  Chunk* parent_;
};

}  // namespace bw
