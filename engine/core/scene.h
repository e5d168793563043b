#pragma once
// A scene: the game objects of one level, the order in which their components run, their
// routines and timers, and the services that live as long as the level.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_system.h"
#include "engine/core/timer_queue.h"

namespace bw {

class Engine;
class Time;

enum class AmbientMode { Skybox, Trilight, Flat };

// The ambient light a scene is lit with: one colour, or three blended by the surface's facing
// (sky above, equator at the sides, ground below).
struct AmbientSettings {
  Color sky{0.55f, 0.62f, 0.72f, 1};
  Color equator{0.40f, 0.42f, 0.45f, 1};
  Color ground{0.20f, 0.19f, 0.18f, 1};
  float intensity = 1.0f;
  AmbientMode mode = AmbientMode::Trilight;
};

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex = -1);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  // Every object goes, with OnDisable and OnDestroy, as when a level is left.
  ~Scene();

  Engine& engine() const { return *engine_; }
  const Time& time() const;
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  AmbientSettings ambient;

  GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);

  // Lookups see active objects only, in creation order.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // Every object, active or not, in creation order; and the objects without a parent.
  std::vector<GameObject*> AllObjects() const;
  std::vector<GameObject*> RootObjects() const;

  // A deep copy of `original` (its children and components) named "<name>(Clone)". It wakes
  // as a new object does; its active flag is the original's own.
  GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                          Transform* parent = nullptr);
  // As above, keeping the original's local position and rotation under `parent`.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  // The copy of a component: the same component of the copied object; null when that
  // component could not be copied (the rest of the object is copied all the same).
  template <class T>
    requires std::is_base_of_v<Component, T>
  T* Instantiate(const T& original, Vec3 position, Quat rotation, Transform* parent = nullptr);

  // Takes effect at the end of the frame (or after `delaySeconds` of scaled time); until then
  // the object is present as before. Children go with their parent.
  void Destroy(GameObject& object, float delaySeconds = 0);
  void Destroy(Component& component, float delaySeconds = 0);
  void DestroyImmediate(GameObject& object);
  void DestroyImmediate(Component& component);

  // A scene-wide service, made on first use.
  template <class T>
  T& System();
  template <class T>
  T* FindSystem() const;

  // The frame, phase by phase, as the engine's loop runs it.
  void RunUpdate();      // Start of new components, Update, timers, routines
  void RunLateUpdate();
  void RunFixedStep();   // FixedUpdate, then the systems' fixed step
  void RunGUI();
  void RunEndOfFrame();  // end-of-frame routines, then destruction

  RoutineScheduler& routines() { return routines_; }
  TimerQueue& timers() { return timers_; }
  bool inEndOfFrame() const { return inEndOfFrame_; }

 private:
  friend class GameObject;
  friend class Component;

  void Register(Component& c);
  void ComponentEnabled(Component& c);
  void ComponentDisabled(Component& c);
  GameObject& InstantiateMapped(const GameObject& original, Vec3 position, Quat rotation,
                                Transform* parent, CloneMap& map);
  void FinishClone(GameObject& copy, const CloneMap& map);
  GameObject& CloneTree(const GameObject& original, Transform* parent, CloneMap& map);
  void MarkDoomed(GameObject& object);
  // Runs OnDisable and OnDestroy and stops the component's routines and timers.
  void Retire(Component& c);
  void DeleteDoomed();
  void EraseFromDispatch(const Component& c);
  void Dispatch(const std::vector<Component*>& list, void (Component::*hook)());

  Engine* engine_;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  // Dispatch lists in creation order; null entries are removed at the end of the frame.
  std::vector<Component*> pendingStart_, update_, lateUpdate_, fixedUpdate_, gui_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> destroyComponentQueue_;
  RoutineScheduler routines_;
  TimerQueue timers_;
  std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
  bool inEndOfFrame_ = false;
  int dispatching_ = 0;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
  for (const auto& o : objects_) {
    if (!includeInactive && !o->activeInHierarchy()) continue;
    if (T* found = o->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> found;
  for (const auto& o : objects_) {
    if (!includeInactive && !o->activeInHierarchy()) continue;
    for (T* c : o->GetComponents<T>()) found.push_back(c);
  }
  return found;
}

template <class T>
  requires std::is_base_of_v<Component, T>
T* Scene::Instantiate(const T& original, Vec3 position, Quat rotation, Transform* parent) {
  CloneMap map;
  InstantiateMapped(original.gameObject(), position, rotation, parent, map);
  return static_cast<T*>(map.CopyOf(&original));
}

template <class T>
T& Scene::System() {
  if (T* existing = FindSystem<T>()) return *existing;
  auto made = std::make_unique<T>(*this);
  T& ref = *made;
  systems_.emplace_back(std::type_index(typeid(T)), std::move(made));
  return ref;
}

template <class T>
T* Scene::FindSystem() const {
  for (const auto& [type, system] : systems_) {
    if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
  }
  return nullptr;
}

}  // namespace bw
