/*
 * Turns colliders into Bullet shapes in two steps. KeyOf reduces a collider's settings and scale
 * to a ShapeKey, and BuildShape makes the shape from that key, going back to the collider only for
 * its mesh. Both cast according to the given kind without checking it, so the kind must be the one
 * KindOf returns for that same collider.
 */
#include "engine/physics/collider_shape.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet_math.h"
#include "engine/physics/grid_mesh_shape.h"

namespace bw {

namespace {

// Magnitudes are compared, so a mirrored scale still gives a positive size: -3 and 2 give 3.
float MaxOf(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// A capsule's total length covers its two caps; Bullet wants the straight part between them.
float StraightPart(float height, float radius) { return std::max(0.0f, height - 2.0f * radius); }

}  // namespace

ColliderKind KindOf(const Collider& collider) {
  if (dynamic_cast<const BoxCollider*>(&collider)) return ColliderKind::Box;
  if (dynamic_cast<const SphereCollider*>(&collider)) return ColliderKind::Sphere;
  if (dynamic_cast<const CapsuleCollider*>(&collider)) return ColliderKind::Capsule;
  if (dynamic_cast<const MeshCollider*>(&collider)) return ColliderKind::Mesh;
  // Whatever fails the four tests lands here, and KeyOf then casts it to CharacterController; a
  // new collider type needs its own test above.
  return ColliderKind::Controller;
}

ShapeKey KeyOf(const Collider& collider, ColliderKind kind, Vec3 scale) {
  ShapeKey key;
  key.trigger = collider.isTrigger;
  switch (kind) {
    case ColliderKind::Box: {
      const auto& box = static_cast<const BoxCollider&>(collider);
      // Bullet's box takes half extents: size (2, 1, 4) at scale (1, -2, 1) gives (1, 1, 2). The
      // centre below is stored unscaled.
      key.dims = glm::abs(box.size * scale) * 0.5f;
      key.center = box.center;
      break;
    }
    case ColliderKind::Sphere: {
      const auto& sphere = static_cast<const SphereCollider&>(collider);
      // A sphere cannot stretch, so the largest scale wins: radius 0.5 at scale (1, -3, 2) becomes
      // 1.5.
      key.dims.x = std::fabs(sphere.radius) * std::max(MaxOf(scale.x, scale.y), std::fabs(scale.z));
      key.center = sphere.center;
      break;
    }
    case ColliderKind::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      // Clamped because the axis indexes scale. The other two axes widen the radius: for axis 1
      // they are 2 and 0.
      key.axis = std::clamp(capsule.direction, 0, 2);
      const int a = (key.axis + 1) % 3, b = (key.axis + 2) % 3;
      key.dims.x = std::fabs(capsule.radius) * MaxOf(scale[a], scale[b]);
      key.dims.y = std::fabs(capsule.height * scale[key.axis]);
      key.center = capsule.center;
      break;
    }
    case ColliderKind::Mesh: {
      const auto& mesh = static_cast<const MeshCollider&>(collider);
      // For meshes dims holds the scale itself, sign included, so that mirroring survives.
      key.dims = scale;
      key.meshAssignments = mesh.meshAssignments();
      key.convex = mesh.convex;
      break;
    }
    case ColliderKind::Controller: {
      // The controller's capsule stands upright whatever the object's rotation.
      const auto& controller = static_cast<const CharacterController&>(collider);
      key.dims.x = std::fabs(controller.radius) * MaxOf(scale.x, scale.z);
      key.dims.y = std::fabs(controller.height * scale.y);
      key.center = controller.center;
      break;
    }
  }
  return key;
}

std::unique_ptr<btCollisionShape> BuildShape(const Collider& collider, ColliderKind kind,
                                             const ShapeKey& key) {
  std::unique_ptr<btCollisionShape> made;
  switch (kind) {
    case ColliderKind::Box:
      made = std::make_unique<btBoxShape>(ToBt(key.dims));
      break;
    case ColliderKind::Sphere:
      made = std::make_unique<btSphereShape>(key.dims.x);
      break;
    case ColliderKind::Capsule: {
      // Radius 0.5 and height 2 leave a straight part of 1. A height below twice the radius leaves
      // 0, so the shape is a ball taller than the height asked for.
      const float r = key.dims.x, straight = StraightPart(key.dims.y, key.dims.x);
      if (key.axis == 0) {
        made = std::make_unique<btCapsuleShapeX>(r, straight);
      } else if (key.axis == 2) {
        made = std::make_unique<btCapsuleShapeZ>(r, straight);
      } else {
        made = std::make_unique<btCapsuleShape>(r, straight);
      }
      break;
    }
    case ColliderKind::Controller:
      made = std::make_unique<btCapsuleShape>(key.dims.x, StraightPart(key.dims.y, key.dims.x));
      break;
    case ColliderKind::Mesh: {
      const auto& mesh = static_cast<const MeshCollider&>(collider).sharedMesh();
      // Without a mesh, or with one lacking a full triangle, the result is null, which callers
      // must handle.
      if (mesh) made = BuildMeshShape(*mesh, key.convex, key.dims);
      break;
    }
  }
  return made;
}

std::unique_ptr<btCollisionShape> BuildMeshShape(const Mesh& mesh, bool convex, Vec3 scale) {
  const auto& triangles = mesh.triangles();
  if (triangles.size() < 3 || mesh.vertices().empty()) return nullptr;
  if (convex) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounds, so they are not recomputed for every vertex.
    for (Vec3 v : mesh.vertices()) hull->addPoint(ToBt(v), false);
    hull->recalcLocalAabb();
    hull->setLocalScaling(ToBt(scale));
    return hull;
  }
  // Vertices and bounds go in unscaled; the scale is applied to the finished shape.
  auto shape = std::make_unique<GridMeshShape>(mesh.vertices(), triangles, mesh.bounds());
  shape->setLocalScaling(ToBt(scale));
  return shape;
}

}  // namespace bw
