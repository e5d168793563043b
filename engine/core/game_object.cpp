/*
 * Runs the life of a scene object's components, waking them and enabling or disabling them as the
 * object turns active or inactive. SetActive changes the object's own flag, then RefreshActive
 * combines it with the parent's state, runs the hooks and descends into the children. Attach and
 * WakeAll both mark a component awoken before calling Awake, so it is not woken twice.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace bw {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Warning("A layer must lie in 0..31; the object keeps its layer", this);
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void GameObject::Attach(std::unique_ptr<Component> component, ComponentType type, bool wake) {
  // Stays valid after the move below, even if Awake adds components: the vector holds pointers, so
  // its growth does not move them.
  Component& c = *component;
  c.gameObject_ = this;
  c.hooks_ = type.hooks;
  c.clone_ = type.clone;
  components_.push_back(std::move(component));
  scene_->Register(c);
  if (!wake || !activeInHierarchy_) return;
  c.awoken_ = true;
  c.Awake();
  // Awake may have disabled the component or deactivated the object, so both flags are read again.
  if (c.enabled_ && activeInHierarchy_) c.RunEnable();
}

void GameObject::WakeAll() {
  // By index: Awake may add components, which wake in their turn.
  for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
    Component& c = *components_[i];
    if (c.destroyed_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
    if (c.enabled_ && activeInHierarchy_) c.RunEnable();
  }
}

void GameObject::RefreshActive() {
  const Transform* parent = transform_.parent();
  const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  const bool was = activeInHierarchy_;
  // Stored before any hook runs, so hooks and the children's own refresh see the new state.
  activeInHierarchy_ = now;
  if (now) {
    // Also reached when the object was active already; components attached without waking get
    // their Awake here.
    WakeAll();
  } else if (was) {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      c.RunDisable();
      // Routines do not outlive their object's deactivation.
      scene_->routines().StopAll(&c);
    }
  }
  if (now == was && !now) return;  // an inactive subtree stays inactive below
  // By index: a hook above may have reparented a child.
  for (size_t i = 0; i < transform_.children().size(); ++i) {
    transform_.children()[i]->gameObject().RefreshActive();
  }
}

}  // namespace bw
