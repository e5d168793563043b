#pragma once
// The decisions creature brains switch states on.

#include <string>

#include "frameworks/character/ai_brain.h"

namespace bw {

// True when an object with the tag is within the radius; it becomes the brain's target.
class AIDecisionDetectTargetRadius3D : public AIDecision {
 public:
  float radius = 10.0f;
  std::string targetTag = "Player";

  bool Decide() override;
};

// Compares the distance to the brain's target; false without a target.
class AIDecisionDistanceToTarget : public AIDecision {
 public:
  enum class Comparison { Lower, Greater };
  Comparison comparison = Comparison::Lower;
  float distance = 1.5f;

  bool Decide() override;
};

}  // namespace bw
