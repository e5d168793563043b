/*
 * Fills three component sets once from the scene, then follows enable and disable notices. The
 * sets hold plain pointers, so a component must be reported disabled before it dies.
 */
#include "engine/render/render_registry.h"

#include "engine/core/scene.h"

namespace bw {

RenderRegistry::RenderRegistry(Scene& scene) {
  // Made after the scene started: find what is already in play.
  for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>()) {
    // Disabled ones are left out and join later through OnComponentEnabled.
    if (r->isActiveAndEnabled()) renderers_.Add(r);
  }
  for (Camera* c : scene.FindObjectsOfType<Camera>()) {
    if (c->isActiveAndEnabled()) cameras_.Add(c);
  }
  for (Light* l : scene.FindObjectsOfType<Light>()) {
    if (l->isActiveAndEnabled()) lights_.Add(l);
  }
}

void RenderRegistry::OnComponentEnabled(Component& c) {
  // A component of some other type fails all three casts and is ignored.
  if (auto* r = dynamic_cast<MeshRenderer*>(&c))
    renderers_.Add(r);
  else if (auto* cam = dynamic_cast<Camera*>(&c))
    cameras_.Add(cam);
  else if (auto* l = dynamic_cast<Light*>(&c))
    lights_.Add(l);
}

void RenderRegistry::OnComponentDisabled(Component& c) {
  if (auto* r = dynamic_cast<MeshRenderer*>(&c))
    renderers_.Remove(r);
  else if (auto* cam = dynamic_cast<Camera*>(&c))
    cameras_.Remove(cam);
  else if (auto* l = dynamic_cast<Light*>(&c))
    lights_.Remove(l);
}

}  // namespace bw
