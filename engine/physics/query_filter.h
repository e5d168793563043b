#pragma once
// Which colliders a query or a character's sweep may meet. Private to the physics library.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/box_overlap.h"
#include "engine/physics/physics_body.h"

namespace bw {

struct QueryFilter {
  uint32_t layerMask = kAllLayers;
  QueryTriggers triggers = QueryTriggers::Ignore;
  const GameObject* ignore = nullptr;  // a character does not meet its own object's colliders

  const PhysicsWorld::Body* Accept(const btCollisionObject* object) const {
    const PhysicsWorld::Body* body = BodyOf(object);
    if (!body) return nullptr;
    if (body->key.trigger && triggers == QueryTriggers::Ignore) return nullptr;
    if (body->owner == ignore) return nullptr;
    if (body->layer < 0 || body->layer >= kLayerCount || !(layerMask & (1u << body->layer))) {
      return nullptr;
    }
    return body;
  }
};

// A Bullet result callback that asks the filter before Bullet looks closer.
template <class Callback>
class Filtered : public Callback {
 public:
  template <class... Args>
  explicit Filtered(const QueryFilter& filter, Args&&... args)
      : Callback(std::forward<Args>(args)...), filter_(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject)) != nullptr;
  }

 protected:
  QueryFilter filter_;
};

// Shapes closer than this are touching, not overlapping: neighbouring blocks share their faces,
// and Bullet puts such a contact a rounding error either side of zero.
inline constexpr float kTouchTolerance = 1e-4f;

// The bodies whose shapes reach into the probe's, each once. A box probe meets boxes, which block
// terrain is made of, with an exact test of its own; everything else goes to Bullet.
class OverlapCollector : public Filtered<btCollisionWorld::ContactResultCallback> {
 public:
  OverlapCollector(const QueryFilter& filter, const btCollisionObject& probeObject)
      : Filtered(filter),
        probe(&probeObject),
        probeBox_(probeObject.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE),
        self_(this) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const PhysicsWorld::Body* body = filter_.Accept(object);
    if (!body) return false;
    if (!probeBox_ || body->kind != ColliderKind::Box) return true;
    if (BoxesOverlap(probe->getWorldTransform(), HalfExtents(*probe), object->getWorldTransform(),
                     HalfExtents(*object), kTouchTolerance)) {
      self_->Found(body);
    }
    return false;
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (point.getDistance() > -kTouchTolerance) return 0;
    const btCollisionObject* other =
        a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
    Found(BodyOf(other));
    return 0;
  }

  const btCollisionObject* probe;
  std::vector<const PhysicsWorld::Body*> found;

 private:
  static btVector3 HalfExtents(const btCollisionObject& box) {
    return static_cast<const btBoxShape*>(box.getCollisionShape())->getHalfExtentsWithMargin();
  }
  void Found(const PhysicsWorld::Body* body) {
    if (std::find(found.begin(), found.end(), body) == found.end()) found.push_back(body);
  }

  bool probeBox_;
  OverlapCollector* self_;  // needsCollision is const, but a box it meets is a result
};

}  // namespace bw
