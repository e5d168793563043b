#pragma once
// What physics works with: colliders, the character controller and rigid bodies, with the
// contact records that reach components. Plain data here; the physics world gives them effect.

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/components/mesh.h"
#include "engine/core/math.h"

namespace bw {

class GameObject;
class Rigidbody;

class Collider : public Component {
 public:
  bool isTrigger = false;
  // The rigid body on this object, if any; without one the collider is static.
  Rigidbody* attachedRigidbody() const;
};

class BoxCollider : public Collider {
 public:
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};
};

class SphereCollider : public Collider {
 public:
  Vec3 center{0, 0, 0};
  float radius = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  Vec3 center{0, 0, 0};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // the long axis: 0 x, 1 y, 2 z
};

class MeshCollider : public Collider {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
  // Every assignment, even of the mesh it already has, asks for the shape to be built again from
  // the mesh's geometry as it is then; a mesh that merely changes keeps its old shape. Chunks set
  // none and then their mesh after each rebuild.
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh_ = std::move(mesh);
    ++meshAssignments_;
  }
  unsigned meshAssignments() const { return meshAssignments_; }
  bool convex = false;

 private:
  std::shared_ptr<Mesh> sharedMesh_;
  unsigned meshAssignments_ = 0;
};

// Which sides the last move touched something on.
enum CollisionFlags : unsigned {
  kCollidedNone = 0,
  kCollidedSides = 1,
  kCollidedAbove = 2,
  kCollidedBelow = 4,
};

class CharacterController : public Collider {
 public:
  CharacterController() = default;
  // A copy takes the settings; the physics world installs its own mover when the copy enables.
  CharacterController(const CharacterController& other)
      : Collider(other),
        height(other.height),
        radius(other.radius),
        center(other.center),
        stepOffset(other.stepOffset),
        slopeLimit(other.slopeLimit),
        skinWidth(other.skinWidth),
        minMoveDistance(other.minMoveDistance) {}

  float height = 2.0f;
  float radius = 0.5f;
  Vec3 center{0, 0, 0};
  float stepOffset = 0.3f;
  float slopeLimit = 45.0f;
  float skinWidth = 0.08f;  // the gap kept between the capsule and what it touches
  float minMoveDistance = 0.001f;

  // Moves by `delta`, sliding along what it meets. Without a physics world it simply moves.
  unsigned Move(Vec3 delta);
  bool isGrounded() const { return (collisionFlags_ & kCollidedBelow) != 0; }
  unsigned collisionFlags() const { return collisionFlags_; }
  Vec3 velocity() const { return velocity_; }

  // The physics world's answer to a move, installed by it.
  using Mover = unsigned (*)(CharacterController&, Vec3 delta, void* context);
  void SetMover(Mover mover, void* context) {
    mover_ = mover;
    moverContext_ = context;
  }

 private:
  unsigned collisionFlags_ = kCollidedNone;
  Vec3 velocity_{0, 0, 0};
  Mover mover_ = nullptr;
  void* moverContext_ = nullptr;
};

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  Vec3 velocity{0, 0, 0};
  Vec3 angularVelocity{0, 0, 0};

  // Forces gather until the next fixed step, which applies and clears them.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  Vec3 pendingForce() const { return force_; }
  Vec3 pendingImpulse() const { return impulse_; }
  void ClearForces() { force_ = impulse_ = Vec3(0.0f); }

 private:
  Vec3 force_{0, 0, 0};    // as a force, in newtons
  Vec3 impulse_{0, 0, 0};  // as a change of momentum
};

// A contact between two non-trigger colliders, as the other side sees it.
struct Collision {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  Vec3 relativeVelocity{0, 0, 0};
};

// What a character controller ran into during Move.
struct ControllerHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  Vec3 moveDirection{0, 0, 0};
  float moveLength = 0;
};

}  // namespace bw
