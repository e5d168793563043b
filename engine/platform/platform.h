#pragma once
// What the game needs of the machine it runs on: a window with a GL context, its events, a
// clock, presenting a finished frame. Everything desktop-specific lives behind this.

#include <memory>
#include <string>

#include "engine/core/display.h"
#include "engine/core/math.h"
#include "engine/input/input.h"

namespace bw {

struct WindowSettings {
  std::string title = "Blockwild";
  int width = 1280;
  int height = 720;
  bool fullScreen = false;
  bool vsync = true;
  // Draw into an invisible surface without any display server (tests, screenshots, CI).
  bool offscreen = false;
};

class Platform {
 public:
  virtual ~Platform() = default;
  // False (logged) when no window could be made; the platform is then unusable.
  virtual bool Open(const WindowSettings& settings) = 0;
  // Hands the events since the last call to `input`. False once the player closed the window.
  virtual bool PollEvents(Input& input) = 0;
  virtual void SwapBuffers() = 0;
  // Seconds on a steady clock.
  virtual double Now() const = 0;
  virtual void Close() = 0;
  // A GL 3.3 core context is current on this thread.
  virtual bool hasGraphics() const = 0;
  virtual Vec2Int drawableSize() const = 0;
  // SwapBuffers waits for the display (vsync), so the frame loop need not pace itself.
  virtual bool paced() const { return false; }
  // Carries out a resolution change the game asked for and reports the size it got.
  virtual void ApplyDisplay(Display& display) = 0;
  // Cursor lock and visibility as the game last set them.
  virtual void ApplyCursor(const Input& input) = 0;
  // The native window and context, for libraries that draw through them; null without.
  virtual void* nativeWindow() const { return nullptr; }
  virtual void* nativeContext() const { return nullptr; }
};

// No window and no graphics: frames run, nothing shows. For unit tests and machines without GL.
std::unique_ptr<Platform> MakeNullPlatform();
// An SDL2 window (or SDL's offscreen surface) with an OpenGL 3.3 core context.
std::unique_ptr<Platform> MakeSdlPlatform();

}  // namespace bw
