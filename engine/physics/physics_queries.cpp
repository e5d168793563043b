// Ray casts and box overlaps against the colliders in play.

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include "engine/core/game_object.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/query_filter.h"

namespace bw {

namespace {

// Mesh colliders are seen from outside only; rays against spheres and capsules take the exact
// surface rather than the quicker approximation.
constexpr unsigned kRayFlags = btTriangleRaycastCallback::kF_FilterBackfaces |
                               btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

// Boxes, which the block terrain is made of, are met here, exactly and at a fraction of the cost
// of Bullet's iterative cast; every other shape is left to Bullet.
template <class Callback>
class RayCallback : public Callback {
 public:
  RayCallback(const QueryFilter& filter, const btVector3& from, const btVector3& to)
      : Callback(from, to), filter_(filter), from_(from), to_(to), self_(this) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const PhysicsWorld::Body* body = filter_.Accept(object);
    if (!body) return false;
    if (body->kind != ColliderKind::Box) return true;
    const btTransform& placed = object->getWorldTransform();
    const btTransform toLocal = placed.inverse();
    const btVector3 from = toLocal * from_, to = toLocal * to_;
    const btVector3 half =
        static_cast<const btBoxShape*>(object->getCollisionShape())->getHalfExtentsWithMargin();
    // A ray that starts inside a box does not see it.
    if (from.absolute().x() < half.x() && from.absolute().y() < half.y() &&
        from.absolute().z() < half.z()) {
      return false;
    }
    btScalar fraction = self_->m_closestHitFraction;
    btVector3 normal;
    if (btRayAabb(from, to, -half, half, fraction, normal)) {
      // Bullet's box test gives the normal along the ray; ours faces it.
      btCollisionWorld::LocalRayResult result(object, nullptr, placed.getBasis() * -normal,
                                              fraction);
      self_->addSingleResult(result, true);
    }
    return false;
  }

 private:
  QueryFilter filter_;
  btVector3 from_, to_;
  RayCallback* self_;  // needsCollision is const, but a box it meets is a result
};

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
  if (!(d > 0) || !std::isfinite(d) || !(maxDistance > 0) || !IsFinite(origin)) return false;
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
  RayCallback<btCollisionWorld::ClosestRayResultCallback> result(filter, from, to);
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
  RayCallback<btCollisionWorld::AllHitsRayResultCallback> result(filter, from, to);
  result.m_flags |= kRayFlags;
  world_->rayTest(from, to, result);
  // Bullet reports hits in no order, and a ray through a shared vertex or edge of a mesh once
  // per triangle: keep each collider's nearest hit.
  std::vector<int> order(static_cast<size_t>(result.m_collisionObjects.size()));
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::sort(order.begin(), order.end(),
            [&](int a, int b) { return result.m_hitFractions[a] < result.m_hitFractions[b]; });
  for (int i : order) {
    const btCollisionObject* object = result.m_collisionObjects[i];
    const Collider* collider = BodyOf(object)->collider;
    if (std::any_of(hits.begin(), hits.end(),
                    [&](const RaycastHit& h) { return h.collider == collider; })) {
      continue;
    }
    hits.push_back(MakeHit(object, result.m_hitPointWorld[i], result.m_hitNormalWorld[i],
                           result.m_hitFractions[i] * length));
  }
  return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation,
                                                uint32_t layerMask, QueryTriggers triggers) {
  if (!IsFinite(center) || !IsFinite(halfExtents)) return {};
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
