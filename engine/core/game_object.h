#pragma once
// A thing in a scene: a name, a tag, a layer, an active flag, one transform and its components.
// Objects belong to their scene; keep a Ref to one between frames, not a pointer.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace bw {

class Scene;

class GameObject final : public Object {
 public:
  GameObject(Scene& scene, std::string objectName);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  // Static scenery: the renderer may batch it.
  bool isStatic = false;

  int layer() const { return layer_; }
  void SetLayer(int layer);
  bool CompareTag(std::string_view t) const { return tag == t; }
  std::string_view DisplayName() const override { return name; }

  Scene& scene() const { return *scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // What the engine knows about a component type: the hooks it overrides and how to copy it.
  struct ComponentType {
    unsigned hooks;
    std::unique_ptr<Component> (*clone)(const Component&);
  };
  template <class T>
  static ComponentType TypeOf();

 private:
  friend class Scene;
  friend class Transform;

  // Adds a component; it wakes at once when the object is active and `wake` is set.
  void Attach(std::unique_ptr<Component> component, ComponentType type, bool wake);
  // Brings activeInHierarchy of this subtree up to date and runs the hooks that go with it.
  void RefreshActive();
  void WakeAll();

  Scene* scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool doomed_ = false;
};

template <class T>
GameObject::ComponentType GameObject::TypeOf() {
  static_assert(std::is_base_of_v<Component, T>, "components derive from bw::Component");
  unsigned hooks = 0;
  // A hook counts as overridden unless it is visibly Component's own.
  auto overrides = []<class M>(M) { return !std::is_same_v<M, void (Component::*)()>; };
  if constexpr (requires { &T::Update; }) {
    if (overrides(&T::Update)) hooks |= kHookUpdate;
  } else {
    hooks |= kHookUpdate;
  }
  if constexpr (requires { &T::LateUpdate; }) {
    if (overrides(&T::LateUpdate)) hooks |= kHookLateUpdate;
  } else {
    hooks |= kHookLateUpdate;
  }
  if constexpr (requires { &T::FixedUpdate; }) {
    if (overrides(&T::FixedUpdate)) hooks |= kHookFixedUpdate;
  } else {
    hooks |= kHookFixedUpdate;
  }
  if constexpr (requires { &T::OnGUI; }) {
    if (overrides(&T::OnGUI)) hooks |= kHookOnGUI;
  } else {
    hooks |= kHookOnGUI;
  }
  std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
  if constexpr (std::is_copy_constructible_v<T>) {
    clone = [](const Component& c) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(c));
    };
  }
  return {hooks, clone};
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& component = *owned;
  Attach(std::move(owned), TypeOf<T>(), true);
  return component;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : components_) {
    if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (Transform* child : transform_.children()) {
    if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !activeInHierarchy_) return found;
  found = GetComponents<T>();
  for (Transform* child : transform_.children()) {
    auto more = child->gameObject().GetComponentsInChildren<T>(includeInactive);
    found.insert(found.end(), more.begin(), more.end());
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (T* found = t->gameObject().GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace bw
