/*
 * Checks how a block record gets its kind and how a catalogue entry cleans up its own fields. Most
 * cases write an id through the terrain, read the record back with GetBlock and compare its
 * blockInfo pointer with an entry of the catalogue. The kind is looked up when the record is made,
 * so the catalogue in place at that moment decides the result. Records with no chunk or no terrain
 * are built directly, and the shared log shows what was reported.
 */
#include "blockworld/block.h"

#include <limits>

#include <gtest/gtest.h>

#include "tests/blockworld/world_fixture.h"

namespace bw::test {
namespace {

using BlockTest = WorldTest;

TEST_F(BlockTest, RecordsBindTheFirstKindWithTheirId) {
  auto twin = std::make_shared<BlockInfo>();
  twin->id = kStone;
  twin->blockName = "Second stone";
  // The twin shares stone's id but sits at the end of the list, so a lookup that let later entries
  // win would return "Second stone".
  terrain.blockDictionary->blocksInfo.push_back(twin);

  terrain.SetBlockID(0, 0, 0, kStone);
  const std::optional<Block> stone = terrain.GetBlock(0, 0, 0);
  ASSERT_TRUE(stone);
  EXPECT_EQ(stone->id(), kStone);
  EXPECT_EQ(stone->blockInfo(), terrain.blockDictionary->blocksInfo[1]);
  EXPECT_EQ(stone->ToString(), "Stone");
  EXPECT_EQ(stone->parent(), terrain.FindChunk(0, 0, 0));

  terrain.SetBlockID(1, 0, 0, 9);  // the catalogue has no kind 9
  const std::optional<Block> unknown = terrain.GetBlock(1, 0, 0);
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->blockInfo(), nullptr);
  EXPECT_EQ(unknown->ToString(), "ERROR");
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0)
      << "an unknown id is not reported when the block is made";
}

TEST_F(BlockTest, KindIsBoundOnceAtCreation) {
  terrain.SetBlockID(0, 0, 0, kDirt);
  auto before = terrain.GetBlock(0, 0, 0)->blockInfo();

  // A new catalogue whose dirt is another entry: old blocks keep theirs, new ones bind anew.
  auto other = TestCatalogue();
  terrain.blockDictionary = other;
  // Written after the swap, so this record finds its dirt in the new catalogue while cell (0, 0,
  // 0) holds on to the old pointer.
  terrain.SetBlockID(1, 0, 0, kDirt);
  EXPECT_EQ(terrain.GetBlock(0, 0, 0)->blockInfo(), before);
  EXPECT_EQ(terrain.GetBlock(1, 0, 0)->blockInfo(), other->blocksInfo[kDirt]);
  EXPECT_NE(before, other->blocksInfo[kDirt]);
}

TEST_F(BlockTest, RecordsWithoutChunkOrStoreHaveNoKind) {
  const char* kWarning =
      "A block has been created using 'new Block()', please create block using "
      "VoxelTerrain.SetBlockID() instead.";
  const Block loose(nullptr, kStone);
  EXPECT_EQ(loose.blockInfo(), nullptr);
  EXPECT_EQ(loose.ToString(), "ERROR");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(kWarning));

  // Built straight on the scene instead of through CreateChunk, so the chunk exists but has no
  // terrain to supply a catalogue.
  Chunk storeless(scene, 0, 0, 0, 16);
  const Block inStorelessChunk(&storeless, kStone);
  EXPECT_EQ(inStorelessChunk.ToString(), "ERROR");
  EXPECT_EQ(log.Count(LogLevel::Warning), 2) << "once per record made";
}

TEST(BlockInfoTest, ValidationClampsIdAndDurability) {
  struct Row {
    BlockId id;
    float durability;
    BlockId wantId;
    float wantDurability;
  };
  // Negative values rise to 0, while 32767 and infinity stay as they are. NaN has to become 0: it
  // compares unequal even to itself, so EXPECT_EQ could not match it.
  const Row rows[] = {
      {-3, -2.5f, 0, 0.0f},
      {8, 7.0f, 8, 7.0f},
      {32767, 0.0f, 32767, 0.0f},
      {5, std::numeric_limits<float>::infinity(), 5, std::numeric_limits<float>::infinity()},
      {5, std::numeric_limits<float>::quiet_NaN(), 5, 0.0f},
  };
  for (const Row& row : rows) {
    BlockInfo info;
    info.id = row.id;
    info.durability = row.durability;
    info.Validate();
    EXPECT_EQ(info.id, row.wantId);
    EXPECT_EQ(info.durability, row.wantDurability) << row.id << " " << row.durability;
  }
}

TEST(BlockInfoTest, DefaultsAndFaceOrder) {
  const BlockInfo info;
  EXPECT_EQ(info.id, 0);
  EXPECT_EQ(info.blockName, "Default");
  EXPECT_FALSE(info.transparent);
  EXPECT_EQ(info.durability, 1.0f);
  // Six different tiles, so two swapped faces would show: face 2 must give 12.
  const BlockTexture t{10, 11, 12, 13, 14, 15};
  for (int face = 0; face < 6; ++face) EXPECT_EQ(t.Face(face), 10 + face);
}

}  // namespace
}  // namespace bw::test
