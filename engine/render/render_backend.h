#pragma once
// What the renderer asks of a graphics back-end: clear, set the camera and light, draw a mesh
// once or at many placements, read the finished picture back.

#include <memory>
#include <optional>
#include <span>

#include "engine/core/components/rendering.h"
#include "engine/core/image_file.h"
#include "engine/core/scene.h"

namespace bw {

struct CameraView {
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
};

struct Lighting {
  Vec3 direction{0, -1, 0};  // the way the light travels
  Color color = Color::White();
  float intensity = 0;  // 0: no directional light
  AmbientSettings ambient;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual bool hasGraphics() const = 0;
  virtual void BeginFrame(Vec2Int size) = 0;
  virtual void Clear(bool color, bool depth, Color background) = 0;
  virtual void SetView(const CameraView& view, const Lighting& lighting) = 0;
  virtual void DrawMesh(const std::shared_ptr<Mesh>& mesh, const Material& material,
                        const Mat4& model) = 0;
  // At most Graphics::kMaxInstancesPerDraw matrices; the renderer splits longer lists.
  virtual void DrawMeshInstanced(const std::shared_ptr<Mesh>& mesh, const Material& material,
                                 std::span<const Mat4> matrices) = 0;
  // The picture drawn so far this frame, rows from the top; nothing without graphics.
  virtual std::optional<Picture> ReadPixels() = 0;
  // A handle the interface's drawing can show the texture by; null without graphics.
  virtual void* InterfaceTexture(const std::shared_ptr<Texture>&) { return nullptr; }
};

}  // namespace bw
