#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include "tests/engine/recorder.h"

namespace bw::test {
namespace {

TEST(EngineTest, ScenesLoadByIndexOrNameAtTheEndOfTheFrame) {
  Journal journal;  // outlives the engine: the last scene writes its goodbyes into it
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

// Listeners see the frame begin before any update and the other phases in their order.
TEST(EngineTest, FrameListenersHearEachPhaseInOrder) {
  struct Phases : FrameListener {
    Journal* journal;
    explicit Phases(Journal* j) : journal(j) {}
    void OnFrameBegin(Scene&) override { journal->push_back("Begin"); }
    void OnRender(Scene&) override { journal->push_back("Render"); }
    void OnInterfaceBegin(Scene&) override { journal->push_back("GuiBegin"); }
    void OnInterfaceEnd(Scene&) override { journal->push_back("GuiEnd"); }
    void OnFrameEnd(Scene&) override { journal->push_back("End"); }
  };
  Journal journal;
  Phases phases(&journal);
  Engine engine;
  engine.AddFrameListener(&phases);
  engine.CreateScene("t").CreateGameObject("Thing").AddComponent<Recorder>(&journal, "R");
  engine.Frame(0.01f);
  journal.clear();
  engine.Frame(0.02f);
  const Journal expected{"Begin",    "R.Update", "R.LateUpdate", "R.FixedUpdate", "Render",
                         "GuiBegin", "R.OnGUI",  "GuiEnd",       "End"};
  EXPECT_EQ(journal, expected);
  engine.RemoveFrameListener(&phases);
}

}  // namespace
}  // namespace bw::test
