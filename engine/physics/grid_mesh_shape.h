#pragma once
// A static triangle mesh whose triangles are filed in a uniform grid of cells. Bullet's own
// triangle mesh builds a bounding-volume tree, which costs milliseconds for a chunk's few
// thousand faces; filing them in cells takes two passes over the triangles, and a query looks
// only at the cells its box touches. Chunk meshes, whose faces lie on the unit grid, fall into
// one cell each.

#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionShapes/btConcaveShape.h>

#include "engine/core/components/mesh.h"
#include "engine/core/math.h"

namespace bw {

class GridMeshShape : public btConcaveShape {
 public:
  // `indices` holds three vertex numbers per triangle, each below vertices.size(); `bounds`
  // holds every vertex (a mesh keeps its own up to date).
  GridMeshShape(std::vector<Vec3> vertices, std::vector<uint32_t> indices, const Bounds& bounds);

  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

  void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                           const btVector3& aabbMax) const override;
  void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;
  void setLocalScaling(const btVector3& scaling) override { scaling_ = scaling; }
  const btVector3& getLocalScaling() const override { return scaling_; }
  // Static geometry only: nothing to turn.
  void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
  const char* getName() const override { return "GridMesh"; }

 private:
  // The cells a box covers along each axis, clamped to the grid; false when it misses the grid
  // (a triangle is then filed in the nearest cells all the same).
  bool CellRange(Vec3 min, Vec3 max, float slack, Vec3Int& lo, Vec3Int& hi) const;
  int CellIndex(int x, int y, int z) const { return (z * dims_.y + y) * dims_.x + x; }

  std::vector<Vec3> vertices_;
  std::vector<uint32_t> indices_;
  Vec3 min_{0, 0, 0}, max_{0, 0, 0};
  float cellSize_ = 1;
  float invCellSize_ = 1;
  Vec3Int dims_{1, 1, 1};
  std::vector<uint32_t> cellStart_;  // where each cell's triangles begin in cellTriangles_
  std::vector<uint32_t> cellTriangles_;
  // A triangle filed in several cells is handed out once per query.
  mutable std::vector<uint32_t> seen_;
  mutable uint32_t query_ = 0;
  btVector3 scaling_{1, 1, 1};
};

}  // namespace bw
