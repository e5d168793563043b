/*
 * Checks the binary world format by encoding content to bytes and decoding it back. A fixed dump
 * pins the layout in both directions, so a format change made alike in EncodeWorld and DecodeWorld
 * still fails. Other tests cover string length prefixes, the optional generation block, chunks
 * without cells and damaged input, for which decoding reports an error but keeps the records it
 * had completed. Hex and Bytes translate between raw bytes and spaced hex text.
 */
#include "blockworld/world_file_codec.h"

#include <gtest/gtest.h>

#include "blockworld/binary_io.h"

namespace bw::test {
namespace {

std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  // Read as unsigned, since a negative char would shift to a negative index into digits.
  for (unsigned char b : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

std::string Bytes(std::string_view hex) {
  std::string out;
  // Two digits are needed per byte, so the loop stops before a lone last character. Text that is
  // not hex makes std::stoi throw.
  for (size_t i = 0; i + 1 < hex.size();) {
    if (hex[i] == ' ') {
      ++i;
      continue;
    }
    out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    i += 2;
  }
  return out;
}

// The store of the reference example: one edited chunk at (0, 16, -16) with block 5 at (1, 2, 3).
WorldFileContent Example() {
  WorldFileContent c;
  c.header = {16, 128, 256, false, 1.0f, true, 16, "Blocks", "Atlas"};
  c.chunks.push_back({{0, 16, -16}, {{1, 2, 3, 5}}});
  return c;
}

// Compared as text with the output of Hex, so it needs upper-case digits and single spaces. That
// is why each literal but the last ends in a space.
const char* kExampleHex =
    "10 00 00 00 00 00 00 43 00 00 80 43 00 00 00 80 3F 01 10 00 00 00 06 42 6C 6F 63 6B 73 "
    "05 41 74 6C 61 73 00 01 00 00 00 00 00 00 00 00 00 80 41 00 00 80 C1 01 00 00 00 02 00 00 "
    "00 03 00 00 00 05 00";

TEST(WorldFileCodecTest, TheReferenceExampleByteForByteBothWays) {
  const std::string bytes = EncodeWorld(Example());
  EXPECT_EQ(bytes.size(), 66u);
  EXPECT_EQ(Hex(bytes), kExampleHex);

  // Decodes the fixed dump rather than the bytes just encoded, so the reader is checked
  // independently of the writer.
  const WorldDecodeResult back = DecodeWorld(Bytes(kExampleHex));
  ASSERT_TRUE(back.ok()) << back.error;
  const WorldHeader& h = back.content.header;
  EXPECT_EQ(h.ChunkSize, 16);
  EXPECT_EQ(h.renderDistance, 128);
  EXPECT_EQ(h.disposeDistance, 256);
  EXPECT_FALSE(h.ignoreYAxis);
  EXPECT_EQ(h.blockDictionary, "Blocks");
  EXPECT_EQ(h.material, "Atlas");
  EXPECT_FALSE(back.content.generation);
  ASSERT_EQ(back.content.chunks.size(), 1u);
  EXPECT_EQ(back.content.chunks[0].origin, Vec3(0, 16, -16));
  EXPECT_EQ(back.content.chunks[0].cells, (std::vector<WorldCell>{{1, 2, 3, 5}}));
}

TEST(WorldFileCodecTest, StringLengthsInSevenBitGroups) {
  // Each byte holds seven bits, lowest group first, and its high bit says that more follow. 300 is
  // 2 x 128 + 44, so 44 with the high bit set gives AC, then 02. 127 is the largest length that
  // fits one byte.
  const std::pair<size_t, const char*> cases[] = {
      {5, "05"}, {127, "7F"}, {128, "80 01"}, {200, "C8 01"}, {300, "AC 02"}, {0, "00"}};
  for (const auto& [length, prefix] : cases) {
    ByteWriter w;
    const std::string text(length, 'a');
    w.PutString(text);
    const std::string expectedPrefix = Bytes(prefix);
    EXPECT_EQ(Hex(w.bytes().substr(0, expectedPrefix.size())), prefix) << length;
    EXPECT_EQ(w.bytes().size(), expectedPrefix.size() + length);
    ByteReader r(w.bytes());
    std::string back;
    ASSERT_TRUE(r.GetString(back));
    EXPECT_EQ(back, text);
    // Nothing may be left over, which shows that prefix and text were consumed exactly.
    EXPECT_TRUE(r.atEnd());
  }
}

TEST(WorldFileCodecTest, GenerationBlockAndEmptiedChunksRoundTrip) {
  WorldFileContent c = Example();
  c.generation = WorldGenerationBlock{40, 8, 3, true, "CaveGeneration"};
  c.chunks.push_back({{-16, 0, 32}, {}});  // edited, then emptied
  const WorldDecodeResult back = DecodeWorld(EncodeWorld(c));
  ASSERT_TRUE(back.ok()) << back.error;
  ASSERT_TRUE(back.content.generation);
  EXPECT_EQ(back.content.generation->actionClass, "CaveGeneration");
  EXPECT_EQ(back.content.generation->chunksPerFrame, 3);
  EXPECT_TRUE(back.content.generation->destroyUnusedChunks);
  // A record with no cells is valid and keeps its place, so an emptied chunk is not lost.
  ASSERT_EQ(back.content.chunks.size(), 2u);
  EXPECT_TRUE(back.content.chunks[1].cells.empty());
  EXPECT_EQ(back.content.chunks[1].origin, Vec3(-16, 0, 32));
}

TEST(WorldFileCodecTest, DamagedFilesAreReportedWhereTheyFail) {
  const std::string good = EncodeWorld(Example());
  const size_t headerEnd = 36;  // the 66-byte example: 36 bytes of header, one 30-byte record
  std::string hugeCount = good;
  // The four count bytes, lowest first, become 2147483647, far more cells than the file could
  // hold.
  hugeCount[headerEnd] = '\xFF';
  hugeCount[headerEnd + 1] = '\xFF';
  hugeCount[headerEnd + 2] = '\xFF';
  hugeCount[headerEnd + 3] = '\x7F';
  std::string negativeCount = good;
  // Sets the sign bit of the 32-bit count.
  negativeCount[headerEnd + 3] = '\x80';
  std::string badSize = good;
  badSize[0] = '\x00';
  std::string hugeSize = good;
  hugeSize[1] = '\x01';  // 272
  std::string nanOrigin = good;
  nanOrigin[headerEnd + 4 + 3] = '\x7F';  // origin x: 00 00 C0 7F is a NaN
  nanOrigin[headerEnd + 4 + 2] = '\xC0';
  std::string longName = good;
  // Offset 22 is the name's length byte: the fields before it take 4 + 4 + 4 + 1 + 4 + 1 + 4
  // bytes.
  longName[22] = '\x7F';  // the catalogue name claims 127 bytes

  struct Case {
    const char* what;
    std::string bytes;
    bool headerOk;
    size_t chunksKept;
  };
  // Damage within the header leaves headerOk false and no chunks. Later damage keeps headerOk true
  // along with the records completed before it, as in the row that joins a whole file and 20 bytes
  // of a second record.
  const Case cases[] = {
      {"empty file", "", false, 0},
      {"cut inside the header", good.substr(0, 20), false, 0},
      {"name longer than the file", longName, false, 0},
      {"chunk size 0", badSize, false, 0},
      {"chunk size 272", hugeSize, false, 0},
      {"cut inside a record's head", good.substr(0, headerEnd + 10), true, 0},
      {"cut inside the cells", good.substr(0, good.size() - 1), true, 0},
      {"a count past the end", hugeCount, true, 0},
      {"a negative count", negativeCount, true, 0},
      {"a good record, then a cut one", good + good.substr(headerEnd, 20), true, 1},
      {"an origin that is not a number", nanOrigin, true, 0},
  };
  for (const Case& c : cases) {
    const WorldDecodeResult r = DecodeWorld(c.bytes);
    EXPECT_FALSE(r.ok()) << c.what;
    EXPECT_FALSE(r.error.empty()) << c.what;
    EXPECT_EQ(r.headerOk, c.headerOk) << c.what;
    EXPECT_EQ(r.content.chunks.size(), c.chunksKept) << c.what;
  }
}

}  // namespace
}  // namespace bw::test
