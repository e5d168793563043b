#pragma once
// GPU copies of meshes and textures, made on first use and refreshed when the source's version
// moves on. Keyed by the source's address and checked against a weak handle, so that a new
// mesh born at a freed one's address is never mistaken for it.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/components/rendering.h"

namespace bw {

struct GpuMesh {
  std::weak_ptr<Mesh> source;
  uint64_t version = ~0ull;
  unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0;
  size_t vertexCapacity = 0, indexCapacity = 0;  // in elements
  int indexCount = 0;
};

struct GpuTexture {
  std::weak_ptr<Texture> source;
  uint64_t version = ~0ull;
  unsigned id = 0;
};

class GlResources {
 public:
  // `instanceBuffer` is bound into every mesh's vertex array for the per-instance matrices.
  explicit GlResources(unsigned instanceBuffer) : instanceBuffer_(instanceBuffer) {}
  ~GlResources();
  GlResources(const GlResources&) = delete;
  GlResources& operator=(const GlResources&) = delete;

  const GpuMesh& MeshFor(const std::shared_ptr<Mesh>& mesh);
  // A plain white texture stands in for a missing one.
  unsigned TextureFor(const std::shared_ptr<Texture>& texture);
  // Frees the copies of meshes and textures nobody holds any more.
  void Sweep();
  size_t meshCount() const { return meshes_.size(); }

 private:
  void Upload(GpuMesh& gpu, const Mesh& mesh);
  void Release(GpuMesh& gpu);

  unsigned instanceBuffer_;
  unsigned white_ = 0;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<const Texture*, GpuTexture> textures_;
  std::vector<float> staging_;
};

}  // namespace bw
