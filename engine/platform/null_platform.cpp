/*
 * A platform without a window: opening it only records the requested size, events and presenting
 * do nothing, and the size changes afterwards only on a display request.
 */
#include <chrono>

#include "engine/platform/platform.h"

namespace bw {

namespace {

class NullPlatform : public Platform {
 public:
  bool Open(const WindowSettings& settings) override {
    size_ = {settings.width, settings.height};
    return true;
  }
  bool PollEvents(Input&) override { return true; }
  void SwapBuffers() override {}
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void Close() override {}
  bool hasGraphics() const override { return false; }
  Vec2Int drawableSize() const override { return size_; }
  void ApplyDisplay(Display& display) override {
    if (display.resolutionRequested()) size_ = {display.width(), display.height()};
    // Reported on each call, so a display that asked for nothing still learns the current size.
    display.ResolutionApplied(size_.x, size_.y, display.fullScreen());
  }
  void ApplyCursor(const Input&) override {}

 private:
  // Holds until Open replaces it.
  Vec2Int size_{1280, 720};
};

}  // namespace

std::unique_ptr<Platform> MakeNullPlatform() { return std::make_unique<NullPlatform>(); }

}  // namespace bw
