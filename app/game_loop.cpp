#include "app/game_loop.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <memory>
#include <thread>

#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/gl_backend.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "engine/ui/interface.h"
#include "scenes/scene_list.h"

namespace bw {

namespace {

std::atomic<bool> gStopSignal{false};
void OnStopSignal(int) { gStopSignal = true; }

// A build index when the text is a whole number, else a scene name.
int ResolveScene(const Engine& engine, const std::string& scene) {
  if (scene.empty()) return 0;
  int index = -1;
  const auto [end, error] = std::from_chars(scene.data(), scene.data() + scene.size(), index);
  if (error == std::errc() && end == scene.data() + scene.size()) return index;
  return engine.SceneIndexOf(scene);
}

// A window (or the offscreen surface), else nothing at all: the game still runs.
std::unique_ptr<Platform> OpenPlatform(const WindowSettings& settings) {
  std::unique_ptr<Platform> platform = MakeSdlPlatform();
  if (platform->Open(settings)) return platform;
  Log::Warning("No window and no OpenGL here: running without a picture");
  platform = MakeNullPlatform();
  platform->Open(settings);
  return platform;
}

std::unique_ptr<RenderBackend> MakeBackend(const Platform& platform) {
  if (platform.hasGraphics()) {
    if (std::unique_ptr<GlBackend> gl = GlBackend::Create()) return gl;
    Log::Warning("OpenGL is there but the renderer cannot start on it: running without a picture");
  }
  return std::make_unique<NullBackend>();
}

bool SaveScreenshot(Renderer& renderer, const std::string& path) {
  const std::optional<Picture> picture = renderer.Screenshot();
  if (!picture) {
    Log::Error("No picture to write to " + path + ": nothing was drawn");
    return false;
  }
  if (!WritePng(path, *picture)) return false;
  Log::Info("Wrote screenshot " + path);
  return true;
}

int RunFrames(Engine& engine, const Options& options) {
  WindowSettings settings;
  settings.offscreen = options.headless;
  // Declared in this order so that the interface and the renderer let go of their GL objects
  // while the context still exists.
  std::unique_ptr<Platform> platform = OpenPlatform(settings);
  std::unique_ptr<RenderBackend> backend = MakeBackend(*platform);
  Display& display =
      engine.SetService(std::make_unique<Display>(settings.width, settings.height, false));
  Input& input = engine.SetService(std::make_unique<Input>());
  engine.AddFrameListener(&input);
  Renderer renderer(engine, *backend);
  Interface interface(engine, *backend);

  int exitCode = 0;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (int frame = 0;; ++frame) {
    platform->ApplyDisplay(display);
    if (!platform->PollEvents(input)) engine.application().Quit();
    platform->ApplyCursor(input);
    float dt = options.frameTime;
    const auto now = Clock::now();
    if (dt <= 0) dt = std::chrono::duration<float>(now - last).count();
    last = now;
    engine.Frame(dt);
    const bool lastFrame = engine.application().QuitRequested() || gStopSignal ||
                           (options.frames > 0 && frame + 1 >= options.frames);
    // Read back before presenting: afterwards the back buffer's content is undefined.
    if (lastFrame && !options.screenshot.empty() && !SaveScreenshot(renderer, options.screenshot)) {
      exitCode = 1;
    }
    platform->SwapBuffers();
    if (lastFrame) break;
    if (!platform->paced() && !options.headless && options.frameTime <= 0) {
      // No vsync to wait on: hold the loop near 60 frames a second.
      std::this_thread::sleep_until(now + std::chrono::microseconds(16667));
    }
  }
  engine.RemoveFrameListener(&input);
  return exitCode;
}

}  // namespace

int RunGame(const Options& options) {
  ConsoleLogSink console;
  Log::AddSink(&console);

  const std::filesystem::path dataFolder =
      options.dataDir.empty() ? DefaultDataFolder() : std::filesystem::path(options.dataDir);
  if (!EnsureFolder(dataFolder)) {
    Log::RemoveSink(&console);
    return 1;
  }
  // The log goes to the data folder too, unless another file was asked for.
  FileLogSink file(options.logFile.empty() ? dataFolder / "blockwild.log"
                                           : std::filesystem::path(options.logFile));
  Log::AddSink(&file);

  int exitCode = 0;
  {
    Engine engine(dataFolder);
    RegisterScenes(engine);
    const int index = ResolveScene(engine, options.scene);
    if (!engine.LoadSceneNow(index)) {
      Log::Error("Unknown scene \"" + options.scene + "\"");
      exitCode = 2;
    } else {
      std::signal(SIGINT, OnStopSignal);
      std::signal(SIGTERM, OnStopSignal);
      exitCode = RunFrames(engine, options);
    }
  }
  Log::RemoveSink(&file);
  Log::RemoveSink(&console);
  return exitCode;
}

}  // namespace bw
