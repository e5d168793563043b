/*
 * Owns a scene's game objects and drives their components through the phases of a frame.
 * Registered components sit as raw pointers in per-hook lists, so deleting from a live scene has
 * to clear those entries first. An ordinary destroy request waits in a queue until RunEndOfFrame,
 * which dooms whole subtrees, runs their closing hooks and then deletes them. dispatching_ tells
 * deletion whether a phase is walking the lists, in which case it leaves nulls instead of
 * shrinking them. Copying builds a tree together with a map from originals to copies, then uses
 * the map to redirect references.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace bw {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex), routines_(engine.time()) {}

// Closing hooks run while all objects still exist, so OnDestroy may look at other objects of the
// scene. Systems are cleared after the objects and so outlive them.
Scene::~Scene() {
  for (auto& o : objects_) {
    for (auto& c : o->components_) Retire(*c);
  }
  // Links between doomed transforms are dropped before any of them is deleted.
  for (auto& o : objects_) {
    o->transform_.parent_ = nullptr;
    o->transform_.children_.clear();
  }
  objects_.clear();
  systems_.clear();
}

const Time& Scene::time() const { return engine_->time(); }

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *objects_.back();
  if (parent) object.transform().SetParent(parent, false);
  return object;
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_) {
    if (o->activeInHierarchy() && o->name == name) return o.get();
  }
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (o->activeInHierarchy() && o->tag == tag) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (const auto& o : objects_) {
    if (o->activeInHierarchy() && o->tag == tag) found.push_back(o.get());
  }
  return found;
}

std::vector<GameObject*> Scene::AllObjects() const {
  std::vector<GameObject*> all;
  all.reserve(objects_.size());
  for (const auto& o : objects_) all.push_back(o.get());
  return all;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_) {
    if (!o->transform().parent()) roots.push_back(o.get());
  }
  return roots;
}

void Scene::ComponentEnabled(Component& c) {
  for (auto& [type, system] : systems_) system->OnComponentEnabled(c);
}

void Scene::ComponentDisabled(Component& c) {
  for (auto& [type, system] : systems_) system->OnComponentDisabled(c);
}

// A component enters its hook lists at once, though its Start may be far off; Dispatch passes over
// it until RunUpdate has set started_. That keeps Update from running before Start.
void Scene::Register(Component& c) {
  pendingStart_.push_back(&c);
  if (c.hooks_ & kHookUpdate) update_.push_back(&c);
  if (c.hooks_ & kHookLateUpdate) lateUpdate_.push_back(&c);
  if (c.hooks_ & kHookFixedUpdate) fixedUpdate_.push_back(&c);
  if (c.hooks_ & kHookOnGUI) gui_.push_back(&c);
}

// ---- Instantiate ----------------------------------------------------------------------------

GameObject& Scene::CloneTree(const GameObject& original, Transform* parent, CloneMap& map) {
  GameObject& copy = CreateGameObject(original.name);
  copy.tag = original.tag;
  copy.layer_ = original.layer_;
  copy.isStatic = original.isStatic;
  copy.activeSelf_ = original.activeSelf_;
  // Not awake yet: the whole copy is assembled before any of its components runs.
  copy.activeInHierarchy_ = false;
  Transform& t = copy.transform();
  if (parent) t.SetParent(parent, false);
  t.SetLocalPosition(original.transform().localPosition());
  t.SetLocalRotation(original.transform().localRotation());
  t.SetLocalScale(original.transform().localScale());
  map.Add(&original, &copy);
  for (const auto& c : original.components_) {
    if (!c->clone_) {
      Log::Warning("Instantiate: a component of this object cannot be copied and was left out",
                   &original);
      continue;
    }
    std::unique_ptr<Component> made = c->clone_(*c);
    Component* raw = made.get();
    // The copy gets the same hook mask and clone function, so it is dispatched like the original
    // and can itself be cloned.
    copy.Attach(std::move(made), {c->hooks_, c->clone_}, false);
    map.Add(c.get(), raw);
  }
  for (Transform* child : original.transform().children()) {
    CloneTree(child->gameObject(), &t, map);
  }
  return copy;
}

void Scene::FinishClone(GameObject& copy, const CloneMap& map) {
  // Handles inside the copy are pointed at the copies before anything wakes.
  std::vector<GameObject*> stack{&copy};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    for (auto& c : o->components_) c->OnCloned(map);
    for (Transform* child : o->transform().children()) stack.push_back(&child->gameObject());
  }
  copy.RefreshActive();
}

GameObject& Scene::InstantiateMapped(const GameObject& original, Vec3 position, Quat rotation,
                                     Transform* parent, CloneMap& map) {
  GameObject& copy = CloneTree(original, nullptr, map);
  copy.name = original.name + "(Clone)";
  if (parent) copy.transform().SetParent(parent, false);
  // Set after parenting, because a world pose is turned into local values through the current
  // parent: under an unrotated, unscaled parent at x = 10, a position of x = 12 is stored as local
  // x = 2.
  copy.transform().SetPositionAndRotation(position, rotation);
  FinishClone(copy, map);
  return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                               Transform* parent) {
  CloneMap map;
  return InstantiateMapped(original, position, rotation, parent, map);
}

GameObject& Scene::Instantiate(const GameObject& original, Transform* parent) {
  CloneMap map;
  GameObject& copy = CloneTree(original, parent, map);
  copy.name = original.name + "(Clone)";
  FinishClone(copy, map);
  return copy;
}

// ---- Destruction ----------------------------------------------------------------------------

void Scene::Destroy(GameObject& object, float delaySeconds) {
  if (delaySeconds > 0) {
    Ref<GameObject> ref(object);
    // The timer has no owner, so no component's Retire cancels it, and the Ref covers an object
    // that is gone by then. At time 10 a delay of 2 falls due at 12; the first RunUpdate at or
    // after that queues the object, and the next RunEndOfFrame deletes it.
    timers_.Add(nullptr, {}, time().timeAsDouble() + delaySeconds, 0, [this, ref] {
      if (ref) Destroy(*ref);
    });
    return;
  }
  destroyQueue_.emplace_back(object);
}

void Scene::Destroy(Component& component, float delaySeconds) {
  if (delaySeconds > 0) {
    Ref<Component> ref(component);
    timers_.Add(nullptr, {}, time().timeAsDouble() + delaySeconds, 0, [this, ref] {
      if (ref) Destroy(*ref);
    });
    return;
  }
  destroyComponentQueue_.emplace_back(component);
}

// destroyed_ is set before the hooks, so a hook that destroys the component again does not run
// them twice. Routines and timers are stopped last, which also catches those the hooks have just
// started; a timer left behind could call into a deleted component.
void Scene::Retire(Component& c) {
  if (c.destroyed_) return;
  c.destroyed_ = true;
  c.RunDisable();
  if (c.awoken_) c.OnDestroy();
  routines_.StopAll(&c);
  timers_.Cancel(&c);
}

// The early return makes repeated requests harmless, such as a child queued along with its parent.
void Scene::MarkDoomed(GameObject& object) {
  if (object.doomed_) return;
  object.doomed_ = true;
  for (auto& c : object.components_) c->doomed_ = true;
  for (Transform* child : object.transform().children()) MarkDoomed(child->gameObject());
}

void Scene::EraseFromDispatch(const Component& c) {
  for (auto* list : {&pendingStart_, &update_, &lateUpdate_, &fixedUpdate_, &gui_}) {
    std::replace(list->begin(), list->end(), const_cast<Component*>(&c),
                 static_cast<Component*>(nullptr));
  }
}

void Scene::DeleteDoomed() {
  // Hooks first, for every doomed object, while all of them still exist.
  for (auto& o : objects_) {
    for (auto& c : o->components_) {
      if (c->doomed_) Retire(*c);
    }
  }
  if (dispatching_ > 0) {
    // A dispatch loop is walking the lists: leave null holes that it skips.
    for (auto& o : objects_) {
      for (auto& c : o->components_) {
        if (c->doomed_) EraseFromDispatch(*c);
      }
    }
  } else {
    auto gone = [](Component* c) { return c == nullptr || c->doomed_; };
    // This has to come before the components are freed below, as gone reads doomed_ through the
    // raw pointers. It also sweeps out nulls left by an earlier DestroyImmediate.
    for (auto* list : {&pendingStart_, &update_, &lateUpdate_, &fixedUpdate_, &gui_}) {
      std::erase_if(*list, gone);
    }
  }
  // Cut doomed subtrees off the survivors, and the doomed ones off each other.
  for (auto& o : objects_) {
    if (!o->doomed_) continue;
    Transform& t = o->transform_;
    // A surviving parent must lose its pointer to this child; between two doomed transforms both
    // ends are simply cleared.
    if (t.parent_ && !t.parent_->gameObject().doomed_) t.DetachFromParent();
    t.parent_ = nullptr;
    t.children_.clear();
  }
  for (auto& o : objects_) {
    std::erase_if(o->components_, [](const auto& c) { return c->doomed_; });
  }
  std::erase_if(objects_, [](const auto& o) { return o->doomed_; });
}

void Scene::DestroyImmediate(GameObject& object) {
  MarkDoomed(object);
  DeleteDoomed();
}

void Scene::DestroyImmediate(Component& component) {
  Retire(component);
  EraseFromDispatch(component);
  auto& list = component.gameObject().components_;
  std::erase_if(list, [&](const auto& c) { return c.get() == &component; });
}

// ---- The frame ------------------------------------------------------------------------------

namespace {
// Counts depth instead of setting a flag, so when a nested phase ends (2 to 1) the outer one still
// counts as dispatching. The destructor restores the count on every way out, an exception
// included.
struct DispatchGuard {
  explicit DispatchGuard(int& depth) : depth_(depth) { ++depth_; }
  ~DispatchGuard() { --depth_; }
  int& depth_;
};
}  // namespace

void Scene::Dispatch(const std::vector<Component*>& list, void (Component::*hook)()) {
  // Components added during the loop wait for the next frame; removed ones leave null holes.
  const size_t count = list.size();
  // Walks by index because a hook may add components and make the vector reallocate. State is
  // tested right before each call, so a component disabled by an earlier one is skipped in this
  // very pass.
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (c && c->started_ && c->isActiveAndEnabled()) (c->*hook)();
  }
}

void Scene::RunUpdate() {
  DispatchGuard guard(dispatching_);
  const size_t starting = pendingStart_.size();
  for (size_t i = 0; i < starting; ++i) {
    Component* c = pendingStart_[i];
    if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
    // Lets the Dispatch below give the component its first Update in this same frame. One created
    // inside another's Start lies beyond `starting`, so it stays unstarted and has to wait for the
    // next RunUpdate.
    c->started_ = true;
    c->Start();
  }
  // Components that are still waiting to start stay, in order; later arrivals follow them.
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.begin() + starting,
                                     [](Component* c) { return c == nullptr || c->started_; }),
                      pendingStart_.begin() + starting);

  Dispatch(update_, &Component::Update);
  timers_.Run(time().timeAsDouble());
  routines_.Resume(RoutineScheduler::Phase::AfterUpdate);
}

void Scene::RunLateUpdate() {
  DispatchGuard guard(dispatching_);
  Dispatch(lateUpdate_, &Component::LateUpdate);
}

void Scene::RunFixedStep() {
  DispatchGuard guard(dispatching_);
  Dispatch(fixedUpdate_, &Component::FixedUpdate);
  for (auto& [type, system] : systems_) system->FixedStep(time().fixedDeltaTime());
}

void Scene::RunGUI() {
  DispatchGuard guard(dispatching_);
  Dispatch(gui_, &Component::OnGUI);
}

void Scene::RunEndOfFrame() {
  inEndOfFrame_ = true;
  routines_.Resume(RoutineScheduler::Phase::EndOfFrame);
  inEndOfFrame_ = false;
  for (auto& [type, system] : systems_) system->EndOfFrame();

  // Destruction may queue more (OnDestroy destroying others): run until nothing is left.
  while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
    // The queues are moved out so that hooks can add to the members without disturbing the loops
    // below. If A's OnDestroy destroys B, the first turn deletes A and the second deletes B, still
    // in this frame.
    auto objects = std::move(destroyQueue_);
    auto components = std::move(destroyComponentQueue_);
    destroyQueue_.clear();
    destroyComponentQueue_.clear();
    for (auto& ref : objects) {
      if (ref) MarkDoomed(*ref);
    }
    for (auto& ref : components) {
      if (ref) ref->doomed_ = true;
    }
    DeleteDoomed();
  }
}

}  // namespace bw
