#pragma once
// One Bullet world per scene. It keeps a body for every enabled collider, follows the objects
// that game code moves by their transforms, steps the simulation in the fixed step, and tells
// components of triggers, collisions and character hits. Game code reaches it through
// Physics::Raycast(scene, ...) and friends (physics.h) or scene.System<PhysicsWorld>().

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/components/physics.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/scene_system.h"
#include "engine/physics/collider_shape.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;

namespace bw {

class Scene;

// Whether a query sees trigger colliders.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;
  Transform& transform() const;
};

// Rays longer than this are cut to it: Bullet works on segments.
inline constexpr float kMaxRayLength = 100000.0f;

class PhysicsWorld : public SceneSystem {
 public:
  // Takes up every collider that is already in play.
  explicit PhysicsWorld(Scene& scene);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld() override;

  Vec3 gravity() const { return gravity_; }
  void SetGravity(Vec3 gravity);

  // Queries see the world as of the last fixed step, plus characters moved since and colliders
  // that came into play since (with the settings they have at the query, as they are usually
  // set up right after being added). SyncTransforms brings in everything else moved meanwhile.
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kMaxRayLength,
               uint32_t layerMask = kDefaultRaycastLayers,
               QueryTriggers triggers = QueryTriggers::Ignore);
  // Every collider on the ray once, nearest first.
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kMaxRayLength,
                                     uint32_t layerMask = kDefaultRaycastLayers,
                                     QueryTriggers triggers = QueryTriggers::Ignore);
  // The colliders that overlap the box (not merely come near it), each once.
  std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents,
                                    Quat orientation = Quat(1, 0, 0, 0),
                                    uint32_t layerMask = kAllLayers,
                                    QueryTriggers triggers = QueryTriggers::Ignore);
  void SyncTransforms();

  int bodyCount() const { return static_cast<int>(bodies_.size()); }

  // SceneSystem
  void OnComponentEnabled(Component& component) override;
  void OnComponentDisabled(Component& component) override;
  void FixedStep(float stepSeconds) override;

  struct Body;

 private:
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Rebuild(Body& body);
  void Insert(Body& body);
  void Extract(Body& body);
  void Sync(Body& body);
  void SyncFresh();
  void PlaceObject(Body& body);
  void ApplyRigidbody(Body& body);
  void ReadBack(Body& body);
  void RebuildObject(GameObject& object);
  Rigidbody* RigidbodyOf(const GameObject& object) const;

  static unsigned MoveThunk(CharacterController& controller, Vec3 delta, void* self);
  unsigned MoveController(Body& body, CharacterController& controller, Vec3 delta);

  void UpdateTriggers();
  void UpdateCollisions();

  Vec3 gravity_{0, -9.81f, 0};
  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<std::unique_ptr<Body>> bodies_;
  std::unordered_map<const Collider*, Body*> byCollider_;
  std::unordered_map<unsigned, Body*> byId_;
  std::unordered_set<const Rigidbody*> rigidbodies_;  // those in play
  unsigned nextId_ = 1;
  std::vector<unsigned> fresh_;              // bodies come into play since the last sync
  std::vector<unsigned> moving_, triggers_;  // this step's simulated bodies and triggers
  // Touching pairs as (trigger, other) and (lower id, higher id) body ids.
  std::set<std::pair<unsigned, unsigned>> triggerPairs_, contactPairs_;
};

}  // namespace bw
