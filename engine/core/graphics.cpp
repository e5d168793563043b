#include "engine/core/graphics.h"

namespace bw {

void Graphics::DrawMeshInstanced(const std::shared_ptr<Mesh>& mesh,
                                 const std::shared_ptr<Material>& material,
                                 std::span<const Mat4> matrices) {
  if (!mesh || !material || matrices.empty()) return;
  if (used_ == draws_.size()) draws_.emplace_back();
  InstancedDraw& draw = draws_[used_++];
  draw.mesh = mesh;
  draw.material = material;
  draw.matrices.assign(matrices.begin(), matrices.end());
}

void Graphics::EndOfFrame() {
  // Let go of the meshes and materials; keep the matrix storage.
  for (size_t i = 0; i < used_; ++i) {
    draws_[i].mesh.reset();
    draws_[i].material.reset();
  }
  used_ = 0;
}

}  // namespace bw
