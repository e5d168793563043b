#pragma once
// What the renderer draws and with what: textures, materials, mesh filters and renderers,
// cameras and lights. Plain data here; the render back-end reads it each frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/components/mesh.h"
#include "engine/core/math.h"

namespace bw {

class Scene;

enum class FilterMode { Point, Bilinear };

// A picture in RGBA8, rows from the top. Pixels may be empty until loaded from `path`.
class Texture {
 public:
  std::string name;
  std::string path;
  int width = 0;
  int height = 0;
  FilterMode filterMode = FilterMode::Point;  // pixel art stays crisp
  std::vector<uint8_t> pixels;

  void SetPixels(int w, int h, std::vector<uint8_t> rgba);
  uint64_t version() const { return version_; }

 private:
  uint64_t version_ = 0;
};

enum class BlendMode { Opaque, Cutout, Transparent };

// The shader names the renderer knows: "Lit" or "Unlit", each optionally followed by "/Cutout"
// (pixels under half alpha are dropped: leaves, grass) or "/Transparent" (blended over what is
// behind, drawn after everything opaque, farthest first). Unknown names draw as "Lit".
class Material {
 public:
  std::string name;
  std::string shader = "Lit";
  bool lit() const;
  BlendMode blendMode() const;
  Color color = Color::White();
  std::shared_ptr<Texture> mainTexture;
  bool enableInstancing = false;
};

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
};

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class MeshRenderer : public Component {
 public:
  std::shared_ptr<Material> material;
  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;
  // A renderer in shadows-only mode casts a shadow and is not itself drawn.
  bool drawsVisibly() const { return shadowCastingMode != ShadowCastingMode::ShadowsOnly; }
};

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  float fieldOfView = 60.0f;  // vertical, in degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // Cameras draw in order of depth, lowest first.
  float depth = 0;

  // The first enabled camera on an active object tagged "MainCamera", or null.
  static Camera* main(const Scene& scene);
  Mat4 ProjectionMatrix(float aspect) const;
  // World to view space; the view looks down its own +z.
  Mat4 ViewMatrix() const;
};

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1.0f;
  float range = 10.0f;
  LightShadows shadows = LightShadows::Soft;
};

}  // namespace bw
