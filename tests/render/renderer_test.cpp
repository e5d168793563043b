/*
 * Runs whole engine frames and checks what the renderer asks of a back-end that records its calls.
 * A test fills the scene with cubes, cameras or lights, or queues instanced draws, then calls
 * engine.Frame. The renderer turns that scene into draws, clears and lighting, which the test
 * reads back from the backend. The records describe the latest frame, so a test that runs a second
 * frame sees that one's draws alone. The last test needs no engine and checks how a material reads
 * its shader name.
 */
#include "engine/render/renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/core/components/primitives.h"
#include "engine/core/display.h"
#include "engine/core/game_object.h"
#include "engine/core/graphics.h"
#include "engine/core/transform.h"
#include "engine/render/null_backend.h"

namespace bw::test {
namespace {

// A camera at the origin looking down +z and a shared cube mesh and material.
class RendererTest : public ::testing::Test {
 protected:
  RendererTest() : scene(engine.CreateScene("t")), renderer(engine, backend) {
    GameObject& eye = scene.CreateGameObject("Main Camera");
    eye.tag = "MainCamera";
    camera = &eye.AddComponent<Camera>();
  }

  // Returns the renderer so a test can change one cube after it is built. The mesh and material
  // are shared by the cubes, so a test swaps the pointer instead of editing the material.
  MeshRenderer& Cube(Vec3 at, const char* name = "Cube") {
    GameObject& o = scene.CreateGameObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<MeshFilter>().mesh = cube;
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.material = material;
    return r;
  }

  // Members are built in this order, so the engine must stand before the scene it creates, and the
  // backend before the renderer that takes it.
  Engine engine;
  Scene& scene;
  NullBackend backend;
  Renderer renderer;
  Camera* camera = nullptr;
  std::shared_ptr<Mesh> cube = MakeCubeMesh();
  std::shared_ptr<Material> material = std::make_shared<Material>();
};

TEST_F(RendererTest, DrawsWhatTheCameraSeesAndCullsTheRest) {
  MeshRenderer& ahead = Cube({0, 0, 5});
  Cube({0, 0, -5});    // behind the camera
  Cube({400, 0, 5});   // far off to the side
  Cube({0, 0, 2000});  // beyond the far plane
  Cube({0, 0, 0.6f});  // straddles the near plane: still drawn
  engine.Frame(0.02f);
  // Five cubes go in: those at z = 5 and z = 0.6 are drawn and the other three are counted as
  // culled. ASSERT stops the test here, since the lines below index into the list.
  ASSERT_EQ(backend.draws().size(), 2u);
  EXPECT_EQ(renderer.stats().culled, 3);
  EXPECT_EQ(backend.draws()[0].mesh, cube.get());
  EXPECT_EQ(backend.draws()[0].firstMatrix, ahead.transform().localToWorldMatrix());
  EXPECT_FALSE(backend.draws()[0].instanced);

  // Turning round brings the one behind into view.
  camera->transform().SetRotation(Euler(0, 180, 0));
  engine.Frame(0.02f);
  ASSERT_EQ(backend.draws().size(), 1u);
  // Column 3 of a glm matrix holds the translation, so it tells which cube was drawn.
  EXPECT_EQ(backend.draws()[0].firstMatrix[3], Vec4(0, 0, -5, 1));
}

TEST_F(RendererTest, ShadowsOnlyDisabledAndIncompleteRenderersAreNotDrawn) {
  // Each of these five has one reason of its own to be left out, and a different z, so a wrong
  // draw can be traced to its case.
  Cube({0, 0, 5}).shadowCastingMode = ShadowCastingMode::ShadowsOnly;
  Cube({0, 0, 6}).SetEnabled(false);
  Cube({0, 0, 7}).gameObject().SetActive(false);
  Cube({0, 0, 8}).material = nullptr;
  Cube({0, 0, 9}).GetComponent<MeshFilter>()->mesh = nullptr;
  MeshRenderer& drawn = Cube({0, 0, 10});
  drawn.shadowCastingMode = ShadowCastingMode::TwoSided;
  engine.Frame(0.02f);
  ASSERT_EQ(backend.draws().size(), 1u);
  EXPECT_EQ(backend.draws()[0].firstMatrix[3], Vec4(0, 0, 10, 1));

  // Back in play, drawn again; destroyed, gone.
  Cube({0, 0, 6}, "Late");
  // The disabled cube at z = 6 is still in the scene, so a count of 1 also shows that it stays out
  // beside the new one.
  scene.Destroy(drawn.gameObject());
  engine.Frame(0.02f);
  engine.Frame(0.02f);
  ASSERT_EQ(backend.draws().size(), 1u);
  EXPECT_EQ(backend.draws()[0].firstMatrix[3], Vec4(0, 0, 6, 1));
}

TEST_F(RendererTest, InstancedListsAreSplitIntoDrawsOfAtMost1023) {
  std::vector<Mat4> matrices(2500, Mat4(1.0f));
  // Each matrix carries its index in z, so a draw's first matrix shows where its slice begins: the
  // second starts at index 1023, hence z = 1033.
  for (size_t i = 0; i < matrices.size(); ++i) matrices[i][3] = Vec4(0, 0, 10 + i, 1);
  scene.System<Graphics>().DrawMeshInstanced(cube, material, matrices);
  engine.Frame(0.02f);
  ASSERT_EQ(backend.draws().size(), 3u);
  const int expected[] = {1023, 1023, 454};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(backend.draws()[i].instanced);
    EXPECT_EQ(backend.draws()[i].instances, expected[i]);
  }
  EXPECT_EQ(backend.draws()[1].firstMatrix[3].z, 10 + 1023);
  EXPECT_EQ(backend.instanceCount(), 2500);

  // A draw holds for one frame only.
  engine.Frame(0.02f);
  EXPECT_TRUE(backend.draws().empty());
}

TEST_F(RendererTest, CamerasClearAndDrawInOrderOfDepth) {
  camera->depth = 1;
  camera->backgroundColor = Color::Red();
  // Created after the main camera but with a lower depth, so clearing blue first proves the order
  // comes from depth and not from creation.
  Camera& under = scene.CreateGameObject("Under").AddComponent<Camera>();
  under.depth = -1;
  under.backgroundColor = Color::Blue();
  Camera& overlay = scene.CreateGameObject("Overlay").AddComponent<Camera>();
  overlay.depth = 5;
  overlay.clearFlags = CameraClearFlags::Depth;
  Cube({0, 0, 5});
  engine.Frame(0.02f);
  ASSERT_EQ(backend.clears().size(), 3u);
  EXPECT_EQ(backend.clears()[0].background, Color::Blue());
  EXPECT_EQ(backend.clears()[1].background, Color::Red());
  // An overlay that clears depth alone keeps the colours drawn by the cameras below it.
  EXPECT_FALSE(backend.clears()[2].color);
  EXPECT_TRUE(backend.clears()[2].depth);
  EXPECT_EQ(backend.views(), 3);
  EXPECT_EQ(backend.draws().size(), 3u) << "each camera draws the cube";
}

TEST_F(RendererTest, TheStrongestSunAndTheSceneAmbientLightTheFrame) {
  GameObject& weak = scene.CreateGameObject("Weak");
  weak.AddComponent<Light>().intensity = 0.2f;
  GameObject& sun = scene.CreateGameObject("Sun");
  sun.transform().SetRotation(Euler(90, 0, 0));  // straight down
  Light& light = sun.AddComponent<Light>();
  light.intensity = 1.5f;
  light.color = Color(1, 0.9f, 0.8f);
  GameObject& lamp = scene.CreateGameObject("Lamp");
  Light& point = lamp.AddComponent<Light>();
  point.type = LightType::Point;
  // Stronger than the sun's 1.5, yet a point light, so it must not be taken for the frame's sun.
  point.intensity = 8;
  scene.ambient.sky = Color::Green();
  engine.Frame(0.02f);
  const Lighting& l = backend.lastLighting();
  EXPECT_FLOAT_EQ(l.intensity, 1.5f);
  EXPECT_EQ(l.color, Color(1, 0.9f, 0.8f));
  // A quarter turn about x takes +z to (0, -1, 0); the tolerance absorbs rounding in the rotation.
  EXPECT_NEAR(l.direction.y, -1, 1e-5);
  EXPECT_EQ(l.ambient.sky, Color::Green());
}

TEST_F(RendererTest, TheFrameHasTheDisplaysSize) {
  // The renderer already exists at this point, so it has to pick up the display's size after its
  // construction.
  engine.SetService(std::make_unique<Display>(640, 360));
  engine.Frame(0.02f);
  EXPECT_EQ(backend.frameSize(), Vec2Int(640, 360));
}

TEST_F(RendererTest, BlendedSurfacesComeAfterOpaqueOnesFarthestFirst) {
  auto glass = std::make_shared<Material>();
  glass->shader = "Unlit/Transparent";
  // Glass is added at 5, 9, 7, so neither creation order nor its reverse gives the expected 9, 7,
  // 5.
  Cube({0, 0, 5}).material = glass;
  Cube({0, 0, 9}).material = glass;
  MeshRenderer& solid = Cube({0, 0, 20});
  Cube({0, 0, 7}).material = glass;
  std::vector<Mat4> one(1, glm::translate(Mat4(1.0f), Vec3(0, 0, 3)));
  // The glass batch is queued before the opaque one but must come out last, after the single glass
  // cubes.
  scene.System<Graphics>().DrawMeshInstanced(cube, glass, one);
  scene.System<Graphics>().DrawMeshInstanced(cube, material, one);
  engine.Frame(0.02f);
  ASSERT_EQ(backend.draws().size(), 6u);
  EXPECT_EQ(backend.draws()[0].material, solid.material.get());
  EXPECT_TRUE(backend.draws()[1].instanced) << "opaque instanced batches before anything blended";
  EXPECT_EQ(backend.draws()[1].material, material.get());
  const float order[] = {9, 7, 5};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(backend.draws()[2 + i].firstMatrix[3].z, order[i]);
  EXPECT_EQ(backend.draws()[5].material, glass.get());
}

TEST(MaterialTest, TheShaderNameSaysHowItIsLitAndBlended) {
  const struct {
    const char* shader;
    bool lit;
    BlendMode blend;
  } cases[] = {{"Lit", true, BlendMode::Opaque},
               {"Lit/Cutout", true, BlendMode::Cutout},
               {"Unlit/Transparent", false, BlendMode::Transparent},
               {"Unlit", false, BlendMode::Opaque},
               {"Sparkly", true, BlendMode::Opaque}};
  for (const auto& c : cases) {
    Material m;
    m.shader = c.shader;
    EXPECT_EQ(m.lit(), c.lit) << c.shader;
    EXPECT_EQ(m.blendMode(), c.blend) << c.shader;
  }
}

}  // namespace
}  // namespace bw::test
