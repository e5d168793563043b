#pragma once
// Drawing asked for by code rather than by renderers: one mesh at many placements, for this
// frame only. The render back-end reads the queue after the updates and empties it at the end of
// the frame, so a caller issues its draws again every frame.

#include <memory>
#include <span>
#include <vector>

#include "engine/core/components/rendering.h"
#include "engine/core/scene_system.h"

namespace bw {

class GameObject;
class Scene;

struct InstancedDraw {
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  std::vector<Mat4> matrices;
};

class Graphics : public SceneSystem {
 public:
  // The back-end splits a list longer than this into several draw calls.
  static constexpr int kMaxInstancesPerDraw = 1023;

  explicit Graphics(Scene&) {}
  // The matrices are copied; an empty list or a missing mesh or material draws nothing.
  void DrawMeshInstanced(const std::shared_ptr<Mesh>& mesh,
                         const std::shared_ptr<Material>& material, std::span<const Mat4> matrices);
  std::span<const InstancedDraw> instancedDraws() const { return {draws_.data(), used_}; }
  void EndOfFrame() override;

 private:
  // Kept between frames so that the matrix lists keep their memory.
  std::vector<InstancedDraw> draws_;
  size_t used_ = 0;
};

// Static batching: the objects handed over (with their children) are marked static under their
// batch root, which must be an ancestor of each or the object itself; others are refused
// (logged). The renderer draws them as before: with cached GPU buffers and frustum culling, one
// draw per chunk costs less than re-merging every time a chunk changes. Returns how many objects
// were taken.
int StaticBatch(std::span<GameObject* const> objects, const GameObject& root);

}  // namespace bw
