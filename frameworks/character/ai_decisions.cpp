/*
 * Distance tests a brain can switch states on: the radius test stores what it finds as the brain's
 * target, and the distance test measures to that target.
 */
#include "frameworks/character/ai_decisions.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace bw {

bool AIDecisionDetectTargetRadius3D::Decide() {
  const Vec3 origin = transform().position();
  for (GameObject* candidate : scene().FindGameObjectsWithTag(targetTag)) {
    // The creature may carry the tag itself, and at distance 0 it would match.
    if (candidate == &gameObject()) continue;
    if (glm::length(candidate->transform().position() - origin) > radius) continue;
    if (brain()) brain()->SetTarget(candidate);
    return true;
  }
  return false;
}

bool AIDecisionDistanceToTarget::Decide() {
  GameObject* target = brain() ? brain()->Target() : nullptr;
  if (!target) return false;
  const float d = glm::length(target->transform().position() - transform().position());
  return comparison == Comparison::Lower ? d < distance : d > distance;
}

}  // namespace bw
