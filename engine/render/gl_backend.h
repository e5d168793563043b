#pragma once
// The OpenGL 3.3 core back-end. Needs a current context when made and for its whole life.

#include <memory>

#include "engine/render/gl_resources.h"
#include "engine/render/render_backend.h"

namespace bw {

class GlBackend : public RenderBackend {
 public:
  // Null (logged) when the shaders do not build on this context.
  static std::unique_ptr<GlBackend> Create();
  ~GlBackend() override;

  bool hasGraphics() const override { return true; }
  void BeginFrame(Vec2Int size) override;
  void Clear(bool color, bool depth, Color background) override;
  void SetView(const CameraView& view, const Lighting& lighting) override;
  void DrawMesh(const std::shared_ptr<Mesh>& mesh, const Material& material,
                const Mat4& model) override;
  void DrawMeshInstanced(const std::shared_ptr<Mesh>& mesh, const Material& material,
                         std::span<const Mat4> matrices) override;
  std::optional<Picture> ReadPixels() override;
  void* InterfaceTexture(const std::shared_ptr<Texture>& texture) override;
  // Puts back the state the 3D pass relies on, after someone else (the interface) drew.
  void RestoreState();
  const GlResources& resources() const { return *resources_; }

 private:
  GlBackend(unsigned program, unsigned instanceBuffer);
  void BindMaterial(const Material& material);

  unsigned program_;
  unsigned instanceBuffer_;
  std::unique_ptr<GlResources> resources_;
  Vec2Int size_{0, 0};
  int frame_ = 0;
  unsigned boundTexture_ = 0;
  int blend_ = -1;  // the BlendMode set last, -1 for none yet
  struct {
    int viewProjection, model, instanced, texture, color, lightDirection, lightColor, sky, equator,
        ground, lit, alphaCut;
  } uniforms_{};
};

}  // namespace bw
