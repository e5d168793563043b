#pragma once
// The engine: the clock, the data folder with the preferences, the application, the scenes in
// build order with the active one, and the frame loop that runs it.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace bw {

// Fills a new scene with its objects.
using SceneBuilder = std::function<void(Scene&)>;

// Parts of the frame that live outside the scene: drawing, the interface, presenting.
class FrameListener {
 public:
  virtual ~FrameListener() = default;
  // Before the frame's updates: where input for the frame is settled.
  virtual void OnFrameBegin(Scene&) {}
  virtual void OnRender(Scene&) {}
  // Around the components' OnGUI calls.
  virtual void OnInterfaceBegin(Scene&) {}
  virtual void OnInterfaceEnd(Scene&) {}
  // After the end of the frame, before a queued scene load.
  virtual void OnFrameEnd(Scene&) {}
};

// An engine-wide service (an input source, a backend client): lives as long as the engine.
class EngineService {
 public:
  virtual ~EngineService() = default;
};

class Engine {
 public:
  // An empty data folder keeps preferences and the device id in memory only.
  explicit Engine(std::filesystem::path dataFolder = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Prefs& prefs() { return *prefs_; }
  Application& application() { return *application_; }
  Random& random() { return random_; }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }

  // Scenes in build order; returns the new scene's index.
  int RegisterScene(std::string name, SceneBuilder build);
  int sceneCount() const { return static_cast<int>(registry_.size()); }
  std::string_view SceneNameAt(int index) const;
  int SceneIndexOf(std::string_view name) const;  // -1 when unknown
  // Queued: the scene changes at the end of the frame. False (and logged) for an unknown scene.
  bool LoadScene(int index);
  bool LoadScene(std::string_view name);
  // At once, for start-up and tests. Null for an unknown index.
  Scene* LoadSceneNow(int index);
  // An unregistered, empty scene made active at once (tests and tools).
  Scene& CreateScene(std::string name);
  Scene* activeScene() { return active_.get(); }
  std::string_view activeSceneName() const;
  int activeSceneIndex() const;

  // One whole frame: update, late update, fixed steps, render, interface, end of frame.
  void Frame(float unscaledSeconds);
  void AddFrameListener(FrameListener* listener);
  void RemoveFrameListener(FrameListener* listener);

  template <class T>
  T* FindService() const;
  // Takes ownership; replaces a service of the same type.
  template <class T>
  T& SetService(std::unique_ptr<T> service);

 private:
  void Activate(std::unique_ptr<Scene> scene);

  std::filesystem::path dataFolder_;
  Time time_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<Application> application_;
  Random random_;
  struct Entry {
    std::string name;
    SceneBuilder build;
  };
  std::vector<Entry> registry_;
  std::unique_ptr<Scene> active_;
  int pendingLoad_ = -1;
  std::vector<FrameListener*> listeners_;
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineService>>> services_;
};

template <class T>
T* Engine::FindService() const {
  for (const auto& [type, service] : services_) {
    if (type == std::type_index(typeid(T))) return static_cast<T*>(service.get());
  }
  return nullptr;
}

template <class T>
T& Engine::SetService(std::unique_ptr<T> service) {
  T& ref = *service;
  for (auto& [type, existing] : services_) {
    if (type == std::type_index(typeid(T))) {
      existing = std::move(service);
      return ref;
    }
  }
  services_.emplace_back(std::type_index(typeid(T)), std::move(service));
  return ref;
}

}  // namespace bw
