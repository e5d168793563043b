#pragma once
// A scene-wide service that lives as long as its scene (the physics world, for one) and takes
// part in the frame.

namespace bw {

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // After the components' FixedUpdate, once per fixed step.
  virtual void FixedStep(float /*stepSeconds*/) {}
  // After the end-of-frame routines and before destroyed objects are deleted.
  virtual void EndOfFrame() {}
};

}  // namespace bw
