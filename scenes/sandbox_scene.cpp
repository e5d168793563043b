#include "scenes/sandbox_scene.h"

#include "engine/core/components/primitives.h"
#include "engine/core/components/rendering.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace bw {

namespace {

class Spinner : public Component {
 public:
  float degreesPerSecond = 30.0f;
  void Update() override { transform().Rotate({0, degreesPerSecond * time().deltaTime(), 0}); }
};

std::shared_ptr<Texture> CheckerTexture() {
  constexpr int kSize = 16;
  std::vector<uint8_t> pixels;
  pixels.reserve(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const bool light = ((x / 4) + (y / 4)) % 2 == 0;
      const uint8_t rgba[4] = {static_cast<uint8_t>(light ? 230 : 90),
                               static_cast<uint8_t>(light ? 190 : 140),
                               static_cast<uint8_t>(light ? 120 : 60), 255};
      pixels.insert(pixels.end(), rgba, rgba + 4);
    }
  }
  auto texture = std::make_shared<Texture>();
  texture->name = "Checker";
  texture->SetPixels(kSize, kSize, std::move(pixels));
  return texture;
}

}  // namespace

void BuildSandboxScene(Scene& scene) {
  GameObject& camera = scene.CreateGameObject("Main Camera");
  camera.tag = "MainCamera";
  camera.transform().SetPosition({0, 2.5f, -6});
  camera.transform().LookAt(Vec3{0, 0.5f, 0});
  camera.AddComponent<Camera>().backgroundColor = Color(0.36f, 0.58f, 0.86f);

  GameObject& sun = scene.CreateGameObject("Directional Light");
  sun.transform().SetRotation(Euler(50, -30, 0));
  sun.AddComponent<Light>().intensity = 1.0f;

  auto material = std::make_shared<Material>();
  material->name = "Checker";
  material->mainTexture = CheckerTexture();
  auto cube = MakeCubeMesh();

  const Vec3 places[] = {{-2, 0.5f, 0}, {0, 0.5f, 0}, {2, 0.5f, 0}, {0, 1.5f, 0}};
  for (const Vec3& p : places) {
    GameObject& box = scene.CreateGameObject("Cube");
    box.transform().SetPosition(p);
    box.AddComponent<MeshFilter>().mesh = cube;
    box.AddComponent<MeshRenderer>().material = material;
    box.AddComponent<Spinner>().degreesPerSecond = 20.0f + 15.0f * p.x;
  }
}

}  // namespace bw
