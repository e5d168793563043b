/*
 * Checks the per-frame queue of instanced draws, the marking of objects for static batching, and
 * the display settings. The draw and batching tests build a small scene through an engine, while
 * the display tests use a Display alone and play the platform's part themselves.
 */
#include "engine/core/graphics.h"

#include <gtest/gtest.h>

#include "engine/core/components/primitives.h"
#include "engine/core/display.h"
#include "engine/core/log.h"

namespace bw::test {
namespace {

TEST(GraphicsTest, InstancedDrawsLastOneFrameAndSkipWhatCannotBeDrawn) {
  Engine engine;
  Scene& scene = engine.CreateScene("t");
  Graphics& graphics = scene.System<Graphics>();
  auto mesh = MakeCubeMesh();
  auto material = std::make_shared<Material>();
  std::vector<Mat4> two(2, Mat4(1.0f));
  graphics.DrawMeshInstanced(mesh, material, two);
  graphics.DrawMeshInstanced(nullptr, material, two);
  graphics.DrawMeshInstanced(mesh, nullptr, two);
  graphics.DrawMeshInstanced(mesh, material, {});
  // Of the four calls only the first has a mesh, a material and at least one matrix.
  ASSERT_EQ(graphics.instancedDraws().size(), 1u);
  EXPECT_EQ(graphics.instancedDraws()[0].matrices.size(), 2u);
  two.clear();  // the queue holds its own copy
  EXPECT_EQ(graphics.instancedDraws()[0].matrices.size(), 2u);
  engine.Frame(0.02f);
  EXPECT_TRUE(graphics.instancedDraws().empty());
  // A count of 1 means that only the local pointer is left.
  EXPECT_EQ(mesh.use_count(), 1) << "the queue lets go of the mesh at the end of the frame";
}

TEST(GraphicsTest, StaticBatchingMarksObjectsUnderTheirRootAndRefusesStrangers) {
  Engine engine;
  Scene& scene = engine.CreateScene("t");
  GameObject& terrain = scene.CreateGameObject("WorldGen");
  GameObject& chunk = scene.CreateGameObject("Chunk", &terrain.transform());
  GameObject& part = scene.CreateGameObject("Part", &chunk.transform());
  GameObject& stranger = scene.CreateGameObject("Stranger");
  GameObject& other = scene.CreateGameObject("OtherChunk", &terrain.transform());
  LogCapture log;
  GameObject* handed[] = {&chunk, &stranger, nullptr};
  // The result is 1 although two objects get marked: it counts the accepted entries of the list,
  // here the chunk, and not the child marked along with it. The stranger is not under the root and
  // the null entry is skipped.
  EXPECT_EQ(StaticBatch(handed, terrain), 1);
  EXPECT_TRUE(chunk.isStatic);
  EXPECT_TRUE(part.isStatic);
  EXPECT_FALSE(stranger.isStatic);
  EXPECT_FALSE(other.isStatic) << "only what was handed over";
  EXPECT_FALSE(terrain.isStatic);
  EXPECT_TRUE(log.Contains("Stranger"));
}

TEST(DisplayTest, ResolutionRequestsWaitForThePlatformAndNonsenseIsRefused) {
  Display display(1280, 720);
  LogCapture log;
  display.SetResolution(0, 720, true);
  EXPECT_FALSE(display.resolutionRequested());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  display.SetResolution(1920, 1080, true);
  EXPECT_TRUE(display.resolutionRequested());
  // The requested size is readable at once, before the platform has answered.
  EXPECT_EQ(display.width(), 1920);
  EXPECT_TRUE(display.fullScreen());
  // The window manager may give something else; that is what the game then sees.
  display.ResolutionApplied(1600, 900, false);
  EXPECT_FALSE(display.resolutionRequested());
  EXPECT_EQ(display.height(), 900);
  EXPECT_FALSE(display.fullScreen());
  EXPECT_FLOAT_EQ(display.aspect(), 16.0f / 9.0f);
}

TEST(DisplayTest, QualityLevelsAreClampedToTheKnownOnes) {
  Display display;
  const int top = static_cast<int>(display.qualityNames().size()) - 1;
  // Below the range gives 0, a known level is kept, and above the range gives the last index.
  for (auto [asked, got] : {std::pair{-4, 0}, {2, 2}, {99, top}}) {
    display.SetQualityLevel(asked);
    EXPECT_EQ(display.qualityLevel(), got) << asked;
  }
}

}  // namespace
}  // namespace bw::test
