// Real pictures through SDL's offscreen driver: skipped where no OpenGL is available.

#include <gtest/gtest.h>

#include "engine/core/components/primitives.h"
#include "engine/core/display.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/platform/platform.h"
#include "engine/render/gl_backend.h"
#include "engine/render/renderer.h"

namespace bw::test {
namespace {

constexpr int kWidth = 160, kHeight = 120;

// Makes an opaque 2 × 2 texture whose first row of pixels is the top one. Channels are cut, not
// rounded, to bytes: 0.5 becomes 127.
std::shared_ptr<Texture> TwoTone(Color top, Color bottom) {
  std::vector<uint8_t> px;
  for (int y = 0; y < 2; ++y) {
    const Color c = y == 0 ? top : bottom;
    for (int x = 0; x < 2; ++x) {
      for (float channel : {c.r, c.g, c.b, 1.0f}) px.push_back(static_cast<uint8_t>(channel * 255));
    }
  }
  auto t = std::make_shared<Texture>();
  t->SetPixels(2, 2, std::move(px));
  return t;
}

struct Rgb {
  int r, g, b;
};
Rgb At(const Picture& p, int x, int y) {
  // Four bytes a pixel, rows stored from the top down; x and y must lie inside the picture.
  const uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
  return {px[0], px[1], px[2]};
}
void ExpectColor(const Picture& p, int x, int y, Rgb want, const char* what) {
  const Rgb got = At(p, x, y);
  // A few steps out of 255 are allowed for rounding in the shader and the driver.
  EXPECT_NEAR(got.r, want.r, 3) << what << " at " << x << "," << y;
  EXPECT_NEAR(got.g, want.g, 3) << what << " at " << x << "," << y;
  EXPECT_NEAR(got.b, want.b, 3) << what << " at " << x << "," << y;
}

// Gives each test a window, a GL backend, a renderer and one scene with a camera at z = -3 looking
// at the origin. Tests place cubes with Cube, take a picture with Draw and compare single pixels.
class OffscreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform = MakeSdlPlatform();
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.offscreen = true;
    // Skipping here leaves the backend and renderer empty and the test body unrun, but TearDown
    // still runs.
    if (!platform->Open(settings)) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    // Needs the GL context that Open has just made current.
    backend = GlBackend::Create();
    ASSERT_TRUE(backend);
    engine.SetService(std::make_unique<Display>(kWidth, kHeight));
    renderer = std::make_unique<Renderer>(engine, *backend);
    Scene& scene = engine.CreateScene("t");
    // Flat white light from everywhere: the picture shows the textures' own colours.
    scene.ambient.sky = scene.ambient.equator = scene.ambient.ground = Color::White();
    GameObject& eye = scene.CreateGameObject("Main Camera");
    eye.tag = "MainCamera";
    eye.transform().SetPosition({0, 0, -3});
    Camera& camera = eye.AddComponent<Camera>();
    camera.backgroundColor = Color(0.2f, 0.4f, 0.6f);
    camera.fieldOfView = 60;
  }
  // The order matters: the renderer uses the backend, and the backend's GL objects need the
  // context that Close ends. After a skip the resets find empty pointers and do nothing.
  void TearDown() override {
    renderer.reset();
    backend.reset();
    if (platform) platform->Close();
  }

  GameObject& Cube(Vec3 at, std::shared_ptr<Texture> texture) {
    GameObject& o = engine.activeScene()->CreateGameObject("Cube");
    o.transform().SetPosition(at);
    // All cubes share the fixture's mesh but get a material each, so a test that edits vertices
    // brings its own mesh.
    o.AddComponent<MeshFilter>().mesh = mesh;
    auto material = std::make_shared<Material>();
    material->mainTexture = std::move(texture);
    o.AddComponent<MeshRenderer>().material = material;
    return o;
  }

  Picture Draw() {
    // The frame brings the scene up to date before the picture is taken.
    engine.Frame(0.02f);
    std::optional<Picture> p = renderer->Screenshot();
    EXPECT_TRUE(p);
    return p ? *p : Picture{};
  }

  // Declared first and so destroyed last, after the renderer that refers to it.
  Engine engine;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<GlBackend> backend;
  std::unique_ptr<Renderer> renderer;
  std::shared_ptr<Mesh> mesh = MakeCubeMesh();
};

TEST_F(OffscreenTest, ATexturedCubeShowsItsTextureUprightOverTheBackground) {
  Cube({0, 0, 0}, TwoTone(Color::Red(), Color::Blue()));
  Cube({1.4f, 0, 0}, TwoTone(Color::Green(), Color::Green()));
  const Picture p = Draw();
  ASSERT_EQ(p.width, kWidth);
  ASSERT_EQ(p.height, kHeight);
  // The background (0.2, 0.4, 0.6) times 255.
  ExpectColor(p, 2, 2, {51, 102, 153}, "background");
  // The front face: the texture's top row at the top of the screen.
  ExpectColor(p, kWidth / 2, kHeight / 2 - 10, {255, 0, 0}, "upper half of the face");
  // If the field of view is vertical and the cube one unit wide, the front face is 2.5 away and a
  // unit there covers about 42 pixels. The face then reaches some 21 pixels from the centre, so 10
  // up or down stays inside one half of it, and 50 to the right lands on the cube at 1.4.
  ExpectColor(p, kWidth / 2, kHeight / 2 + 10, {0, 0, 255}, "lower half of the face");
  // +x is to the right on screen.
  ExpectColor(p, kWidth / 2 + 50, kHeight / 2, {0, 255, 0}, "the cube on the right");
  ExpectColor(p, kWidth / 2 - 50, kHeight / 2, {51, 102, 153}, "nothing on the left");
}

TEST_F(OffscreenTest, ADirectionalLightDarkensFacesTurnedAway) {
  Scene& scene = *engine.activeScene();
  scene.ambient.sky = scene.ambient.equator = scene.ambient.ground = Color(0.2f, 0.2f, 0.2f);
  GameObject& sun = scene.CreateGameObject("Sun");
  sun.AddComponent<Light>().intensity = 0.8f;
  // Travelling along +z, from behind the camera onto the face it sees.
  sun.transform().SetRotation(LookRotation({0, 0, 1}));
  Cube({0, 0, 0}, TwoTone(Color::White(), Color::White()));
  // Ambient 0.2 plus light 0.8 makes exactly full white.
  ExpectColor(Draw(), kWidth / 2, kHeight / 2, {255, 255, 255}, "front face lit head-on");
  sun.transform().SetRotation(LookRotation({0, 0, -1}));
  // The light adds nothing from behind, which leaves the ambient: 0.2 × 255 = 51.
  ExpectColor(Draw(), kWidth / 2, kHeight / 2, {51, 51, 51}, "front face with the light behind it");
  // Half-way round: the diffuse term falls off with the cosine.
  sun.transform().SetRotation(LookRotation(glm::normalize(Vec3(1, 0, 1))));
  // 0.2 + 0.8 × cos 45° is about 0.766, or 195 of 255.
  ExpectColor(Draw(), kWidth / 2, kHeight / 2, {195, 195, 195}, "light at 45 degrees");
}

TEST_F(OffscreenTest, ChangedMeshesAndTexturesAreSentAgain) {
  std::shared_ptr<Texture> texture = TwoTone(Color::Red(), Color::Red());
  GameObject& cube = Cube({0, 0, 0}, texture);
  std::shared_ptr<Mesh> own = MakeCubeMesh();
  own->MarkDynamic();
  cube.GetComponent<MeshFilter>()->mesh = own;
  ExpectColor(Draw(), kWidth / 2, kHeight / 2, {255, 0, 0}, "before the change");
  std::vector<Vec3> moved = own->vertices();
  // Moves the vertices and not the transform, so the picture changes only if the new mesh data
  // reaches the GPU.
  for (Vec3& v : moved) v.x += 1.4f;
  own->SetVertices(moved);
  const Picture after = Draw();
  ExpectColor(after, kWidth / 2, kHeight / 2, {51, 102, 153}, "where the cube was");
  ExpectColor(after, kWidth / 2 + 50, kHeight / 2, {255, 0, 0}, "where it went");
  // Same texture object with new contents, so the renderer cannot go by the pointer to notice the
  // change.
  texture->SetPixels(2, 2, TwoTone(Color::Blue(), Color::Blue())->pixels);
  ExpectColor(Draw(), kWidth / 2 + 50, kHeight / 2, {0, 0, 255}, "with its new picture");

  // Vertices cut down under the triangles: refused, not read past the end.
  LogCapture log;
  // The triangles still index the cube's old vertices, beyond the three that are left.
  own->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  ExpectColor(Draw(), kWidth / 2 + 50, kHeight / 2, {51, 102, 153}, "a broken mesh is not drawn");
  EXPECT_TRUE(log.Contains("no longer has"));
}

TEST_F(OffscreenTest, AResolutionAskedForIsTheOneDrawnAt) {
  Display& display = *engine.FindService<Display>();
  display.SetResolution(96, 64, false);
  // SetResolution leaves a request in the display; this call carries it out on the window and
  // clears it.
  platform->ApplyDisplay(display);
  EXPECT_FALSE(display.resolutionRequested());
  EXPECT_EQ(platform->drawableSize(), Vec2Int(96, 64));
  EXPECT_EQ(display.width(), 96);
  const Picture p = Draw();
  EXPECT_EQ(p.width, 96);
  EXPECT_EQ(p.height, 64);
}

TEST_F(OffscreenTest, CutoutTransparentAndUnlitMaterialsShowAsNamed) {
  Scene& scene = *engine.activeScene();
  scene.ambient.sky = scene.ambient.equator = scene.ambient.ground = Color(0.2f, 0.2f, 0.2f);
  // Top half see-through, bottom half white: the cutout drops the top.
  auto holes = TwoTone(Color::Red(), Color::White());
  // Touches bytes 3 and 7, the alphas of the top row's two pixels; the bottom row starts at byte 8
  // and stays opaque.
  for (size_t i = 3; i < 8; i += 4) holes->pixels[i] = 0;
  // The loop wrote to the bytes directly, so they go through SetPixels again like any other change
  // of contents.
  holes->SetPixels(2, 2, holes->pixels);
  GameObject& left = Cube({-1.4f, 0, 0}, holes);
  left.GetComponent<MeshRenderer>()->material->shader = "Unlit/Cutout";
  GameObject& glass = Cube({0, 0, 0}, TwoTone(Color::White(), Color::White()));
  // Safe to change alone, as Cube made this material for this one object.
  Material& g = *glass.GetComponent<MeshRenderer>()->material;
  g.shader = "Unlit/Transparent";
  g.color = Color(1, 0, 0, 0.5f);
  Cube({1.4f, 0, 0}, TwoTone(Color::White(), Color::White()));  // lit by the dim ambient only

  const Picture p = Draw();
  ExpectColor(p, kWidth / 2 - 50, kHeight / 2 - 10, {51, 102, 153}, "cut out: the background");
  // Full white under an ambient of 0.2 shows that the light is left out.
  ExpectColor(p, kWidth / 2 - 50, kHeight / 2 + 10, {255, 255, 255}, "kept, and unlit");
  // Half red over the background.
  ExpectColor(p, kWidth / 2, kHeight / 2, {153, 51, 76}, "blended");
  // The blend above is half of (1, 0, 0) plus half of (0.2, 0.4, 0.6), which is (0.6, 0.2, 0.3).
  // It holds for a single layer: with the cube's far side blended in too, red would be 204, not
  // 153.
  ExpectColor(p, kWidth / 2 + 50, kHeight / 2, {51, 51, 51}, "lit by the ambient alone");
}

}  // namespace
}  // namespace bw::test
