/*
 * Keeps the requested screen size until the platform reports the real one, which overwrites it and
 * ends the request.
 */
#include "engine/core/display.h"

#include <algorithm>

#include "engine/core/log.h"

namespace bw {

void Display::SetResolution(int width, int height, bool fullScreen) {
  if (width < 1 || height < 1) {
    Log::Warning("Refused screen resolution " + std::to_string(width) + " x " +
                 std::to_string(height));
    return;
  }
  width_ = width;
  height_ = height;
  fullScreen_ = fullScreen;
  requested_ = true;
}

void Display::ResolutionApplied(int width, int height, bool fullScreen) {
  // At least one pixel each way, even if the platform reports zero.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  fullScreen_ = fullScreen;
  requested_ = false;
}

void Display::SetQualityLevel(int level) {
  // With six names, 9 becomes 5 and -1 becomes 0.
  qualityLevel_ = std::clamp(level, 0, static_cast<int>(qualityNames_.size()) - 1);
}

}  // namespace bw
