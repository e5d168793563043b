/*
 * Derives drawing state from plain settings: lighting and blending from a material's shader name,
 * matrices from a camera's fields and transform.
 */
#include "engine/core/components/rendering.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace bw {

void Texture::SetPixels(int w, int h, std::vector<uint8_t> rgba) {
  width = w;
  height = h;
  pixels = std::move(rgba);
  ++version_;
}

bool Material::lit() const { return !shader.starts_with("Unlit"); }

BlendMode Material::blendMode() const {
  if (shader.ends_with("/Transparent")) return BlendMode::Transparent;
  if (shader.ends_with("/Cutout")) return BlendMode::Cutout;
  return BlendMode::Opaque;
}

Camera* Camera::main(const Scene& scene) {
  for (GameObject* o : scene.FindGameObjectsWithTag("MainCamera")) {
    Camera* c = o->GetComponent<Camera>();
    // A tagged object without an enabled camera is passed over and the search goes on.
    if (c && c->enabled()) return c;
  }
  return nullptr;
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  // The view space looks down +z; a mirrored perspective maps it to clip space looking down -z.
  Mat4 p = glm::perspective(fieldOfView * kDeg2Rad, aspect, nearClipPlane, farClipPlane);
  // The mirror acts first: a point at view z = 5 reaches the perspective matrix at z = -5.
  return p * glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
}

Mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  const Mat4 rotation = glm::mat4_cast(glm::inverse(t.rotation()));
  // The inverse of the camera's placement: move its position to the origin, then undo its
  // rotation. Scale plays no part.
  return rotation * glm::translate(Mat4(1.0f), -t.position());
}

}  // namespace bw
