#pragma once
// The six planes of a camera's view volume, for throwing away what the camera cannot see.

#include <array>

#include "engine/core/components/mesh.h"
#include "engine/core/math.h"

namespace bw {

class Frustum {
 public:
  // From a world-to-clip matrix with GL's clip volume (-w..w on every axis).
  explicit Frustum(const Mat4& viewProjection);
  // False only when the box lies wholly outside one plane (may keep a few that are not seen).
  bool Intersects(const Bounds& box) const;

 private:
  std::array<Vec4, 6> planes_;  // inside where dot(n, p) + d >= 0
};

}  // namespace bw
