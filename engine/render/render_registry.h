#pragma once
// The renderers, cameras and lights of a scene that are in play, kept up to date from the
// scene's enable and disable notices so that a frame never has to search the whole scene.

#include <vector>

#include "engine/core/components/rendering.h"
#include "engine/core/scene_system.h"
#include "engine/render/component_set.h"

namespace bw {

class Scene;

class RenderRegistry : public SceneSystem {
 public:
  explicit RenderRegistry(Scene& scene);
  void OnComponentEnabled(Component& c) override;
  void OnComponentDisabled(Component& c) override;

  const std::vector<MeshRenderer*>& renderers() const { return renderers_.items(); }
  const std::vector<Camera*>& cameras() const { return cameras_.items(); }
  const std::vector<Light*>& lights() const { return lights_.items(); }

 private:
  ComponentSet<MeshRenderer> renderers_;
  ComponentSet<Camera> cameras_;
  ComponentSet<Light> lights_;
};

}  // namespace bw
