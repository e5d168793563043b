#pragma once
// Pictures on disk: PNG in, PNG out. Rows run from the top in memory and in the file.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/components/rendering.h"

namespace bw {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes
};

// Any picture stb_image reads, as RGBA8; nothing (logged) when the file is missing or broken.
std::optional<Picture> LoadPicture(const std::filesystem::path& path);
// False (logged) when the image is empty or the file cannot be written.
bool WritePng(const std::filesystem::path& path, const Picture& image);
// A texture with point filtering (pixel art), named after the file; null (logged) on failure.
std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& path);

}  // namespace bw
