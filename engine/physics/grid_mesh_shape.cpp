#include "engine/physics/grid_mesh_shape.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include "engine/physics/bullet_math.h"

namespace bw {

namespace {

// Cells along the longest side; a chunk of 16 gets unit cells.
constexpr float kCellsAlongLongest = 16;
// A face on a cell boundary is filed on one side; queries reach this far across.
constexpr float kBoundarySlack = 1e-4f;

// Rounds down without a library call; boxes far outside the grid are clamped first.
int Floor(float v) {
  // Written so that a NaN lands on the low end too.
  const float c = v > -1.0e6f ? (v < 1.0e6f ? v : 1.0e6f) : -1.0e6f;
  const int i = static_cast<int>(c);
  return i - (c < static_cast<float>(i) ? 1 : 0);
}

}  // namespace

GridMeshShape::GridMeshShape(std::vector<Vec3> vertices, std::vector<uint32_t> indices,
                             const Bounds& bounds)
    : vertices_(std::move(vertices)),
      indices_(std::move(indices)),
      min_(bounds.min()),
      max_(bounds.max()) {
  m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;
  indices_.resize(indices_.size() - indices_.size() % 3);
  if (vertices_.empty()) return;
  const Vec3 extent = max_ - min_;
  cellSize_ =
      std::max(std::max(extent.x, std::max(extent.y, extent.z)) / kCellsAlongLongest, 1e-3f);
  invCellSize_ = 1.0f / cellSize_;
  for (int a = 0; a < 3; ++a)
    dims_[a] = std::max(1, static_cast<int>(extent[a] * invCellSize_) + 1);
  const int triangles = triangleCount();
  const size_t cells =
      static_cast<size_t>(dims_.x) * static_cast<size_t>(dims_.y) * static_cast<size_t>(dims_.z);
  cellStart_.assign(cells + 1, 0);
  // Count, then place: the cells' lists end up side by side in one array. Most triangles lie in
  // one cell, which is remembered; the others are worked out again.
  std::vector<int> single(static_cast<size_t>(triangles));
  auto each = [&](int t, auto&& visit) {
    const Vec3 a = vertices_[indices_[3 * t]], b = vertices_[indices_[3 * t + 1]],
               c = vertices_[indices_[3 * t + 2]];
    Vec3Int lo, hi;
    CellRange(glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)), -kBoundarySlack, lo, hi);
    for (int z = lo.z; z <= hi.z; ++z)
      for (int y = lo.y; y <= hi.y; ++y)
        for (int x = lo.x; x <= hi.x; ++x) visit(CellIndex(x, y, z));
    return lo == hi ? CellIndex(lo.x, lo.y, lo.z) : -1;
  };
  for (int t = 0; t < triangles; ++t) {
    single[t] = each(t, [&](int cell) { ++cellStart_[cell + 1]; });
  }
  for (size_t i = 1; i <= cells; ++i) cellStart_[i] += cellStart_[i - 1];
  cellTriangles_.resize(cellStart_[cells]);
  std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (int t = 0; t < triangles; ++t) {
    auto place = [&](int cell) { cellTriangles_[fill[cell]++] = static_cast<uint32_t>(t); };
    if (single[t] >= 0) {
      place(single[t]);
    } else {
      each(t, place);
    }
  }
  seen_.assign(static_cast<size_t>(triangles), 0);
}

bool GridMeshShape::CellRange(Vec3 min, Vec3 max, float slack, Vec3Int& lo, Vec3Int& hi) const {
  bool touches = true;
  for (int a = 0; a < 3; ++a) {
    const float from = (min[a] - min_[a]) * invCellSize_, to = (max[a] - min_[a]) * invCellSize_;
    // Filing (negative slack) keeps a face on a boundary in the cell below it; a query
    // (positive slack) reaches across the boundary to find it.
    const int first = Floor(from - std::max(slack, 0.0f));
    const int last = std::max(first, Floor(to + slack));
    if (last < 0 || first >= dims_[a]) touches = false;
    lo[a] = std::clamp(first, 0, dims_[a] - 1);
    hi[a] = std::clamp(last, 0, dims_[a] - 1);
  }
  return touches;
}

void GridMeshShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                        const btVector3& aabbMax) const {
  if (indices_.empty()) return;
  // The query box in the mesh's own, unscaled space.
  const Vec3 scale = FromBt(scaling_);
  if (scale.x == 0 || scale.y == 0 || scale.z == 0) return;
  const Vec3 p = FromBt(aabbMin) / scale, q = FromBt(aabbMax) / scale;
  const Vec3 qMin = glm::min(p, q), qMax = glm::max(p, q);
  Vec3Int lo, hi;
  if (!CellRange(qMin, qMax, kBoundarySlack, lo, hi)) return;
  if (++query_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    query_ = 1;
  }
  btVector3 corners[3];
  for (int z = lo.z; z <= hi.z; ++z) {
    for (int y = lo.y; y <= hi.y; ++y) {
      for (int x = lo.x; x <= hi.x; ++x) {
        const int cell = CellIndex(x, y, z);
        for (uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
          const uint32_t t = cellTriangles_[i];
          if (seen_[t] == query_) continue;
          seen_[t] = query_;
          const Vec3 a = vertices_[indices_[3 * t]], b = vertices_[indices_[3 * t + 1]],
                     c = vertices_[indices_[3 * t + 2]];
          const Vec3 tMin = glm::min(a, glm::min(b, c)), tMax = glm::max(a, glm::max(b, c));
          if (glm::any(glm::greaterThan(tMin, qMax)) || glm::any(glm::lessThan(tMax, qMin)))
            continue;
          corners[0] = ToBt(a * scale);
          corners[1] = ToBt(b * scale);
          corners[2] = ToBt(c * scale);
          callback->processTriangle(corners, 0, static_cast<int>(t));
        }
      }
    }
  }
}

void GridMeshShape::getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
  const Vec3 scale = FromBt(scaling_);
  const Vec3 a = min_ * scale, b = max_ * scale;
  btTransformAabb(ToBt(glm::min(a, b)), ToBt(glm::max(a, b)), getMargin(), t, aabbMin, aabbMax);
}

}  // namespace bw
