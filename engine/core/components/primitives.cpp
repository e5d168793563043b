#include "engine/core/components/primitives.h"

namespace bw {

std::shared_ptr<Mesh> MakeCubeMesh() {
  struct Face {
    Vec3 normal, u, v;  // u runs to the right and v upwards, seen from outside
  };
  const Face faces[] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front (towards -z)
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
      {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
      {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
  };
  std::vector<Vec3> vertices, normals;
  std::vector<Vec2> uv;
  std::vector<uint32_t> triangles;
  for (const Face& f : faces) {
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    const Vec3 c = f.normal * 0.5f;
    const Vec3 u = f.u * 0.5f, v = f.v * 0.5f;
    vertices.insert(vertices.end(), {c - u - v, c - u + v, c + u + v, c + u - v});
    uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    normals.insert(normals.end(), 4, f.normal);
    // Bottom-left, top-left, top-right: clockwise seen from outside.
    triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Cube";
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  mesh->SetUVs(std::move(uv));
  mesh->SetNormals(std::move(normals));
  return mesh;
}

}  // namespace bw
