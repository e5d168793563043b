/*
 * Moves pictures between disk and memory through stb, as four bytes per pixel. LoadTexture builds
 * on LoadPicture, which has already logged any failure that comes back as null.
 */
#include "engine/core/image_file.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/log.h"

namespace bw {

std::optional<Picture> LoadPicture(const std::filesystem::path& path) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb convert to RGBA whatever the file holds; the file's own channel count
  // lands in channels and is not used.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    Log::Error("Cannot read picture " + path.string() + ": " + stbi_failure_reason());
    return std::nullopt;
  }
  // Copies the pixels so that stb's buffer can be freed; a 16 by 16 picture takes 1024 bytes.
  Picture image{w, h, std::vector<uint8_t>(data, data + static_cast<size_t>(w) * h * 4)};
  stbi_image_free(data);
  return image;
}

bool WritePng(const std::filesystem::path& path, const Picture& image) {
  const size_t expected = static_cast<size_t>(image.width) * image.height * 4;
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
    Log::Error("No picture to write to " + path.string());
    return false;
  }
  // The flip setting is global to stb, so it is set before each write to keep the top row first.
  stbi_flip_vertically_on_write(0);
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                      image.width * 4)) {
    Log::Error("Cannot write picture " + path.string());
    return false;
  }
  return true;
}

std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& path) {
  std::optional<Picture> image = LoadPicture(path);
  if (!image) return nullptr;
  auto texture = std::make_shared<Texture>();
  texture->name = path.stem().string();
  texture->path = path.string();
  texture->filterMode = FilterMode::Point;
  texture->SetPixels(image->width, image->height, std::move(image->rgba));
  return texture;
}

}  // namespace bw
