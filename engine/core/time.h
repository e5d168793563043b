#pragma once
// The frame clock. Game code reads it; the engine's frame loop is the only writer.

#include <algorithm>

namespace bw {

class Time {
 public:
  // Frame time in scaled seconds; inside a fixed step, the fixed step.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  // Scaled seconds since start; inside a fixed step, the time of that step.
  float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  float fixedTime() const { return static_cast<float>(fixedTime_); }
  // The same clocks at full precision, for timers that must not drift over a long session.
  double timeAsDouble() const { return inFixedStep_ ? fixedTime_ : time_; }
  double unscaledTimeAsDouble() const { return unscaledTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float step) { fixedDeltaTime_ = std::max(0.0001f, step); }
  // A long stall (a breakpoint, a slow load) counts as at most this much unscaled time.
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  int frameCount() const { return frameCount_; }
  bool inFixedTimeStep() const { return inFixedStep_; }

  // Frame loop side.
  void BeginFrame(float unscaledDelta) {
    unscaledDeltaTime_ = std::clamp(unscaledDelta, 0.0f, maximumDeltaTime_);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;
  }
  // True while fixed steps are still owed for the scaled time that has passed.
  bool NextFixedStep() {
    if (fixedTime_ + fixedDeltaTime_ > time_ + 1e-7) return false;
    fixedTime_ += fixedDeltaTime_;
    return true;
  }
  void SetInFixedStep(bool inside) { inFixedStep_ = inside; }

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  // Doubles: a float clock loses milliseconds after a few hours of play.
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedTime_ = 0;
  float timeScale_ = 1;
  float fixedDeltaTime_ = 0.02f;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  int frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace bw
