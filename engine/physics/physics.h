#pragma once
// What game code calls: queries against the scene's physics world, which is made on first use
// (a scene whose characters must collide from the first frame makes it while it is built).

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"

namespace bw::Physics {

inline PhysicsWorld& WorldOf(Scene& scene) { return scene.System<PhysicsWorld>(); }

inline bool Raycast(Scene& scene, Vec3 origin, Vec3 direction, RaycastHit& hit,
                    float maxDistance = kMaxRayLength, uint32_t layerMask = kDefaultRaycastLayers,
                    QueryTriggers triggers = QueryTriggers::Ignore) {
  return WorldOf(scene).Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

inline std::vector<RaycastHit> RaycastAll(Scene& scene, Vec3 origin, Vec3 direction,
                                          float maxDistance = kMaxRayLength,
                                          uint32_t layerMask = kDefaultRaycastLayers,
                                          QueryTriggers triggers = QueryTriggers::Ignore) {
  return WorldOf(scene).RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

inline std::vector<Collider*> OverlapBox(Scene& scene, Vec3 center, Vec3 halfExtents,
                                         Quat orientation = Quat(1, 0, 0, 0),
                                         uint32_t layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Ignore) {
  return WorldOf(scene).OverlapBox(center, halfExtents, orientation, layerMask, triggers);
}

}  // namespace bw::Physics
