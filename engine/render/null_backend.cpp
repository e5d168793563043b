/*
 * Appends one entry per clear or draw until BeginFrame empties the lists, while the last lighting
 * carries over. Entries hold plain pointers to meshes and materials, so follow them only while
 * those live.
 */
#include "engine/render/null_backend.h"

namespace bw {

void NullBackend::BeginFrame(Vec2Int size) {
  size_ = size;
  draws_.clear();
  clears_.clear();
  views_ = 0;
}

void NullBackend::Clear(bool color, bool depth, Color background) {
  clears_.push_back({color, depth, background});
}

void NullBackend::SetView(const CameraView&, const Lighting& lighting) {
  ++views_;
  lighting_ = lighting;
}

void NullBackend::DrawMesh(const std::shared_ptr<Mesh>& mesh, const Material& material,
                           const Mat4& model) {
  draws_.push_back({mesh.get(), &material, 1, model, false});
}

void NullBackend::DrawMeshInstanced(const std::shared_ptr<Mesh>& mesh, const Material& material,
                                    std::span<const Mat4> matrices) {
  // Guards the front() call below; three matrices become one entry with a count of 3.
  if (matrices.empty()) return;
  draws_.push_back(
      {mesh.get(), &material, static_cast<int>(matrices.size()), matrices.front(), true});
}

int NullBackend::instanceCount() const {
  int n = 0;
  for (const RecordedDraw& d : draws_) n += d.instances;
  return n;
}

}  // namespace bw
