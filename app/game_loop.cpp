#include "app/game_loop.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <memory>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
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
      using Clock = std::chrono::steady_clock;
      auto last = Clock::now();
      for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        if (engine.application().QuitRequested() || gStopSignal) break;
        float dt = options.frameTime;
        if (dt <= 0) {
          const auto now = Clock::now();
          dt = std::chrono::duration<float>(now - last).count();
          last = now;
        }
        engine.Frame(dt);
        if (options.frameTime <= 0 && !options.headless) {
          // No window to wait on for vsync yet: hold the loop near 60 frames a second.
          std::this_thread::sleep_until(last + std::chrono::microseconds(16667));
        }
      }
    }
  }
  Log::RemoveSink(&file);
  Log::RemoveSink(&console);
  return exitCode;
}

}  // namespace bw
