#pragma once
// Whether two turned boxes overlap, by the separating axis test: exact, and much cheaper than
// Bullet's general convex test, which overlap queries over block terrain would otherwise pay
// for every block near the box.

#include <LinearMath/btTransform.h>

namespace bw {

// Boxes given by their placement and half extents; overlapping means reaching into each other
// by more than `tolerance` along every axis, so that boxes merely touching do not count.
bool BoxesOverlap(const btTransform& a, const btVector3& halfA, const btTransform& b,
                  const btVector3& halfB, float tolerance);

}  // namespace bw
