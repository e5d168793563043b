// How a character controller moves: an upright capsule swept through the world in three passes,
// up (the rise asked for plus room to step over a ledge), across (sliding along what is in the
// way) and down (the fall asked for plus the step back down), always stopping a skin's width
// short of what it meets.

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/query_filter.h"

namespace bw {

namespace {

constexpr int kSlideIterations = 4;
constexpr int kPushOutIterations = 4;
constexpr float kTiny = 1e-5f;

struct SweepHit {
  const PhysicsWorld::Body* body = nullptr;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
};

// The nearest hit that stands against the move: a surface the capsule is moving away from, such
// as the floor under a character stepping up, does not stop it.
class SweepCallback : public Filtered<btCollisionWorld::ClosestConvexResultCallback> {
 public:
  SweepCallback(const QueryFilter& filter, const btVector3& from, const btVector3& to)
      : Filtered(filter, from, to), direction_((to - from).normalized()) {}
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                           bool normalInWorld) override {
    const btVector3 normal =
        normalInWorld
            ? result.m_hitNormalLocal
            : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    if (normal.dot(direction_) >= 0) return 1;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorld);
  }

 private:
  btVector3 direction_;
};

struct Sweeper {
  btCollisionWorld& world;
  const btConvexShape& shape;
  const QueryFilter& filter;
  float gap;

  // How far the capsule at `from` can go along `motion`; true when something is within reach
  // of the move and its gap, described in `hit`.
  bool Sweep(Vec3 from, Vec3 motion, float& travelled, SweepHit& hit) const {
    const float length = glm::length(motion);
    travelled = 0;
    if (length < kTiny) return false;
    const Vec3 direction = motion / length;
    const btVector3 start = ToBt(from), end = ToBt(from + direction * (length + gap));
    SweepCallback result(filter, start, end);
    world.convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), start),
                          btTransform(btQuaternion::getIdentity(), end), result, 0);
    if (!result.hasHit()) {
      travelled = length;
      return false;
    }
    const float reach = result.m_closestHitFraction * (length + gap);
    travelled = std::clamp(reach - gap, 0.0f, length);
    hit.body = BodyOf(result.m_hitCollisionObject);
    hit.point = FromBt(result.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(result.m_hitNormalWorld));
    return true;
  }
};

// The deepest way out of whatever the capsule has been pushed into.
struct Penetration : Filtered<btCollisionWorld::ContactResultCallback> {
  Penetration(const QueryFilter& filter, const btCollisionObject& probeObject)
      : Filtered(filter), probe(&probeObject) {}
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float depth = -point.getDistance();
    if (depth <= deepest) return 0;
    deepest = depth;
    // Bullet's normal points from the second object to the first.
    const Vec3 normal = FromBt(point.m_normalWorldOnB);
    out = a->getCollisionObject() == probe ? normal : -normal;
    return 0;
  }
  const btCollisionObject* probe;
  float deepest = 0;
  Vec3 out{0, 0, 0};
};

// One try at a move: up, across, down. A try that steps up fails when it lands on something
// higher than the step height; the move is then tried again without stepping.
struct CharacterPasses {
  CharacterPasses(const Sweeper& s, CharacterController& c, float feet)
      : sweeper(&s),
        controller(&c),
        stepOffset(std::max(c.stepOffset, 0.0f)),
        // A ledge that the capsule's round bottom touches above this is too high to step on,
        // however gently its edge slopes where it is touched.
        stepTop(feet + std::max(c.stepOffset, 0.0f)),
        walkable(std::cos(std::clamp(c.slopeLimit, 0.0f, 90.0f) * kDeg2Rad)) {}

  bool Run(Vec3 start, Vec3 delta, bool stepping) {
    position = start;
    const Vec3 across{delta.x, 0, delta.z};
    const float rise = std::max(delta.y, 0.0f);
    const float step = stepping && glm::length(across) > kTiny ? stepOffset : 0.0f;
    float travelled = 0;
    SweepHit hit;

    float stepped = 0;
    if (rise + step > 0) {
      const Vec3 up{0, rise + step, 0};
      if (sweeper->Sweep(position, up, travelled, hit)) {
        Record(hit, up);
        if (travelled < rise) flags |= kCollidedAbove;
      }
      position.y += travelled;
      stepped = std::max(0.0f, travelled - rise);
    }

    Slide(across);

    const float drop = std::max(-delta.y, 0.0f) + stepped;
    if (drop > 0) {
      const Vec3 down{0, -drop, 0};
      if (sweeper->Sweep(position, down, travelled, hit)) {
        if (stepped > 0 && hit.point.y > stepTop + kTiny) return false;
        Record(hit, down);
        flags |= hit.normal.y > 0 ? kCollidedBelow : kCollidedSides;
      }
      position.y -= travelled;
    }
    return true;
  }

  void Slide(Vec3 remaining) {
    float travelled = 0;
    SweepHit hit;
    for (int i = 0; i < kSlideIterations && glm::length(remaining) > kTiny; ++i) {
      const Vec3 direction = glm::normalize(remaining);
      const bool blocked = sweeper->Sweep(position, remaining, travelled, hit);
      position += direction * travelled;
      if (!blocked) break;
      Record(hit, remaining);
      Vec3 normal = hit.normal;
      if (normal.y >= walkable && hit.point.y <= stepTop) {
        flags |= kCollidedBelow;  // a slope gentle enough to walk up: follow its plane
      } else {
        flags |= normal.y < -walkable ? kCollidedAbove : kCollidedSides;
        // Walls and ledges turn the move along them, never over them.
        normal.y = 0;
        if (glm::length(normal) < kTiny) break;
        normal = glm::normalize(normal);
      }
      remaining = direction * (glm::length(remaining) - travelled);
      remaining -= normal * glm::dot(remaining, normal);
    }
  }

  void Record(const SweepHit& hit, Vec3 motion) {
    const float length = glm::length(motion);
    hits.push_back({controller, hit.body->collider, hit.point, hit.normal,
                    length > 0 ? motion / length : Vec3(0.0f), length});
  }

  const Sweeper* sweeper;
  CharacterController* controller;
  float stepOffset, stepTop, walkable;
  Vec3 position{0, 0, 0};
  unsigned flags = kCollidedNone;
  std::vector<ControllerHit> hits;
};

}  // namespace

unsigned PhysicsWorld::MoveThunk(CharacterController& controller, Vec3 delta, void* self) {
  auto& world = *static_cast<PhysicsWorld*>(self);
  auto found = world.byCollider_.find(&controller);
  if (found == world.byCollider_.end()) {
    controller.transform().SetPosition(controller.transform().position() + delta);
    return kCollidedNone;
  }
  return world.MoveController(*found->second, controller, delta);
}

unsigned PhysicsWorld::MoveController(Body& body, CharacterController& controller, Vec3 delta) {
  if (!IsFinite(delta)) {
    Log::Warning("CharacterController.Move was given a move that is not a number; it stays put",
                 &controller);
    return controller.collisionFlags();
  }
  if (glm::length(delta) < controller.minMoveDistance) return controller.collisionFlags();
  // The object may have been placed by hand, or its settings changed, since the last step;
  // and what came into play this frame should stop it too.
  SyncFresh();
  Sync(body);
  btCollisionObject& object = *body.object;
  const QueryFilter filter{kAllLayers, QueryTriggers::Ignore, &controller.gameObject()};
  const Sweeper sweeper{*world_, static_cast<const btConvexShape&>(*body.shape), filter,
                        std::max(controller.skinWidth, 0.001f)};
  const Vec3 start = FromBt(object.getWorldTransform().getOrigin());
  Vec3 position = start;

  // Something moved into the character since its last move: step out of it first.
  for (int i = 0; i < kPushOutIterations; ++i) {
    Penetration penetration(filter, object);
    world_->contactTest(&object, penetration);
    if (penetration.deepest <= 0) break;
    position += penetration.out * penetration.deepest;
    object.getWorldTransform().setOrigin(ToBt(position));
  }

  const float feet = position.y - body.key.dims.y * 0.5f;
  CharacterPasses passes(sweeper, controller, feet);
  if (!passes.Run(position, delta, true)) {
    passes = CharacterPasses(sweeper, controller, feet);
    passes.Run(position, delta, false);
  }
  position = passes.position;

  Transform& t = controller.transform();
  t.SetPosition(t.position() + (position - start));
  PlaceObject(body);
  for (const ControllerHit& h : passes.hits) {
    Tell(controller.gameObject(), [&](Component& c) { c.OnControllerColliderHit(h); });
  }
  return passes.flags;
}

}  // namespace bw
