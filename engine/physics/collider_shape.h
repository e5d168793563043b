#pragma once
// Bullet shapes made from the colliders' settings. A shape is made once and kept until a setting
// it depends on changes; the key says which settings those are.

#include <memory>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/core/components/mesh.h"
#include "engine/core/components/physics.h"
#include "engine/core/math.h"

namespace bw {

enum class ColliderKind { Box, Sphere, Capsule, Mesh, Controller };

ColliderKind KindOf(const Collider& collider);

// Everything a shape and its place on the object are made from; a change rebuilds the shape.
struct ShapeKey {
  Vec3 dims{0, 0, 0};    // kind-dependent sizes, already scaled
  Vec3 center{0, 0, 0};  // offset from the object's origin, in its local space
  int axis = 1;
  unsigned meshAssignments = 0;
  bool convex = false;
  bool trigger = false;
  bool operator==(const ShapeKey&) const = default;
};

// `scale` is the object's scale in the world.
ShapeKey KeyOf(const Collider& collider, ColliderKind kind, Vec3 scale);

std::unique_ptr<btCollisionShape> BuildShape(const Collider& collider, ColliderKind kind,
                                             const ShapeKey& key);

// A mesh collider's shape from a copy of the mesh as it is now: a convex hull, or a static
// triangle mesh filed in a grid. None for a mesh without triangles.
std::unique_ptr<btCollisionShape> BuildMeshShape(const Mesh& mesh, bool convex, Vec3 scale);

}  // namespace bw
