#pragma once
// A scene-wide service that lives as long as its scene (the physics world, for one) and takes
// part in the frame.

namespace bw {

class Component;

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // A component came into play (OnEnable ran) or left it (OnDisable ran, also on its way to
  // destruction). A system made after components were enabled finds those itself.
  virtual void OnComponentEnabled(Component&) {}
  virtual void OnComponentDisabled(Component&) {}
  // After the components' FixedUpdate, once per fixed step.
  virtual void FixedStep(float /*stepSeconds*/) {}
  // After the end-of-frame routines and before destroyed objects are deleted.
  virtual void EndOfFrame() {}
};

}  // namespace bw
