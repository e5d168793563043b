#pragma once
// Position, rotation and scale of a game object, relative to its parent, with the world matrix
// kept in a cache that is refreshed only when something above it moved.

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace bw {

class GameObject;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(GameObject& owner) : gameObject_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *gameObject_; }

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  Vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }

  Vec3 position() const;
  void SetPosition(Vec3 worldPosition);
  Quat rotation() const;
  void SetRotation(Quat worldRotation);
  Vec3 eulerAngles() const { return EulerAngles(rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }
  void SetPositionAndRotation(Vec3 worldPosition, Quat worldRotation);
  // Scale in world space, as far as a scale can describe a chain of rotated, scaled parents.
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * axis::kForward; }
  Vec3 right() const { return rotation() * axis::kRight; }
  Vec3 up() const { return rotation() * axis::kUp; }
  void SetForward(Vec3 direction) { SetRotation(LookRotation(direction)); }

  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(Vec3 localPoint) const;
  Vec3 InverseTransformPoint(Vec3 worldPoint) const;
  Vec3 TransformDirection(Vec3 localDirection) const { return rotation() * localDirection; }
  Vec3 InverseTransformDirection(Vec3 worldDirection) const;
  Vec3 TransformVector(Vec3 localVector) const;

  void LookAt(Vec3 worldTarget, Vec3 worldUp = axis::kUp);
  void LookAt(const Transform& target, Vec3 worldUp = axis::kUp) {
    LookAt(target.position(), worldUp);
  }
  void Rotate(Vec3 eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(Vec3 axisDirection, float degrees, Space relativeTo = Space::Self);
  void RotateAround(Vec3 point, Vec3 axisDirection, float degrees);
  void Translate(Vec3 translation, Space relativeTo = Space::Self);

  Transform* parent() const { return parent_; }
  // With worldPositionStays the object keeps its place in the world; otherwise its local values.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A descendant by a path of names ("Panel/Text"); each step looks at direct children only.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  bool IsChildOf(const Transform& ancestor) const;

  // Moves on whenever this transform's place in the world may have changed (its own change or
  // one above it), so that a copy kept elsewhere, such as a physics body, knows when to follow.
  unsigned version() const { return version_; }

 private:
  friend class Scene;  // cuts destroyed subtrees loose before deleting them
  void MarkDirty();
  void DetachFromParent();
  void ApplyRotation(const Quat& delta, Space relativeTo);

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  // When a transform is dirty every descendant is dirty too, so marking can stop early.
  mutable bool dirty_ = true;
  // Counted only on a clean-to-dirty change; a reader that takes the matrix and then the version
  // sees every later change.
  unsigned version_ = 0;
  mutable Mat4 localToWorld_{1.0f};
};

}  // namespace bw
