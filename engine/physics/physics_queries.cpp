// Ray casts and box overlaps against the colliders in play.

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/game_object.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/query_filter.h"

namespace bw {

namespace {

// Mesh colliders are seen from outside only; rays against boxes and capsules take the exact
// surface rather than the quicker approximation.
constexpr unsigned kRayFlags = btTriangleRaycastCallback::kF_FilterBackfaces |
                               btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

RaycastHit MakeHit(const btCollisionObject* object, const btVector3& point, const btVector3& normal,
                   float distance) {
  RaycastHit hit;
  hit.collider = BodyOf(object)->collider;
  hit.gameObject = &hit.collider->gameObject();
  hit.point = FromBt(point);
  hit.normal = glm::normalize(FromBt(normal));
  hit.distance = distance;
  return hit;
}

// The segment a query walks, or false for a direction of no length.
bool Segment(Vec3 origin, Vec3 direction, float maxDistance, btVector3& from, btVector3& to,
             float& length) {
  const float d = glm::length(direction);
  if (!(d > 0) || !std::isfinite(d) || !(maxDistance > 0)) return false;
  length = std::min(maxDistance, kMaxRayLength);
  from = ToBt(origin);
  to = ToBt(origin + direction / d * length);
  return true;
}

}  // namespace

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggers triggers) {
  btVector3 from, to;
  float length = 0;
  if (!Segment(origin, direction, maxDistance, from, to, length)) return false;
  SyncFresh();
  const QueryFilter filter{layerMask, triggers, nullptr};
  Filtered<btCollisionWorld::ClosestRayResultCallback> result(filter, from, to);
  result.m_flags |= kRayFlags;
  world_->rayTest(from, to, result);
  if (!result.hasHit()) return false;
  hit = MakeHit(result.m_collisionObject, result.m_hitPointWorld, result.m_hitNormalWorld,
                result.m_closestHitFraction * length);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggers triggers) {
  std::vector<RaycastHit> hits;
  btVector3 from, to;
  float length = 0;
  if (!Segment(origin, direction, maxDistance, from, to, length)) return hits;
  SyncFresh();
  const QueryFilter filter{layerMask, triggers, nullptr};
  Filtered<btCollisionWorld::AllHitsRayResultCallback> result(filter, from, to);
  result.m_flags |= kRayFlags;
  world_->rayTest(from, to, result);
  // Bullet reports hits in no order, and a ray through a shared vertex or edge of a mesh once
  // per triangle: keep each collider's nearest hit.
  std::vector<int> order(static_cast<size_t>(result.m_collisionObjects.size()));
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return result.m_hitFractions[a] < result.m_hitFractions[b];
  });
  for (int i : order) {
    const btCollisionObject* object = result.m_collisionObjects[i];
    const Collider* collider = BodyOf(object)->collider;
    if (std::any_of(hits.begin(), hits.end(), [&](const RaycastHit& h) { return h.collider == collider; })) {
      continue;
    }
    hits.push_back(MakeHit(object, result.m_hitPointWorld[i], result.m_hitNormalWorld[i],
                           result.m_hitFractions[i] * length));
  }
  return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation,
                                                uint32_t layerMask, QueryTriggers triggers) {
  SyncFresh();
  const QueryFilter filter{layerMask, triggers, nullptr};
  btBoxShape box(ToBt(glm::abs(halfExtents)));
  btCollisionObject probe;
  probe.setCollisionShape(&box);
  probe.setWorldTransform(btTransform(ToBt(glm::normalize(orientation)), ToBt(center)));
  OverlapCollector collector(filter, probe);
  world_->contactTest(&probe, collector);
  std::vector<Collider*> found;
  found.reserve(collector.found.size());
  for (const Body* body : collector.found) found.push_back(body->collider);
  return found;
}

}  // namespace bw
