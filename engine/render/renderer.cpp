/*
 * Draws a frame as one pass per camera. OnRender sizes the frame, orders the cameras and picks the
 * light once, then DrawFrom clears, culls and draws for each camera. Within a pass the order is
 * single opaque meshes, opaque instanced draws, sorted blended meshes, blended instanced draws.
 * The counters run over the whole frame, so a mesh seen by two cameras counts twice.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/display.h"
#include "engine/core/game_object.h"
#include "engine/core/graphics.h"
#include "engine/core/transform.h"
#include "engine/render/frustum.h"
#include "engine/render/render_registry.h"

namespace bw {

namespace {

// The strongest directional light in play lights the scene; the others are not drawn.
Lighting SceneLighting(const Scene& scene, const RenderRegistry& registry) {
  // With no directional light the default intensity of 0 stays, leaving ambient only.
  Lighting lighting;
  lighting.ambient = scene.ambient;
  const Light* sun = nullptr;
  for (const Light* l : registry.lights()) {
    if (l->type != LightType::Directional) continue;
    // The strict comparison lets the first of equally strong lights win.
    if (!sun || l->intensity > sun->intensity) sun = l;
  }
  if (sun) {
    lighting.direction = sun->transform().forward();
    lighting.color = sun->color;
    lighting.intensity = sun->intensity;
  }
  return lighting;
}

}  // namespace

Renderer::Renderer(Engine& engine, RenderBackend& backend) : engine_(engine), backend_(backend) {
  engine_.AddFrameListener(this);
}

// Uses the engine, so the engine must outlive the renderer.
Renderer::~Renderer() { engine_.RemoveFrameListener(this); }

Vec2Int Renderer::FrameSize() const {
  if (const Display* d = engine_.FindService<Display>()) return {d->width(), d->height()};
  return {1280, 720};
}

void Renderer::OnRender(Scene& scene) {
  stats_ = {};
  const Vec2Int size = FrameSize();
  backend_.BeginFrame(size);
  RenderRegistry& registry = scene.System<RenderRegistry>();
  // A copy, so that sorting does not disturb the registry's own list.
  std::vector<const Camera*> cameras(registry.cameras().begin(), registry.cameras().end());
  if (cameras.empty()) {
    backend_.Clear(true, true, Color::Black());
    return;
  }
  // Stable, so cameras of equal depth keep the registry's order from frame to frame.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  const Lighting lighting = SceneLighting(scene, registry);
  // The max keeps a zero height, as a window might report, from dividing by zero.
  const float aspect = static_cast<float>(size.x) / static_cast<float>(std::max(1, size.y));
  for (const Camera* camera : cameras) DrawFrom(*camera, scene, lighting, aspect);
}

void Renderer::DrawFrom(const Camera& camera, Scene& scene, const Lighting& lighting,
                        float aspect) {
  ++stats_.cameras;
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
      backend_.Clear(true, true, camera.backgroundColor);
      break;
    case CameraClearFlags::Depth:
      // Keeps the colours already drawn, so this camera's picture lands on top of those of lower
      // depth.
      backend_.Clear(false, true, camera.backgroundColor);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  CameraView view{camera.ViewMatrix(), camera.ProjectionMatrix(aspect)};
  backend_.SetView(view, lighting);
  // Built from projection times view, the frustum is in world space, which is why the bounds are
  // transformed by the model matrix before the test.
  const Frustum frustum(view.projection * view.view);

  // Opaque surfaces first; blended ones afterwards, farthest first, so that each one is laid
  // over everything behind it.
  blended_.clear();
  const Vec3 eye = camera.transform().position();
  for (const MeshRenderer* r : scene.System<RenderRegistry>().renderers()) {
    if (!r->drawsVisibly() || !r->material) continue;
    const MeshFilter* filter = r->GetComponent<MeshFilter>();
    if (!filter || !filter->mesh || filter->mesh->triangles().empty()) continue;
    const Mat4& model = r->transform().localToWorldMatrix();
    const Bounds bounds = filter->mesh->bounds().Transformed(model);
    if (!frustum.Intersects(bounds)) {
      ++stats_.culled;
      continue;
    }
    if (r->material->blendMode() == BlendMode::Transparent) {
      // Distance is taken to the centre of the world bounds. The entry points at the filter's mesh
      // and the transform's matrix instead of copying them, so neither may change or go before the
      // blended loop below has run.
      blended_.push_back(
          {glm::length(bounds.center - eye), &filter->mesh, r->material.get(), &model});
      continue;
    }
    backend_.DrawMesh(filter->mesh, *r->material, model);
    ++stats_.drawCalls;
    ++stats_.instances;
  }

  const Graphics* graphics = scene.FindSystem<Graphics>();
  if (graphics) DrawInstanced(*graphics, false);
  // Distances of 2, 9 and 5 are drawn as 9, 5, 2.
  std::stable_sort(blended_.begin(), blended_.end(),
                   [](const Blended& a, const Blended& b) { return a.distance > b.distance; });
  for (const Blended& b : blended_) {
    backend_.DrawMesh(*b.mesh, *b.material, *b.model);
    ++stats_.drawCalls;
    ++stats_.instances;
  }
  if (graphics) DrawInstanced(*graphics, true);
}

// Called twice per camera, each call taking only the draws whose blend mode matches `blended`.
// They go out in queue order and are not tested against the frustum.
void Renderer::DrawInstanced(const Graphics& graphics, bool blended) {
  for (const InstancedDraw& draw : graphics.instancedDraws()) {
    if ((draw.material->blendMode() == BlendMode::Transparent) != blended) continue;
    std::span<const Mat4> rest(draw.matrices);
    while (!rest.empty()) {
      // Twice the limit plus one matrix makes three calls: two full ones and one with a single
      // matrix.
      const size_t n = std::min<size_t>(rest.size(), Graphics::kMaxInstancesPerDraw);
      backend_.DrawMeshInstanced(draw.mesh, *draw.material, rest.first(n));
      ++stats_.drawCalls;
      stats_.instances += static_cast<int>(n);
      rest = rest.subspan(n);
    }
  }
}

}  // namespace bw
