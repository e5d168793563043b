/*
 * Ties a component to the scene of its game object: access to its surroundings, the enable and
 * disable hooks, routines and timers. Routines and timers are handed to the scene's own schedulers
 * with this component as owner. enabled_ holds the requested setting, while enableCalled_ records
 * that OnEnable ran and keeps the two hooks paired. The plain accessors and CompareTag need an
 * attached object; the calls for routines and timers check for one first.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace bw {

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
Engine& Component::engine() const { return gameObject_->scene().engine(); }
const Time& Component::time() const { return engine().time(); }

std::string_view Component::DisplayName() const {
  return gameObject_ ? std::string_view(gameObject_->name) : std::string_view("(detached)");
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!gameObject_ || destroyed_) return;
  if (enabled) {
    // Before Awake or on an inactive object only the flag changes, and OnEnable does not run here.
    if (awoken_ && gameObject_->activeInHierarchy()) RunEnable();
  } else {
    RunDisable();
  }
}

void Component::RunEnable() {
  if (enableCalled_ || destroyed_) return;
  // Set before the hook, so that SetEnabled(false) inside OnEnable gets past the check in
  // RunDisable and clears it again.
  enableCalled_ = true;
  OnEnable();
  // The hook may have turned the component off again; systems hear only of what stands.
  if (enableCalled_) scene().ComponentEnabled(*this);
}

void Component::RunDisable() {
  // A component whose OnEnable never ran gets no OnDisable.
  if (!enableCalled_) return;
  enableCalled_ = false;
  OnDisable();
  scene().ComponentDisabled(*this);
}

RoutineId Component::StartCoroutine(Routine routine) {
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
    Log::Warning("A routine cannot start on an inactive object", this);
    return {};
  }
  Scene& s = scene();
  // A routine started during the end-of-frame phase is scheduled for that phase, any other for
  // after Update.
  return s.routines().Start(this, std::move(routine),
                            s.inEndOfFrame() ? RoutineScheduler::Phase::EndOfFrame
                                             : RoutineScheduler::Phase::AfterUpdate);
}

void Component::StopCoroutine(RoutineId id) {
  if (gameObject_) scene().routines().Stop(id);
}

void Component::StopAllCoroutines() {
  if (gameObject_) scene().routines().StopAll(this);
}

void Component::Invoke(std::string key, float delaySeconds, std::function<void()> action) {
  if (!gameObject_ || destroyed_) return;
  // The due time is absolute: a delay of 0.5 at time 12 gives 12.5. The 0 is the repeat interval
  // of a single call.
  scene().timers().Add(this, std::move(key), time().timeAsDouble() + delaySeconds, 0,
                       std::move(action));
}

void Component::InvokeRepeating(std::string key, float delaySeconds, float repeatSeconds,
                                std::function<void()> action) {
  if (!gameObject_ || destroyed_) return;
  // Invoke passes 0 for a single call, so a repeating one must stay above it.
  if (repeatSeconds <= 0) {
    Log::Warning("A repeating call needs a repeat time above 0; it was not started", this);
    return;
  }
  scene().timers().Add(this, std::move(key), time().timeAsDouble() + delaySeconds, repeatSeconds,
                       std::move(action));
}

void Component::CancelInvoke() {
  if (gameObject_) scene().timers().Cancel(this);
}

void Component::CancelInvoke(std::string_view key) {
  if (gameObject_) scene().timers().Cancel(this, key);
}

bool Component::IsInvoking(std::string_view key) const {
  return gameObject_ && scene().timers().Has(this, key);
}

}  // namespace bw
