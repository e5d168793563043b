/*
 * Box arithmetic and mesh editing. Each setter replaces a whole array and then moves the version
 * on; the bounds follow the vertices alone. Vertices go in before triangles, because indices are
 * checked against the vertices present at that moment, and normals are recomputed from both.
 */
#include "engine/core/components/mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace bw {

bool Bounds::Contains(Vec3 p) const {
  const Vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  // Boxes overlap when, on each axis, the centres are no further apart than the summed extents, so
  // touching counts: extents 1 and 2 with centres 3 apart still intersect.
  const Vec3 d = glm::abs(center - other.center);
  const Vec3 e = extents + other.extents;
  return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

void Bounds::Encapsulate(Vec3 p) {
  *this = FromMinMax(glm::min(min(), p), glm::max(max(), p));
}

Bounds Bounds::Transformed(const Mat4& m) const {
  // The extents of a transformed box are the absolute matrix times the extents.
  const Vec3 c = Vec3(m * Vec4(center, 1.0f));
  // A quarter turn about z swaps the first two extents: (1, 2, 3) becomes (2, 1, 3).
  Vec3 e{0, 0, 0};
  for (int row = 0; row < 3; ++row) {
    e[row] = std::abs(m[0][row]) * extents.x + std::abs(m[1][row]) * extents.y +
             std::abs(m[2][row]) * extents.z;
  }
  return {c, e};
}

void Mesh::SetVertices(std::vector<Vec3> vertices) {
  vertices_ = std::move(vertices);
  RecalculateBounds();
  Changed();
}

void Mesh::SetTriangles(std::vector<uint32_t> triangles) {
  const size_t n = vertices_.size();
  const bool inRange = std::all_of(triangles.begin(), triangles.end(),
                                   [n](uint32_t i) { return i < n; });
  // A refused list also drops the triangles held before, and the version still moves.
  if (triangles.size() % 3 != 0 || !inRange) {
    Log::Error("Mesh " + name + ": triangle indices must come in threes and name vertices");
    triangles_.clear();
  } else {
    triangles_ = std::move(triangles);
  }
  Changed();
}

void Mesh::SetUVs(std::vector<Vec2> uv) {
  uv_ = std::move(uv);
  Changed();
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
  normals_ = std::move(normals);
  Changed();
}

void Mesh::RecalculateNormals() {
  normals_.assign(vertices_.size(), Vec3(0.0f));
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    // Front faces wind clockwise as seen from the front, so (b - a) × (c - a) points outward.
    const Vec3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    // The cross product is twice the triangle's area long, so adding it unnormalised gives larger
    // faces more weight.
    normals_[a] += n;
    normals_[b] += n;
    normals_[c] += n;
  }
  for (Vec3& n : normals_) {
    const float len = glm::length(n);
    // A vertex in no triangle, or whose sum cancels out, points straight up instead of dividing by
    // zero.
    n = len > 0 ? n / len : Vec3(0, 1, 0);
  }
  Changed();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  Vec3 lo = vertices_[0], hi = vertices_[0];
  for (const Vec3& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::Clear() {
  vertices_.clear();
  triangles_.clear();
  uv_.clear();
  normals_.clear();
  bounds_ = {};
  Changed();
}

}  // namespace bw
