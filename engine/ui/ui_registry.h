/*
 * Keeps a list of active canvases, filled by one search at construction and then kept current by
 * component events, so that Interface need not search the scene every frame.
 */
#pragma once
// The canvases of a scene that are in play.

#include "engine/core/scene_system.h"
#include "engine/render/component_set.h"
#include "engine/ui/elements.h"

namespace bw {

class Scene;

class UiRegistry : public SceneSystem {
 public:
  explicit UiRegistry(Scene& scene);
  void OnComponentEnabled(Component& c) override { canvases_.Add(dynamic_cast<Canvas*>(&c)); }
  void OnComponentDisabled(Component& c) override {
    if (auto* canvas = dynamic_cast<Canvas*>(&c)) canvases_.Remove(canvas);
  }
  const std::vector<Canvas*>& canvases() const { return canvases_.items(); }

 private:
  ComponentSet<Canvas> canvases_;
};

}  // namespace bw
