#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include "tests/engine/recorder.h"

namespace bw::test {
namespace {

TEST(EngineTest, ScenesLoadByIndexOrNameAtTheEndOfTheFrame) {
  // The journal outlives the engine: the last scene's components write to it as they go.
  Journal journal;
  Engine engine;
  engine.RegisterScene("Menu", [&](Scene& s) {
    s.CreateGameObject("MenuThing").AddComponent<Recorder>(&journal, "M");
  });
  engine.RegisterScene("Play", [&](Scene& s) {
    s.CreateGameObject("PlayThing").AddComponent<Recorder>(&journal, "P");
  });
  ASSERT_NE(engine.LoadSceneNow(0), nullptr);
  EXPECT_EQ(engine.activeSceneName(), "Menu");
  EXPECT_EQ(engine.activeSceneIndex(), 0);
  engine.Frame(0.01f);
  journal.clear();

  EXPECT_TRUE(engine.LoadScene("Play"));
  EXPECT_EQ(engine.activeSceneName(), "Menu") << "the change waits for the end of the frame";
  engine.Frame(0.01f);
  EXPECT_EQ(engine.activeSceneName(), "Play");
  EXPECT_EQ(engine.activeSceneIndex(), 1);
  // The menu's frame ran whole, the menu said goodbye, then the play scene woke.
  const Journal expected{"M.Update", "M.LateUpdate", "M.FixedUpdate", "M.OnGUI", "M.OnDisable",
                         "M.OnDestroy", "P.Awake",    "P.OnEnable"};
  EXPECT_EQ(journal, expected);
  EXPECT_NE(engine.activeScene()->Find("PlayThing"), nullptr);
  EXPECT_EQ(engine.activeScene()->Find("MenuThing"), nullptr);
}

TEST(EngineTest, UnknownScenesAreRefused) {
  Engine engine;
  engine.RegisterScene("Menu", [](Scene&) {});
  EXPECT_FALSE(engine.LoadScene(3));
  EXPECT_FALSE(engine.LoadScene("Nowhere"));
  EXPECT_EQ(engine.LoadSceneNow(-1), nullptr);
}

}  // namespace
}  // namespace bw::test
