/*
 * Drives chunk visibility and release through whole engine frames. Each case places chunks by
 * their centre, moves the main camera, lets the managers evaluate, and then reads the visible flag
 * or asks the terrain whether the chunk still exists. Evaluation runs on the first frame and
 * afterwards only when a countdown has passed, so moving the camera has no effect until enough
 * frame time has gone by. The camera reference is static and shared by all managers, which is why
 * one case runs a second engine.
 */
#include "blockworld/chunk_manager.h"

#include <gtest/gtest.h>

#include "engine/core/components/rendering.h"
#include "tests/blockworld/world_fixture.h"

namespace bw::test {
namespace {

// Sets up a tagged main camera and helpers that place a chunk by its centre and run the frames one
// evaluation needs.
class VisibilityTest : public WorldTest {
 protected:
  VisibilityTest() {
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<Camera>();
    terrain.staticBatchingInterval = -1;
  }
  // A chunk whose centre is at `centre` (chunks are 16 wide, so the origin is 8 lower).
  Chunk* ChunkCentredAt(Vec3 centre) {
    Chunk* c = terrain.CreateChunk(int(centre.x) - 8, int(centre.y) - 8, int(centre.z) - 8);
    c->SetBlockID(0, 0, 0, kStone);
    // SetBlockID has just flagged the chunk as edited, and edited chunks are never released.
    // Without this reset the release cases could not see a chunk go.
    c->chunkManager()->dirty = false;  // a generated chunk, not an edited one
    return c;
  }
  // One evaluation of every chunk: the countdown of 0.5 s is used up by frames of 0.25 s.
  void Evaluate() {
    // Two frames only bring 0.5 down to 0, and the countdown has to go below it, so a third is
    // needed.
    for (int i = 0; i < 3; ++i) engine.Frame(0.25f);
  }
  GameObject& cameraObject = scene.CreateGameObject("Main Camera");
};

TEST_F(VisibilityTest, ShowsWithinRenderDistanceInclusive) {
  Chunk* edge = ChunkCentredAt({128, 8, 8});  // camera at (0, 8, 8): exactly 128 away
  // 136 from the camera, just over the 128 that still counts as shown.
  Chunk* beyond = ChunkCentredAt({-136, 8, 8});
  cameraObject.transform().SetPosition({0, 8, 8});
  engine.Frame(0.0f);  // the first evaluation is on the first frame
  EXPECT_TRUE(edge->visible());
  EXPECT_TRUE(edge->renderer()->enabled());
  EXPECT_FALSE(beyond->visible());
  EXPECT_EQ(edge->chunkManager()->centeredPosition(), Vec3(128, 8, 8));

  // The edge chunk is now 328 away, yet it stays visible until the next evaluation.
  cameraObject.transform().SetPosition({-200, 8, 8});
  engine.Frame(0.25f);
  EXPECT_TRUE(edge->visible()) << "not evaluated again before updateRate has passed";
  Evaluate();
  EXPECT_FALSE(edge->visible());
  EXPECT_FALSE(edge->renderer()->enabled());
}

TEST_F(VisibilityTest, ReleasesOnlyShownUneditedChunksBeyondDispose) {
  Chunk* shownThenLeft = ChunkCentredAt({8, 8, 8});
  Chunk* kept = ChunkCentredAt({24, 8, 8});
  Chunk* edited = ChunkCentredAt({40, 8, 8});
  Chunk* neverShown = ChunkCentredAt({1000, 8, 8});
  // `kept` is left out on purpose: it moves out of range like the others but lacks the flag that
  // permits release.
  for (Chunk* c : {shownThenLeft, edited, neverShown}) c->chunkManager()->destroyUnused = true;
  edited->SetBlockID(1, 0, 0, kDirt);  // the player placed a block
  cameraObject.transform().SetPosition({8, 8, 8});
  engine.Frame(0.0f);
  EXPECT_TRUE(shownThenLeft->visible());

  // Distances become 308, 324, 340 and 1300 for the four chunks. A released chunk leaves its
  // pointer dangling, so the checks below ask the terrain by origin, centre minus 8, instead of
  // using shownThenLeft.
  cameraObject.transform().SetPosition({-300, 8, 8});
  Evaluate();
  EXPECT_FALSE(terrain.ChunkExists(0, 0, 0)) << "shown, unedited, destroyUnused, 308 away";
  EXPECT_TRUE(terrain.ChunkExists(16, 0, 0)) << "destroyUnused clear: hidden but kept";
  EXPECT_FALSE(kept->visible());
  EXPECT_TRUE(terrain.ChunkExists(32, 0, 0)) << "edited chunks are never released";
  EXPECT_TRUE(terrain.ChunkExists(992, 0, 0)) << "never shown, never released";
  EXPECT_FALSE(neverShown->visible());

  // Between the two distances a chunk is hidden but kept, whatever its flags.
  kept->chunkManager()->destroyUnused = true;
  // The centre at x = 24 is 184 away: past the 128 for showing, but not far enough for release
  // even with the flag now set.
  cameraObject.transform().SetPosition({8 + 200, 8, 8});
  Evaluate();
  EXPECT_TRUE(terrain.ChunkExists(16, 0, 0));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(VisibilityTest, IgnoringHeightMeasuresInThePlane) {
  // Centre at y = -492, straight below the camera: 0 away in the plane, 500 away once height
  // counts.
  Chunk* deep = ChunkCentredAt({8, -500 + 8, 8});
  cameraObject.transform().SetPosition({8, 8, 8});
  terrain.ignoreYAxis = true;
  engine.Frame(0.0f);
  EXPECT_TRUE(deep->visible());
  terrain.ignoreYAxis = false;
  Evaluate();
  EXPECT_FALSE(deep->visible());
}

TEST_F(VisibilityTest, WithoutCameraWarnsAtEveryEvaluation) {
  Chunk* near = ChunkCentredAt({8, 8, 8});
  // Destroyed before any frame has run, so the managers find no camera at their first evaluation.
  scene.DestroyImmediate(cameraObject);
  engine.Frame(0.0f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("There is no main camera avaliable for ChunkManager"));
  EXPECT_FALSE(near->visible());
  // The countdown has to pass 0, so with frames of 0.25 s every third frame evaluates.
  for (int i = 0; i < 9; ++i) engine.Frame(0.25f);
  // One warning from the first frame plus one for each of the three evaluations in nine frames.
  EXPECT_EQ(log.Count(LogLevel::Warning), 4);
  EXPECT_FALSE(near->visible());
}

TEST_F(VisibilityTest, ACameraOfALaterSceneIsFound) {
  ChunkCentredAt({8, 8, 8});
  // Fills the static reference with this scene's camera, which stays alive, so the second engine
  // has to replace a reference that still works.
  engine.Frame(0.0f);
  EXPECT_TRUE(ChunkManager::camera);

  Engine other;
  Scene& next = other.CreateScene("next");
  GameObject& eye = next.CreateGameObject("Eye");
  eye.tag = "MainCamera";
  eye.AddComponent<Camera>();
  GameObject& worldObject = next.CreateGameObject("WorldGen");
  VoxelTerrain& world = worldObject.AddComponent<VoxelTerrain>();
  world.blockDictionary = TestCatalogue();
  world.material = std::make_shared<Material>();
  Chunk* c = world.CreateChunk(0, 0, 0);
  other.Frame(0.0f);
  EXPECT_TRUE(c->visible()) << "the shared camera is taken from this chunk's own scene";
  EXPECT_EQ(ChunkManager::camera.get(), eye.GetComponent<Camera>());
  world.workers().WaitIdle();
}

TEST_F(VisibilityTest, AManagerWithoutChunkSaysSo) {
  GameObject& stray = scene.CreateGameObject("Stray");
  // Added by hand, so nothing sets its parent as chunk creation does.
  stray.AddComponent<ChunkManager>();
  engine.Frame(0.0f);
  EXPECT_TRUE(log.Contains(
      "ChunkManager has been created without a chunk and/or terrain, please do not manually "
      "assign ChunkManager."));
  EXPECT_EQ(log.records().back().context, "Stray");
}

}  // namespace
}  // namespace bw::test
