#pragma once
// A back-end that draws nothing and writes down what it was asked to draw, so that tests can
// see culling, shadow modes and instancing at work without a GPU.

#include <vector>

#include "engine/render/render_backend.h"

namespace bw {

struct RecordedDraw {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  int instances = 1;
  Mat4 firstMatrix{1.0f};
  bool instanced = false;
};

struct RecordedClear {
  bool color = false, depth = false;
  Color background;
};

class NullBackend : public RenderBackend {
 public:
  bool hasGraphics() const override { return false; }
  // Each frame starts a fresh record.
  void BeginFrame(Vec2Int size) override;
  void Clear(bool color, bool depth, Color background) override;
  void SetView(const CameraView& view, const Lighting& lighting) override;
  void DrawMesh(const std::shared_ptr<Mesh>& mesh, const Material& material,
                const Mat4& model) override;
  void DrawMeshInstanced(const std::shared_ptr<Mesh>& mesh, const Material& material,
                         std::span<const Mat4> matrices) override;
  std::optional<Picture> ReadPixels() override { return std::nullopt; }

  const std::vector<RecordedDraw>& draws() const { return draws_; }
  const std::vector<RecordedClear>& clears() const { return clears_; }
  int views() const { return views_; }
  const Lighting& lastLighting() const { return lighting_; }
  Vec2Int frameSize() const { return size_; }
  int instanceCount() const;

 private:
  std::vector<RecordedDraw> draws_;
  std::vector<RecordedClear> clears_;
  int views_ = 0;
  Lighting lighting_;
  Vec2Int size_{0, 0};
};

}  // namespace bw
