/*
 * Writes a small picture as PNG, loads it back as a texture and compares the two, then checks that
 * bad input is reported through the return value.
 */
#include "engine/core/image_file.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace bw::test {
namespace {

TEST(PictureTest, PngRoundTripKeepsRowsFromTheTop) {
  const auto path = std::filesystem::temp_directory_path() / "bw_picture_test.png";
  Picture p{2, 3, {}};
  // The first byte runs 0, 40, up to 200, so no two pixels match and a flipped or shuffled row
  // would show.
  for (int i = 0; i < 6; ++i) p.rgba.insert(p.rgba.end(), {uint8_t(i * 40), 7, 9, 255});
  ASSERT_TRUE(WritePng(path, p));
  const std::shared_ptr<Texture> t = LoadTexture(path);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width, 2);
  EXPECT_EQ(t->height, 3);
  EXPECT_EQ(t->pixels, p.rgba);
  EXPECT_EQ(t->filterMode, FilterMode::Point);
  EXPECT_EQ(t->name, "bw_picture_test");
  std::filesystem::remove(path);
}

TEST(PictureTest, MissingFilesAndEmptyPicturesFailWithoutCrashing) {
  EXPECT_EQ(LoadTexture("/no/such/picture.png"), nullptr);
  EXPECT_FALSE(WritePng(std::filesystem::temp_directory_path() / "x.png", Picture{}));
  EXPECT_FALSE(WritePng("/no/such/folder/x.png", Picture{1, 1, {1, 2, 3, 4}}));
}

}  // namespace
}  // namespace bw::test
