// Engine hot paths, each next to what it has to beat. Read the figures from the release preset.

#include <benchmark/benchmark.h>

#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>

#include "engine/core/engine.h"
#include "engine/core/noise.h"

namespace {

// A walk over the plane in uneven steps, so neither contender sees the same cell twice in a row
// or a pattern it could predict. It wraps well before floats lose their fractions.
struct PointWalk {
  float x = -731.25f;
  float y = 57.5f;

  void Next() {
    x += 0.7371f;
    y -= 0.3119f;
    if (x > 1000.0f) x -= 2000.0f;
    if (y < -1000.0f) y += 2000.0f;
  }
};

void BM_Perlin(benchmark::State& state) {
  PointWalk walk;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bw::Noise::Perlin(walk.x, walk.y));
    walk.Next();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Perlin);

void BM_StbPerlin(benchmark::State& state) {
  PointWalk walk;
  for (auto _ : state) {
    benchmark::DoNotOptimize(stb_perlin_noise3(walk.x, walk.y, 0.0f, 0, 0, 0));
    walk.Next();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StbPerlin);

// The cheapest useful behaviour: the cost measured is the engine's, not the component's.
class Counter : public bw::Component {
 public:
  void Update() override { ++count; }
  int count = 0;
};

// One frame of a scene of 10,000 updating components (one per object), reported per component.
void BM_UpdateDispatch(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  bw::Engine engine;
  bw::Scene& scene = engine.CreateScene("bench");
  for (int i = 0; i < count; ++i) scene.CreateGameObject("Thing").AddComponent<Counter>();
  engine.Frame(0.001f);  // starts them all
  for (auto _ : state) engine.Frame(0.001f);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000);

}  // namespace
