// Trigger and collision events, worked out after each step and then told to the components of
// both objects. Everything is collected before anyone hears of it, so that a component may
// switch colliders off or destroy objects from its handler.

#include <algorithm>

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/query_filter.h"

namespace bw {

namespace {

enum class TriggerPhase { Enter, Stay, Exit };

struct TriggerEvent {
  TriggerPhase phase;
  Ref<Collider> trigger, other;
};

void TellTrigger(TriggerPhase phase, Collider& listener, Collider& other) {
  Tell(listener.gameObject(), [&](Component& c) {
    switch (phase) {
      case TriggerPhase::Enter:
        c.OnTriggerEnter(other);
        break;
      case TriggerPhase::Stay:
        c.OnTriggerStay(other);
        break;
      case TriggerPhase::Exit:
        c.OnTriggerExit(other);
        break;
    }
  });
}

struct ContactEvent {
  Ref<Collider> a, b;
  Vec3 point, normalOnB, velocityA, velocityB;
};

}  // namespace

void PhysicsWorld::UpdateTriggers() {
  std::set<std::pair<unsigned, unsigned>> now;
  for (unsigned id : triggers_) {
    auto found = byId_.find(id);
    if (found == byId_.end()) continue;  // left play while collisions were told
    Body* body = found->second;
    if (!body->key.trigger || !body->inWorld) continue;
    // Triggers do not trigger each other; every other collider in the way counts.
    const QueryFilter filter{kAllLayers, QueryTriggers::Ignore, &body->collider->gameObject()};
    OverlapCollector overlaps(filter, *body->object);
    world_->contactTest(body->object.get(), overlaps);
    for (const Body* other : overlaps.found) now.insert({body->id, other->id});
  }
  std::vector<TriggerEvent> events;
  auto add = [&](TriggerPhase phase, const std::pair<unsigned, unsigned>& pair) {
    events.push_back({phase, byId_.at(pair.first)->collider, byId_.at(pair.second)->collider});
  };
  for (const auto& pair : triggerPairs_) {
    if (!now.contains(pair)) add(TriggerPhase::Exit, pair);
  }
  for (const auto& pair : now)
    add(triggerPairs_.contains(pair) ? TriggerPhase::Stay : TriggerPhase::Enter, pair);
  triggerPairs_ = std::move(now);
  for (const TriggerEvent& e : events) {
    if (!e.trigger || !e.other) continue;
    TellTrigger(e.phase, *e.trigger, *e.other);
    if (e.trigger && e.other) TellTrigger(e.phase, *e.other, *e.trigger);
  }
}

void PhysicsWorld::UpdateCollisions() {
  std::set<std::pair<unsigned, unsigned>> now;
  std::vector<ContactEvent> events;
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const Body* a = BodyOf(m->getBody0());
    const Body* b = BodyOf(m->getBody1());
    if (!a || !b || a->key.trigger || b->key.trigger) continue;
    // Bullet keeps a point from a hair before the touch, when the solver starts to act: from
    // then on the pair is in contact, and the speeds are still those of the approach.
    int deepest = -1;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const float d = m->getContactPoint(p).getDistance();
      if (deepest < 0 || d < m->getContactPoint(deepest).getDistance()) deepest = p;
    }
    if (deepest < 0) continue;
    const auto key = std::minmax(a->id, b->id);
    if (!now.insert(key).second || contactPairs_.contains(key)) continue;
    const btManifoldPoint& point = m->getContactPoint(deepest);
    events.push_back({a->collider, b->collider, FromBt(point.getPositionWorldOnB()),
                      FromBt(point.m_normalWorldOnB), a->velocityBeforeStep,
                      b->velocityBeforeStep});
  }
  contactPairs_ = std::move(now);
  for (const ContactEvent& e : events) {
    if (!e.a || !e.b) continue;
    // Each side hears of the other, with the normal pointing towards itself.
    const Collision forA{e.b.get(), &e.b->gameObject(), e.point, e.normalOnB,
                         e.velocityA - e.velocityB};
    Tell(e.a->gameObject(), [&](Component& c) { c.OnCollisionEnter(forA); });
    if (!e.a || !e.b) continue;
    const Collision forB{e.a.get(), &e.a->gameObject(), e.point, -e.normalOnB,
                         e.velocityB - e.velocityA};
    Tell(e.b->gameObject(), [&](Component& c) { c.OnCollisionEnter(forB); });
  }
}

}  // namespace bw
