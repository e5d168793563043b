#pragma once
// The base of every behaviour attached to a game object. The scene calls its hooks in a fixed
// order each frame; routines and timers started here stop with it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace bw {

class Collider;
class CloneMap;
class Engine;
class GameObject;
class Routine;
class Scene;
class Time;
class Transform;
struct Collision;
struct ControllerHit;

// Which per-frame hooks a component type overrides; the scene only dispatches to those.
enum ComponentHook : unsigned {
  kHookUpdate = 1u << 0,
  kHookLateUpdate = 1u << 1,
  kHookFixedUpdate = 1u << 2,
  kHookOnGUI = 1u << 3,
};

// A started routine, to stop it again.
struct RoutineId {
  int value = 0;
  explicit operator bool() const { return value != 0; }
};

class Component : public Object {
 public:
  Component() = default;
  // A copy carries the settings of the original, never its place in a scene.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;
  const Time& time() const;
  std::string_view DisplayName() const override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool CompareTag(std::string_view tag) const;
  template <class T>
  T* GetComponent() const;

  // Lifecycle hooks. Overrides stay public so the scene can tell which ones a type has.
  // Awake runs when the component first finds its object active; Start before its first Update.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // After Instantiate: point handles at objects inside the copied hierarchy to their copies.
  virtual void OnCloned(const CloneMap&) {}

  // Physics events, delivered in the fixed step.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnControllerColliderHit(const ControllerHit&) {}

  // Routines: the first step runs inside this call. They stop when the component is destroyed
  // or its object is deactivated; a routine cannot start on an inactive object.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Timers on scaled time, keyed by a name so that they can be cancelled.
  void Invoke(std::string key, float delaySeconds, std::function<void()> action);
  void InvokeRepeating(std::string key, float delaySeconds, float repeatSeconds,
                       std::function<void()> action);
  void CancelInvoke();
  void CancelInvoke(std::string_view key);
  bool IsInvoking(std::string_view key) const;

 private:
  friend class GameObject;
  friend class Scene;

  // OnEnable / OnDisable with their bookkeeping, each at most once per change.
  void RunEnable();
  void RunDisable();

  GameObject* gameObject_ = nullptr;
  unsigned hooks_ = 0;
  std::unique_ptr<Component> (*clone_)(const Component&) = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool doomed_ = false;        // destruction queued for the end of the frame
  bool destroyed_ = false;     // OnDestroy ran; about to be deleted
};

}  // namespace bw
