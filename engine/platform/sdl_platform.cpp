/*
 * Runs the game in an SDL window, or on SDL's offscreen driver, with an OpenGL 3.3 core context.
 * Open builds up the video system, GL library, window and context in that order, and Close undoes
 * whatever part of it exists, after a failed Open as well as on destruction. Between them
 * PollEvents turns SDL events into Input calls, with mouse and touch positions scaled to drawable
 * pixels, while ApplyDisplay and ApplyCursor carry the game's wishes to the window.
 */
#include <cstdlib>
#include <string>

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl_keys.h"

namespace bw {

namespace {

class SdlPlatform : public Platform {
 public:
  ~SdlPlatform() override { Close(); }

  bool Open(const WindowSettings& settings) override {
    if (settings.offscreen) {
      // The offscreen driver renders through EGL; with a DISPLAY set, EGL would go looking for
      // that X server instead of running surfaceless.
      unsetenv("DISPLAY");
      // SDL picks its video driver while the subsystem starts, so the hint has to be set before
      // SDL_InitSubSystem.
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      return Fail("Cannot start the video system");
    }
    // Set as soon as the subsystem runs, so that a Fail further down also shuts it down again.
    initialised_ = true;
    // Held until the video system closes, not just the window: the driver never frees all it
    // allocated, and unloading it would leave those blocks with no owner anyone can name.
    if (SDL_GL_LoadLibrary(nullptr) != 0) return Fail("Cannot load OpenGL");
    // These apply to windows and contexts made afterwards, so they come before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!settings.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullScreen) flags |= SDL_WINDOW_FULLSCREEN;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (!window_) return Fail("Cannot open a window");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return Fail("Cannot make an OpenGL 3.3 context");
    SDL_GL_MakeCurrent(window_, context_);
    // Vsync paces a real window; offscreen there is nothing to wait for.
    paced_ = settings.vsync && !settings.offscreen && SDL_GL_SetSwapInterval(1) == 0;
    // Reached also when the driver refuses an interval of 1; paced() is then false and the frame
    // loop has to pace itself.
    if (!paced_) SDL_GL_SetSwapInterval(0);
    offscreen_ = settings.offscreen;
    return true;
  }

  bool PollEvents(Input& input) override {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          // The loop goes on after a quit, so events queued behind it still reach the input.
          open = false;
          break;
        case SDL_WINDOWEVENT:
          // Key-ups that happen while another window has the focus don't arrive here, so held keys
          // are let go now instead of staying down.
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.ReleaseAll();
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          // A held key repeats its key-down; only the first one is passed on.
          if (!e.key.repeat) {
            input.KeyEvent(KeyFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          input.KeyEvent(KeyFromMouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
          break;
        case SDL_MOUSEMOTION:
          input.MouseMoved(ToDrawable(e.motion.x, e.motion.y),
                           ToDrawable(e.motion.xrel, e.motion.yrel));
          break;
        case SDL_TEXTINPUT:
          input.TextTyped(e.text.text);
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
          input.TouchEvent(FingerTouch(e.tfinger, e.type));
          break;
        default:
          break;
      }
    }
    return open;
  }

  void SwapBuffers() override {
    if (window_) SDL_GL_SwapWindow(window_);
  }

  double Now() const override {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
  }

  void Close() override {
    // The context goes before its window, and both before the subsystem. Clearing the fields makes
    // a second call do nothing, as when the destructor follows an explicit Close.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    context_ = nullptr;
    window_ = nullptr;
    initialised_ = false;
  }

  bool hasGraphics() const override { return context_ != nullptr; }
  bool paced() const override { return paced_; }

  Vec2Int drawableSize() const override {
    Vec2Int size{0, 0};
    if (window_) SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
  }

  void ApplyDisplay(Display& display) override {
    if (!window_) return;
    if (display.resolutionRequested()) {
      SDL_SetWindowFullscreen(window_, display.fullScreen() ? SDL_WINDOW_FULLSCREEN : 0);
      SDL_SetWindowSize(window_, display.width(), display.height());
    }
    // Read back from the window, which may not have got the size asked for, and reported without a
    // request too, so that a resize by the player reaches the display.
    const Vec2Int size = drawableSize();
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    display.ResolutionApplied(size.x, size.y, full);
  }

  void ApplyCursor(const Input& input) override {
    if (!window_ || offscreen_) return;
    const bool locked = input.lockState == CursorLockMode::Locked;
    // Comparing with SDL's own state switches the relative mode only when the lock changes.
    if (locked != (SDL_GetRelativeMouseMode() == SDL_TRUE)) {
      SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    }
    SDL_SetWindowGrab(window_, input.lockState == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(input.cursorVisible && !locked ? SDL_ENABLE : SDL_DISABLE);
  }

  void* nativeWindow() const override { return window_; }
  void* nativeContext() const override { return context_; }

 private:
  bool Fail(const std::string& what) {
    // The error text is read before Close, whose SDL calls could replace it.
    Log::Warning(what + ": " + SDL_GetError());
    Close();
    return false;
  }

  // Window points to drawable pixels (they differ on high-density screens).
  Vec2 ToDrawable(int x, int y) const {
    // With a window 1280 points wide and a drawable of 2560 pixels, x = 100 becomes 100 * 2560 /
    // 1280 = 200. The max below keeps a zero-sized window from dividing by zero.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Vec2Int d = drawableSize();
    return {static_cast<float>(x) * d.x / std::max(1, ww),
            static_cast<float>(y) * d.y / std::max(1, wh)};
  }

  Touch FingerTouch(const SDL_TouchFingerEvent& f, Uint32 type) const {
    const Vec2Int d = drawableSize();
    Touch t;
    t.fingerId = static_cast<int>(f.fingerId);
    // SDL gives finger positions and movements as fractions of the window, so 0.25 across a
    // 1280-pixel drawable is 320.
    t.position = {f.x * d.x, f.y * d.y};
    t.deltaPosition = {f.dx * d.x, f.dy * d.y};
    t.phase = type == SDL_FINGERDOWN ? TouchPhase::Began
              : type == SDL_FINGERUP ? TouchPhase::Ended
                                     : TouchPhase::Moved;
    return t;
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool initialised_ = false;
  bool offscreen_ = false;
  bool paced_ = false;
};

}  // namespace

std::unique_ptr<Platform> MakeSdlPlatform() { return std::make_unique<SdlPlatform>(); }

}  // namespace bw

// Read by the leak checker of sanitizer builds (ignored elsewhere): what SDL and the GL driver
// keep for the loaded driver is freed only by the exit.
extern "C" const char* __lsan_default_suppressions() {
  // One pattern per line, matched against the stack of each leak. The runtime finds this function
  // by its unmangled name, hence extern "C" outside the namespace.
  return "leak:libSDL2\nleak:libEGL_mesa\nleak:libgallium\nleak:swrast_dri\nleak:libLLVM\n";
}
