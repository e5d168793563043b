// The CPU side of submitting a frame: 2,000 chunk-sized meshes and 20 instanced batches, through
// the null back-end (the renderer's own cost) and through OpenGL offscreen (with the driver's).
// The goal is at most 2 ms a frame. Read the figures from the release preset.
//
// The argument is the side of a chunk's surface grid in quads: 16 is a chunk's worth of
// geometry and a cube per instance; 1 is a single quad per chunk and a single quad per
// instance, which leaves the cost of the calls themselves. On a machine whose
// "GPU" is the llvmpipe software rasteriser, vertex work runs on the submitting thread, so the
// GL figure at 16 counts vertex shading too.

#include <benchmark/benchmark.h>

#include "engine/core/components/primitives.h"
#include "engine/core/display.h"
#include "engine/core/game_object.h"
#include "engine/core/graphics.h"
#include "engine/core/transform.h"
#include "engine/platform/platform.h"
#include "engine/render/gl_backend.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"

namespace {

using namespace bw;

constexpr int kChunks = 2000;
constexpr int kBatches = 20;
constexpr int kPerBatch = 1000;
constexpr int kChunkSize = 16;

// A chunk's surface: a bumpy grid of quads, 16 x 16 of them being about a thousand vertices.
std::shared_ptr<Mesh> ChunkMesh(int seed, int side) {
  std::vector<Vec3> vertices;
  std::vector<Vec2> uv;
  std::vector<uint32_t> triangles;
  for (int z = 0; z < side; ++z) {
    for (int x = 0; x < side; ++x) {
      const float y = static_cast<float>((x * 7 + z * 13 + seed) % 5);
      const uint32_t base = static_cast<uint32_t>(vertices.size());
      vertices.insert(vertices.end(), {{x, y, z}, {x, y, z + 1}, {x + 1, y, z + 1}, {x + 1, y, z}});
      uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
      triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  mesh->SetUVs(std::move(uv));
  mesh->RecalculateNormals();
  return mesh;
}

// Chunks on a square around the camera, which looks along the ground: some are behind it and
// get culled, as in play.
class World {
 public:
  World(Engine& engine, int side)
      : scene_(engine.CreateScene("bench")), cube_(side > 1 ? MakeCubeMesh() : ChunkMesh(0, 1)) {
    GameObject& eye = scene_.CreateGameObject("Main Camera");
    eye.tag = "MainCamera";
    eye.transform().SetPosition({0, 30, 0});
    eye.transform().SetRotation(Euler(20, 0, 0));
    eye.AddComponent<Camera>().farClipPlane = 400;
    scene_.CreateGameObject("Sun").AddComponent<Light>();
    material_->mainTexture = std::make_shared<Texture>();
    material_->mainTexture->SetPixels(1, 1, {200, 180, 120, 255});
    const int columns = 45;  // 45 x 45 > 2,000
    for (int i = 0; i < kChunks; ++i) {
      GameObject& chunk = scene_.CreateGameObject("Chunk");
      chunk.transform().SetPosition(
          {(i % columns - columns / 2) * kChunkSize, 0, (i / columns - columns / 4) * kChunkSize});
      chunk.AddComponent<MeshFilter>().mesh = ChunkMesh(i, side);
      chunk.AddComponent<MeshRenderer>().material = material_;
    }
    for (int b = 0; b < kBatches; ++b) {
      auto& matrices = batches_.emplace_back();
      for (int i = 0; i < kPerBatch; ++i) {
        Mat4 m(1.0f);
        m[3] = Vec4(b * 4 - 40, 10 + i / 40, 40 + i % 40, 1);
        matrices.push_back(m);
      }
    }
  }
  // The terrain re-issues its batches every frame.
  void QueueBatches() {
    for (const auto& m : batches_) scene_.System<Graphics>().DrawMeshInstanced(cube_, material_, m);
  }

 private:
  Scene& scene_;
  std::shared_ptr<Material> material_ = std::make_shared<Material>();
  std::shared_ptr<Mesh> cube_;
  std::vector<std::vector<Mat4>> batches_;
};

void BM_SubmitFrameNull(benchmark::State& state) {
  Engine engine;
  engine.SetService(std::make_unique<Display>(1280, 720));
  NullBackend backend;
  Renderer renderer(engine, backend);
  World world(engine, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    world.QueueBatches();
    engine.Frame(0.016f);
  }
  state.counters["draws"] = renderer.stats().drawCalls;
  state.counters["culled"] = renderer.stats().culled;
}
BENCHMARK(BM_SubmitFrameNull)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_SubmitFrameGlOffscreen(benchmark::State& state) {
  std::unique_ptr<Platform> platform = MakeSdlPlatform();
  WindowSettings settings;
  settings.offscreen = true;
  if (!platform->Open(settings)) {
    state.SkipWithError("no offscreen OpenGL here");
    return;
  }
  {
    std::unique_ptr<GlBackend> backend = GlBackend::Create();
    Engine engine;
    engine.SetService(std::make_unique<Display>(settings.width, settings.height));
    Renderer renderer(engine, *backend);
    World world(engine, static_cast<int>(state.range(0)));
    world.QueueBatches();
    engine.Frame(0.016f);  // uploads every mesh once
    platform->SwapBuffers();
    for (auto _ : state) {
      world.QueueBatches();
      engine.Frame(0.016f);
      // Presenting waits for the software rasteriser: that is GPU time here, not submission.
      state.PauseTiming();
      platform->SwapBuffers();
      state.ResumeTiming();
    }
    state.counters["draws"] = renderer.stats().drawCalls;
  }
  platform->Close();
}
BENCHMARK(BM_SubmitFrameGlOffscreen)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
