#pragma once
// The screen the game draws to and the graphics settings the player picks: resolution, full
// screen, quality level and level-of-detail bias. Game code changes them here; the platform
// applies a requested resolution before the next frame and reports the size it really got.

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace bw {

class Display : public EngineService {
 public:
  Display(int width = 1280, int height = 720, bool fullScreen = false)
      : width_(width), height_(height), fullScreen_(fullScreen) {}

  int width() const { return width_; }
  int height() const { return height_; }
  bool fullScreen() const { return fullScreen_; }
  float aspect() const { return height_ > 0 ? static_cast<float>(width_) / height_ : 1.0f; }
  // Sizes below one pixel are refused (logged).
  void SetResolution(int width, int height, bool fullScreen);
  // Platform side: a change asked for and not yet applied, and the size the window has.
  bool resolutionRequested() const { return requested_; }
  void ResolutionApplied(int width, int height, bool fullScreen);

  const std::vector<std::string>& qualityNames() const { return qualityNames_; }
  int qualityLevel() const { return qualityLevel_; }
  // Clamped to the known levels.
  void SetQualityLevel(int level);
  float lodBias = 1.0f;

 private:
  int width_, height_;
  bool fullScreen_;
  bool requested_ = false;
  std::vector<std::string> qualityNames_{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  int qualityLevel_ = 3;
};

}  // namespace bw
