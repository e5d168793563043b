#pragma once
// Geometry: vertices, triangle indices, texture coordinates and normals. A mesh is shared by
// the renderers and colliders that use it; its version moves on every change so that a GPU copy
// or a collision shape knows when to rebuild.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace bw {

// An axis-aligned box.
struct Bounds {
  Vec3 center{0, 0, 0};
  Vec3 extents{0, 0, 0};  // half the size

  static Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  bool Contains(Vec3 p) const;
  bool Intersects(const Bounds& other) const;
  void Encapsulate(Vec3 p);
  // The box around this one after a transform by `m`.
  Bounds Transformed(const Mat4& m) const;
};

class Mesh {
 public:
  std::string name;

  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& triangles() const { return triangles_; }
  const std::vector<Vec2>& uv() const { return uv_; }
  const std::vector<Vec3>& normals() const { return normals_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  // Setting vertices also refreshes the bounds.
  void SetVertices(std::vector<Vec3> vertices);
  // Indices that point past the vertices are refused (logged), leaving the triangles empty.
  void SetTriangles(std::vector<uint32_t> triangles);
  void SetUVs(std::vector<Vec2> uv);
  void SetNormals(std::vector<Vec3> normals);
  // Area-weighted vertex normals from the triangles.
  void RecalculateNormals();
  void RecalculateBounds();
  void Clear();
  const Bounds& bounds() const { return bounds_; }

  // A mesh that will be refilled often; the renderer keeps its buffers for refilling in place.
  void MarkDynamic() { dynamic_ = true; }
  bool isDynamic() const { return dynamic_; }
  uint64_t version() const { return version_; }

 private:
  void Changed() { ++version_; }

  std::vector<Vec3> vertices_;
  std::vector<uint32_t> triangles_;
  std::vector<Vec2> uv_;
  std::vector<Vec3> normals_;
  Bounds bounds_;
  bool dynamic_ = false;
  uint64_t version_ = 0;
};

}  // namespace bw
