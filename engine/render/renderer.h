#pragma once
// Draws the active scene each frame: from every enabled camera, lowest depth first, every mesh
// renderer in play whose bounds the camera can see (shadows-only renderers are not drawn) and
// the instanced draws that code queued for this frame; opaque ones first, blended ones last.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render_backend.h"

namespace bw {

class Graphics;

struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  int instances = 0;
  int culled = 0;
};

class Renderer : public FrameListener {
 public:
  // Joins the engine's frame until destroyed.
  Renderer(Engine& engine, RenderBackend& backend);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void OnRender(Scene& scene) override;
  RenderBackend& backend() { return backend_; }
  const RenderStats& stats() const { return stats_; }
  // The picture of the frame drawn last, before it is presented; nothing without graphics.
  std::optional<Picture> Screenshot() { return backend_.ReadPixels(); }

 private:
  Vec2Int FrameSize() const;
  void DrawFrom(const Camera& camera, Scene& scene, const Lighting& lighting, float aspect);
  void DrawInstanced(const Graphics& graphics, bool blended);

  struct Blended {
    float distance;
    const std::shared_ptr<Mesh>* mesh;
    const Material* material;
    const Mat4* model;
  };

  Engine& engine_;
  RenderBackend& backend_;
  RenderStats stats_;
  std::vector<Blended> blended_;  // kept between frames for its memory
};

}  // namespace bw
