#include "engine/core/routine.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace bw::test {
namespace {

// A component whose routines write what they reach into a journal, with the frame number.
class Runner : public Component {
 public:
  std::vector<std::string> journal;
  void Note(const std::string& what) {
    journal.push_back(what + "@" + std::to_string(time().frameCount()));
  }

  Routine Waits() {
    Note("begin");
    co_await NextFrame{};
    Note("next");
    co_await EndOfFrame{};
    Note("end");
    co_await NextFrame{};
    Note("done");
  }

  Routine Child() {
    Note("child");
    co_await NextFrame{};
    Note("child-done");
  }
  Routine Parent() {
    Note("parent");
    co_await Child();
    Note("parent-after");
  }
  Routine Seconds(float s) {
    co_await WaitSeconds{s};
    Note("seconds");
  }
  Routine RealSeconds(float s) {
    co_await WaitRealSeconds{s};
    Note("real");
  }
  Routine Forever() {
    for (;;) {
      co_await NextFrame{};
      Note("tick");
    }
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void Frames(int n, float dt = 0.01f) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  Engine engine;
  Scene& scene = engine.CreateScene("test");
  GameObject& object = scene.CreateGameObject("Runner");
  Runner& runner = object.AddComponent<Runner>();
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenFramesAndEndOfFrame) {
  Frames(1);  // frame 1
  runner.StartCoroutine(runner.Waits());
  EXPECT_EQ(runner.journal, (std::vector<std::string>{"begin@1"}));
  Frames(3);
  // "next" in frame 2 after Update, "end" at the end of that same frame, "done" in frame 3.
  EXPECT_EQ(runner.journal, (std::vector<std::string>{"begin@1", "next@2", "end@2", "done@3"}));
  EXPECT_EQ(scene.routines().count(), 0);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItAndResumesAfterIt) {
  Frames(1);
  runner.StartCoroutine(runner.Parent());
  Frames(2);
  EXPECT_EQ(runner.journal, (std::vector<std::string>{"parent@1", "child@1", "child-done@2",
                                                      "parent-after@2"}));
}

TEST_F(RoutineTest, SecondsAreScaledTime) {
  engine.time().SetTimeScale(0.001f);
  runner.StartCoroutine(runner.Seconds(0.01f));      // 0.01 scaled s = 100 frames of 0.1 s
  runner.StartCoroutine(runner.RealSeconds(0.25f));  // real time passes regardless
  Frames(3, 0.1f);
  EXPECT_EQ(runner.journal, (std::vector<std::string>{"real@3"}));
  Frames(95, 0.1f);
  EXPECT_EQ(runner.journal.size(), 1u) << "still waiting after 98 frames";
  Frames(4, 0.1f);
  ASSERT_EQ(runner.journal.size(), 2u);
  EXPECT_EQ(runner.journal[1].rfind("seconds@", 0), 0u);
}

TEST_F(RoutineTest, RoutinesStopWithTheirComponentAndOnDeactivation) {
  runner.StartCoroutine(runner.Forever());
  Frames(2);
  EXPECT_EQ(runner.journal.size(), 2u);
  object.SetActive(false);
  object.SetActive(true);
  Frames(2);
  EXPECT_EQ(runner.journal.size(), 2u) << "deactivation stopped it";

  runner.StartCoroutine(runner.Forever());
  Frames(1);
  EXPECT_EQ(runner.journal.size(), 3u);
  scene.Destroy(runner);
  Frames(1);  // still ticks in the frame of the Destroy call, then goes
  EXPECT_EQ(scene.routines().count(), 0);
}

TEST_F(RoutineTest, StopCoroutineStopsOnlyThatOne) {
  const RoutineId first = runner.StartCoroutine(runner.Forever());
  runner.StartCoroutine(runner.Forever());
  EXPECT_EQ(scene.routines().count(), 2);
  runner.StopCoroutine(first);
  EXPECT_EQ(scene.routines().count(), 1);
}

TEST_F(RoutineTest, NoRoutineStartsOnAnInactiveObject) {
  object.SetActive(false);
  EXPECT_FALSE(runner.StartCoroutine(runner.Forever()));
  EXPECT_EQ(scene.routines().count(), 0);
}

TEST_F(RoutineTest, TimersRunOnScaledTime) {
  int once = 0, repeated = 0;
  runner.Invoke("once", 0.5f, [&] { ++once; });
  runner.InvokeRepeating("tick", 1.0f, 0.5f, [&] { ++repeated; });
  Frames(12, 0.25f);  // 3 s: ticks at 1.0, 1.5, 2.0, 2.5, 3.0
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 5);
  EXPECT_TRUE(runner.IsInvoking("tick"));
  EXPECT_FALSE(runner.IsInvoking("once"));

  runner.CancelInvoke("tick");
  Frames(8, 0.25f);
  EXPECT_EQ(repeated, 5);

  // A frame longer than the repeat time makes up every call it owes.
  runner.InvokeRepeating("fast", 0.0f, 0.1f, [&] { ++repeated; });
  Frames(1, 0.25f);
  EXPECT_EQ(repeated, 5 + 3);  // at 0, 0.1 and 0.2 s after the start

  // Time scale 0 holds timers.
  engine.time().SetTimeScale(0);
  Frames(10, 0.25f);
  EXPECT_EQ(repeated, 8);
}

TEST_F(RoutineTest, TimersStopWithTheirComponent) {
  int calls = 0;
  runner.InvokeRepeating("tick", 0.0f, 0.01f, [&] { ++calls; });
  Frames(1);
  const int before = calls;
  EXPECT_GT(before, 0);
  scene.Destroy(object);
  Frames(5);
  EXPECT_LE(calls, before + 1);  // the frame of the Destroy call still runs
}

// Counts its fixed steps.
class Stepper : public Component {
 public:
  int steps = 0;
  float stepTime = 0;
  void FixedUpdate() override {
    ++steps;
    stepTime = time().deltaTime();
  }
};

TEST_F(RoutineTest, FixedStepsRunAsManyAsOwed) {
  Stepper& s = object.AddComponent<Stepper>();
  Frames(1, 0.05f);  // 2 owed, 0.01 left over
  EXPECT_EQ(s.steps, 2);
  Frames(1, 0.05f);  // 0.06 → 3 owed
  EXPECT_EQ(s.steps, 5);
  EXPECT_FLOAT_EQ(s.stepTime, 0.02f);
  engine.time().SetTimeScale(0);
  Frames(10, 0.05f);
  EXPECT_EQ(s.steps, 5);
}

}  // namespace
}  // namespace bw::test
