/*
 * Runs the frame loop and owns the active scene. LoadScene only records an index; Frame acts on it
 * after the current scene has finished its whole frame, through LoadSceneNow, which tears down the
 * old scene, saves the preferences and builds the new one. Scenes are known by their position in
 * the registry, and -1 stands for none.
 */
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace bw {

Engine::Engine(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {
  // The folder has to exist before the preferences and the application are given paths in it.
  if (!dataFolder_.empty()) EnsureFolder(dataFolder_);
  prefs_ = std::make_unique<Prefs>(dataFolder_.empty() ? std::filesystem::path()
                                                       : dataFolder_ / "prefs.json");
  application_ = std::make_unique<Application>(dataFolder_);
}

Engine::~Engine() {
  // The scene goes first: its components may still save preferences as they are destroyed.
  active_.reset();
  prefs_->Save();
}

int Engine::RegisterScene(std::string name, SceneBuilder build) {
  registry_.push_back({std::move(name), std::move(build)});
  return sceneCount() - 1;
}

std::string_view Engine::SceneNameAt(int index) const {
  if (index < 0 || index >= sceneCount()) return {};
  return registry_[static_cast<size_t>(index)].name;
}

int Engine::SceneIndexOf(std::string_view name) const {
  for (int i = 0; i < sceneCount(); ++i) {
    if (registry_[static_cast<size_t>(i)].name == name) return i;
  }
  return -1;
}

bool Engine::LoadScene(int index) {
  if (index < 0 || index >= sceneCount()) {
    Log::Error("No scene with build index " + std::to_string(index));
    return false;
  }
  // Only the index is kept, as the caller may belong to the scene that would be destroyed. A later
  // request in the same frame replaces this one.
  pendingLoad_ = index;
  return true;
}

bool Engine::LoadScene(std::string_view name) {
  const int index = SceneIndexOf(name);
  if (index < 0) {
    Log::Error("No scene named " + std::string(name));
    return false;
  }
  return LoadScene(index);
}

void Engine::Activate(std::unique_ptr<Scene> scene) {
  // The old level is torn down before the new one is built, so that what it saves on the way
  // out is there for the new one to read.
  active_.reset();
  prefs_->Save();
  active_ = std::move(scene);
}

Scene* Engine::LoadSceneNow(int index) {
  if (index < 0 || index >= sceneCount()) {
    Log::Error("No scene with build index " + std::to_string(index));
    return nullptr;
  }
  const Entry& entry = registry_[static_cast<size_t>(index)];
  Activate(nullptr);
  // The scene becomes active before its builder runs, so code called from the builder already
  // finds it through activeScene().
  active_ = std::make_unique<Scene>(*this, entry.name, index);
  entry.build(*active_);
  return active_.get();
}

Scene& Engine::CreateScene(std::string name) {
  // Index -1 marks a scene outside the registry; activeSceneIndex() gives the same value when no
  // scene is active.
  Activate(std::make_unique<Scene>(*this, std::move(name), -1));
  return *active_;
}

std::string_view Engine::activeSceneName() const {
  return active_ ? std::string_view(active_->name()) : std::string_view();
}

int Engine::activeSceneIndex() const { return active_ ? active_->buildIndex() : -1; }

// The engine does not own listeners, so one must be removed before it is destroyed. They are
// called in the order they were added, except in OnInterfaceEnd.
void Engine::AddFrameListener(FrameListener* listener) { listeners_.push_back(listener); }

void Engine::RemoveFrameListener(FrameListener* listener) {
  std::erase(listeners_, listener);
}

void Engine::Frame(float unscaledSeconds) {
  time_.BeginFrame(unscaledSeconds);
  if (Scene* scene = active_.get()) {
    for (FrameListener* l : listeners_) l->OnFrameBegin(*scene);
    scene->RunUpdate();
    scene->RunLateUpdate();
    // The clock decides how many fixed steps fit this frame, possibly none; the flag is set only
    // while a step runs.
    while (time_.NextFixedStep()) {
      time_.SetInFixedStep(true);
      scene->RunFixedStep();
      time_.SetInFixedStep(false);
    }
    for (FrameListener* l : listeners_) l->OnRender(*scene);
    for (FrameListener* l : listeners_) l->OnInterfaceBegin(*scene);
    scene->RunGUI();
    // Reverse order makes the interface calls nest: the last listener to begin is the first to
    // end.
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
      (*it)->OnInterfaceEnd(*scene);
    }
    scene->RunEndOfFrame();
    for (FrameListener* l : listeners_) l->OnFrameEnd(*scene);
  }
  if (pendingLoad_ >= 0) {
    // Cleared before loading, so a LoadScene call made while the new scene is being built stays
    // queued for the end of the next frame.
    const int index = std::exchange(pendingLoad_, -1);
    LoadSceneNow(index);
  }
}

}  // namespace bw
