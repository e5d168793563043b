#include "engine/physics/box_overlap.h"

#include <cmath>

namespace bw {

bool BoxesOverlap(const btTransform& a, const btVector3& halfA, const btTransform& b,
                  const btVector3& halfB, float tolerance) {
  const btMatrix3x3& basisA = a.getBasis();
  const btMatrix3x3& basisB = b.getBasis();
  // B's axes in A's frame, and B's centre.
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = basisA.getColumn(i).dot(basisB.getColumn(j));
      // Parallel edges make some cross axes vanish; a little slack keeps them harmless.
      absR[i][j] = std::fabs(r[i][j]) + 1e-6f;
    }
  }
  const btVector3 d = b.getOrigin() - a.getOrigin();
  const float t[3] = {d.dot(basisA.getColumn(0)), d.dot(basisA.getColumn(1)),
                      d.dot(basisA.getColumn(2))};
  const float ea[3] = {halfA.x(), halfA.y(), halfA.z()};
  const float eb[3] = {halfB.x(), halfB.y(), halfB.z()};

  for (int i = 0; i < 3; ++i) {
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::fabs(t[i]) > ea[i] + rb - tolerance) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(tj) > ra + eb[j] - tolerance) return false;
  }
  // The nine axes across an edge of each; their lengths scale what the tolerance means.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      const float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      const float length = std::sqrt(std::fmax(0.0f, 1.0f - r[i][j] * r[i][j]));
      if (std::fabs(tl) > ra + rb - tolerance * length) return false;
    }
  }
  return true;
}

}  // namespace bw
