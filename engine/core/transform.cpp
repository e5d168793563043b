/*
 * Keeps each object's pose relative to its parent and derives world values from it on demand.
 * Setters that take world values first convert them through the parent, so the stored pose is
 * local. A change marks the subtree dirty, and the next matrix read rebuilds what it needs,
 * ancestors first. World rotation and scale are instead gathered by walking up the parents. Each
 * parent link is stored at both ends, so the parent pointer and the child list have to change
 * together.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"

namespace bw {

void Transform::MarkDirty() {
  if (dirty_) return;
  dirty_ = true;
  ++version_;
  for (Transform* child : children_) child->MarkDirty();
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    // Scale acts first, then rotation, then translation: with scale 2 and position x = 5,
    // unrotated, a point at local x = 1 lands at 7 in the parent.
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
    local = glm::scale(local, localScale_);
    // The recursive call cleans the ancestors first, so a clean transform has no dirty one above
    // it; MarkDirty's early stop depends on that.
    localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return localToWorld_;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

void Transform::SetPosition(Vec3 worldPosition) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition);
}

Quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quat worldRotation) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * worldRotation : worldRotation);
}

void Transform::SetPositionAndRotation(Vec3 worldPosition, Quat worldRotation) {
  SetRotation(worldRotation);
  SetPosition(worldPosition);
}

Vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 localPoint) const {
  return Vec3(localToWorldMatrix() * Vec4(localPoint, 1.0f));
}

Vec3 Transform::InverseTransformPoint(Vec3 worldPoint) const {
  return Vec3(worldToLocalMatrix() * Vec4(worldPoint, 1.0f));
}

Vec3 Transform::InverseTransformDirection(Vec3 worldDirection) const {
  return glm::inverse(rotation()) * worldDirection;
}

Vec3 Transform::TransformVector(Vec3 localVector) const {
  return Vec3(localToWorldMatrix() * Vec4(localVector, 0.0f));
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
  const Vec3 direction = worldTarget - position();
  if (glm::dot(direction, direction) < 1e-12f) return;
  SetRotation(LookRotation(direction, worldUp));
}

void Transform::ApplyRotation(const Quat& delta, Space relativeTo) {
  if (relativeTo == Space::Self) {
    // On the right, delta turns about the object's own axes; on the left, as below, about the
    // world's.
    SetLocalRotation(localRotation_ * delta);
  } else {
    SetRotation(delta * rotation());
  }
}

void Transform::Rotate(Vec3 eulerDegrees, Space relativeTo) {
  ApplyRotation(Euler(eulerDegrees), relativeTo);
}

void Transform::Rotate(Vec3 axisDirection, float degrees, Space relativeTo) {
  ApplyRotation(AngleAxis(degrees, axisDirection), relativeTo);
}

void Transform::RotateAround(Vec3 point, Vec3 axisDirection, float degrees) {
  const Quat delta = AngleAxis(degrees, axisDirection);
  SetPosition(point + delta * (position() - point));
  SetRotation(delta * rotation());
}

void Transform::Translate(Vec3 translation, Space relativeTo) {
  // TransformDirection leaves out scale, so a Self step of 1 moves one world unit even when the
  // object is scaled by 2.
  const Vec3 worldDelta = relativeTo == Space::Self ? TransformDirection(translation) : translation;
  SetPosition(position() + worldDelta);
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Parenting to a descendant (or to itself) would make a loop.
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;
  // World values are read before the link is cut, as they depend on the old parent. Reading
  // position() also leaves this transform clean, so the MarkDirty below takes effect and moves the
  // version on.
  const Vec3 worldPosition = position();
  const Quat worldRotation = rotation();
  const Vec3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  MarkDirty();
  if (worldPositionStays) {
    const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
    // Undoes the new parent's scale: world 6 under a parent of 2 gives 3, and a zero axis keeps
    // the world value to avoid dividing by zero. No marking is needed, as the transform is already
    // dirty.
    localScale_ = Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                       parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    SetRotation(worldRotation);
    SetPosition(worldPosition);
  }
  // Moving under an inactive parent deactivates, and back out reactivates.
  gameObject_->RefreshActive();
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    // The first child with the name is taken, active or not, and there is no backtracking: with
    // two children named A, only the second holding B, "A/B" gives null.
    const Transform* next = nullptr;
    for (const Transform* child : at->children_) {
      if (child->gameObject().name == step) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // Counted after the removal, so in A, B, C moving A to 1 gives B, A, C. A negative or too large
  // index means the end.
  const int last = static_cast<int>(siblings.size());
  const int at = index < 0 || index > last ? last : index;
  siblings.insert(siblings.begin() + at, this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

}  // namespace bw
