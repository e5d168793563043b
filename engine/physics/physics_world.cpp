#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_body.h"

namespace bw {

namespace {

// Static scenery never needs pairs with itself, nor with characters, which find it by sweeping.
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kStaticMask = btBroadphaseProxy::DefaultFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kCharacterGroup = btBroadphaseProxy::CharacterFilter;
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMovingMask = btBroadphaseProxy::DefaultFilter;

}  // namespace

Transform& RaycastHit::transform() const { return gameObject->transform(); }

PhysicsWorld::PhysicsWorld(Scene& scene)
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())) {
  world_->setGravity(ToBt(gravity_));
  // Thousands of static colliders would otherwise have their boxes recomputed every step; the
  // ones that move are refreshed one by one.
  world_->setForceUpdateAllAabbs(false);
  // Rigid bodies first, so that their colliders are built as rigid the first time.
  const auto present = scene.FindObjectsOfType<Component>();
  for (Component* c : present) {
    if (c->isActiveAndEnabled() && dynamic_cast<Rigidbody*>(c))
      rigidbodies_.insert(static_cast<Rigidbody*>(c));
  }
  for (Component* c : present) {
    if (auto* collider = dynamic_cast<Collider*>(c); collider && c->isActiveAndEnabled())
      Add(*collider);
  }
}

PhysicsWorld::~PhysicsWorld() {
  // Colliders have all left play by the time a scene drops its systems; what is left here is
  // only Bullet's, and Bullet wants its objects out of the world before they go.
  for (auto& body : bodies_) Extract(*body);
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
  gravity_ = gravity;
  world_->setGravity(ToBt(gravity));
  for (auto& body : bodies_) {
    if (body->dynamic && body->rigidbody && body->rigidbody->useGravity) {
      body->rigid()->setGravity(ToBt(gravity));
    }
  }
}

// ---- Bodies coming and going ----------------------------------------------------------------

void PhysicsWorld::OnComponentEnabled(Component& component) {
  if (auto* collider = dynamic_cast<Collider*>(&component)) {
    Add(*collider);
  } else if (auto* rigidbody = dynamic_cast<Rigidbody*>(&component)) {
    rigidbodies_.insert(rigidbody);
    RebuildObject(component.gameObject());
  }
}

void PhysicsWorld::OnComponentDisabled(Component& component) {
  if (auto* collider = dynamic_cast<Collider*>(&component)) {
    Remove(*collider);
    if (collider->gameObject().GetComponent<Rigidbody>()) RebuildObject(component.gameObject());
  } else if (auto* rigidbody = dynamic_cast<Rigidbody*>(&component)) {
    rigidbodies_.erase(rigidbody);
    RebuildObject(component.gameObject());
  }
}

Rigidbody* PhysicsWorld::RigidbodyOf(const GameObject& object) const {
  for (Rigidbody* rb : object.GetComponents<Rigidbody>()) {
    if (rigidbodies_.contains(rb)) return rb;
  }
  return nullptr;
}

void PhysicsWorld::Add(Collider& collider) {
  if (byCollider_.contains(&collider)) return;
  auto body = std::make_unique<Body>();
  body->id = nextId_++;
  body->collider = &collider;
  body->owner = &collider.gameObject();
  body->layer = collider.gameObject().layer();
  body->kind = KindOf(collider);
  Body& b = *body;
  b.index = bodies_.size();
  bodies_.push_back(std::move(body));
  byCollider_[&collider] = &b;
  byId_[b.id] = &b;
  fresh_.push_back(b.id);
  if (b.kind == ColliderKind::Controller) {
    static_cast<CharacterController&>(collider).SetMover(&PhysicsWorld::MoveThunk, this);
  }
  Rebuild(b);
}

void PhysicsWorld::Remove(Collider& collider) {
  auto found = byCollider_.find(&collider);
  if (found == byCollider_.end()) return;
  Body* body = found->second;
  if (body->kind == ColliderKind::Controller) {
    static_cast<CharacterController&>(collider).SetMover(nullptr, nullptr);
  }
  // Pairs with a collider that left play end quietly: it can no longer hear of them.
  const unsigned id = body->id;
  auto involves = [id](const std::pair<unsigned, unsigned>& p) {
    return p.first == id || p.second == id;
  };
  std::erase_if(triggerPairs_, involves);
  std::erase_if(contactPairs_, involves);
  Extract(*body);
  byCollider_.erase(found);
  byId_.erase(id);
  // The last body takes the leaver's place: a scene of thousands of blocks unloads in one go.
  const size_t index = body->index;
  std::swap(bodies_[index], bodies_.back());
  bodies_[index]->index = index;
  bodies_.pop_back();
}

void PhysicsWorld::RebuildObject(GameObject& object) {
  for (Collider* c : object.GetComponents<Collider>()) {
    auto found = byCollider_.find(c);
    if (found != byCollider_.end()) Rebuild(*found->second);
  }
}

void PhysicsWorld::Extract(Body& body) {
  if (!body.object) return;
  if (btRigidBody* rb = body.rigid()) {
    world_->removeRigidBody(rb);
  } else {
    world_->removeCollisionObject(body.object.get());
  }
  body.object.reset();
  body.inWorld = false;
}

void PhysicsWorld::Rebuild(Body& body) {
  Extract(body);
  Collider& collider = *body.collider;
  Transform& t = collider.transform();
  body.scale = t.lossyScale();
  body.key = KeyOf(collider, body.kind, body.scale);
  body.shape = BuildShape(collider, body.kind, body.key);
  body.rigidbody =
      body.kind == ColliderKind::Controller ? nullptr : RigidbodyOf(collider.gameObject());
  body.dynamic = false;
  body.velocityBeforeStep = Vec3(0.0f);
  if (!body.shape) return;  // a mesh collider without a mesh: nothing to collide with

  btCollisionShape* shape = body.shape.get();
  if (body.rigidbody) {
    const Rigidbody& rb = *body.rigidbody;
    body.mass = rb.mass;
    body.kinematic = rb.isKinematic;
    // Only the object's first collider in play carries the body; Bullet cannot simulate a
    // triangle mesh.
    bool leads = true;
    for (const Collider* c : collider.gameObject().GetComponents<Collider>()) {
      if (c == &collider) break;
      if (byCollider_.contains(c)) leads = false;
    }
    const bool concave = shape->isConcave();
    if (concave && !rb.isKinematic && leads) {
      Log::Warning("A mesh collider on a rigid body must be convex to move; it stays kinematic",
                   &collider);
    }
    body.dynamic = leads && !rb.isKinematic && !concave && !body.key.trigger;
    const float mass = body.dynamic ? std::max(rb.mass, 1e-4f) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (body.dynamic) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    auto rigid = std::make_unique<btRigidBody>(info);
    if (body.dynamic) {
      rigid->setLinearVelocity(ToBt(rb.velocity));
      rigid->setAngularVelocity(ToBt(rb.angularVelocity));
      body.writtenVelocity = rb.velocity;
      body.writtenAngularVelocity = rb.angularVelocity;
    } else {
      rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      rigid->setActivationState(DISABLE_DEACTIVATION);
    }
    body.object = std::move(rigid);
  } else {
    body.object = std::make_unique<btCollisionObject>();
    body.object->setCollisionShape(shape);
    if (body.kind == ColliderKind::Controller) {
      body.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
      body.object->setActivationState(DISABLE_DEACTIVATION);
    } else {
      body.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      body.object->setActivationState(ISLAND_SLEEPING);
    }
  }
  if (body.key.trigger) {
    body.object->setCollisionFlags(body.object->getCollisionFlags() |
                                   btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  body.object->setUserPointer(&body);
  PlaceObject(body);
  // Where it starts is where it was: no made-up speed on its first step.
  if (btRigidBody* rb = body.rigid()) rb->setInterpolationWorldTransform(rb->getWorldTransform());
  Insert(body);
  if (body.dynamic) ApplyRigidbody(body);
}

void PhysicsWorld::Insert(Body& body) {
  if (btRigidBody* rb = body.rigid()) {
    if (body.dynamic) {
      world_->addRigidBody(rb, kDynamicGroup, btBroadphaseProxy::AllFilter);
    } else {
      world_->addRigidBody(rb, kKinematicGroup, kMovingMask);
    }
  } else if (body.kind == ColliderKind::Controller) {
    world_->addCollisionObject(body.object.get(), kCharacterGroup, kMovingMask);
  } else {
    world_->addCollisionObject(body.object.get(), kStaticGroup, kStaticMask);
  }
  body.inWorld = true;
}

void PhysicsWorld::PlaceObject(Body& body) {
  const Transform& t = body.collider->transform();
  btTransform placed;
  placed.setOrigin(ToBt(t.TransformPoint(body.key.center)));
  placed.setRotation(body.kind == ColliderKind::Controller ? btQuaternion::getIdentity()
                                                           : ToBt(t.rotation()));
  body.transformVersion = t.version();
  if (!body.object) return;
  body.object->setWorldTransform(placed);
  if (btRigidBody* rb = body.rigid()) {
    // A simulated body is teleported; a kinematic one keeps where it was, so that Bullet works
    // out the speed it moved at and pushes what it meets accordingly.
    if (body.dynamic) rb->setInterpolationWorldTransform(placed);
    rb->activate(true);
  }
  if (body.inWorld) world_->updateSingleAabb(body.object.get());
}

// ---- The fixed step -------------------------------------------------------------------------

void PhysicsWorld::Sync(Body& body) {
  Collider& collider = *body.collider;
  body.layer = collider.gameObject().layer();
  const Transform& t = collider.transform();
  const bool moved = t.version() != body.transformVersion;
  if (moved) body.scale = t.lossyScale();
  const bool rigidChanged = body.rigidbody && (body.rigidbody->mass != body.mass ||
                                               body.rigidbody->isKinematic != body.kinematic);
  if (rigidChanged || KeyOf(collider, body.kind, body.scale) != body.key) {
    Rebuild(body);
  } else if (moved) {
    PlaceObject(body);
  }
  if (body.dynamic) ApplyRigidbody(body);
}

void PhysicsWorld::SyncTransforms() {
  // A rebuild may not add or remove bodies, so the list stays put while it is walked.
  for (auto& body : bodies_) Sync(*body);
  fresh_.clear();
}

void PhysicsWorld::SyncFresh() {
  for (unsigned id : fresh_) {
    if (auto found = byId_.find(id); found != byId_.end()) Sync(*found->second);
  }
  fresh_.clear();
}

void PhysicsWorld::FixedStep(float stepSeconds) {
  // One walk over every body; the steps after it look only at the few that move or sense.
  moving_.clear();
  triggers_.clear();
  for (auto& body : bodies_) {
    Sync(*body);
    if (body->dynamic) {
      body->velocityBeforeStep = FromBt(body->rigid()->getLinearVelocity());
      moving_.push_back(body->id);
    }
    if (body->key.trigger && body->inWorld) triggers_.push_back(body->id);
  }
  fresh_.clear();
  world_->stepSimulation(stepSeconds, 0);
  for (unsigned id : moving_) {
    Body& body = *byId_.at(id);
    if (body.object->isActive()) ReadBack(body);
  }
  UpdateCollisions();
  UpdateTriggers();
}

}  // namespace bw
