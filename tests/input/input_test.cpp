/*
 * Checks how raw input becomes the state that game code reads during a frame. Key, mouse and touch
 * events, sent directly or by a script, are gathered between frames, and the next engine frame
 * turns them into keys going down, held or coming up, axis values, typed text and touches. Hence
 * the pattern in the tests: feed events, run a frame, then read. Edges, mouse motion and text last
 * one frame, while held keys and the mouse position persist.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/scripted_input.h"

namespace bw::test {
namespace {

// Small enough that one smoothed step stops short of 1, yet six steps reach it.
constexpr float kDt = 0.1f;

// An engine with input in its frame and a script feeding it.
class InputTest : public ::testing::Test {
 protected:
  // The engine owns the Input and the fixture keeps a reference, so `engine` has to be declared
  // before `input`.
  InputTest() : input(engine.SetService(std::make_unique<Input>())) {
    engine.AddFrameListener(&input);
    engine.CreateScene("t");
    input.SetScript(&script);
  }
  // Unhooks the input from the frame while the engine and the script still exist.
  ~InputTest() override { engine.RemoveFrameListener(&input); }
  void Frame() { engine.Frame(kDt); }

  Engine engine;
  Input& input;
  ScriptedInput script;
};

TEST_F(InputTest, KeysGoDownAreHeldAndComeUpOnePerFrame) {
  // Both start in the same frame. Shift is held for frames 1 and 2 and comes up in 3, while the
  // single press of 3 comes up in frame 2.
  script.Hold(KeyCode::LeftShift, 2).Press(KeyCode::Alpha3);
  Frame();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::LeftShift));
  EXPECT_TRUE(input.GetKey(KeyCode::LeftShift));
  EXPECT_TRUE(input.GetKeyDown(AlphaKey(3)));
  EXPECT_FALSE(input.GetKeyUp(KeyCode::LeftShift));
  Frame();
  EXPECT_FALSE(input.GetKeyDown(KeyCode::LeftShift)) << "went down once only";
  EXPECT_TRUE(input.GetKey(KeyCode::LeftShift));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Alpha3));
  EXPECT_FALSE(input.GetKey(KeyCode::Alpha3));
  Frame();
  EXPECT_TRUE(input.GetKeyUp(KeyCode::LeftShift));
  EXPECT_FALSE(input.GetKey(KeyCode::LeftShift));
  EXPECT_TRUE(script.finished());
  Frame();
  EXPECT_FALSE(input.GetKeyUp(KeyCode::LeftShift));
}

TEST_F(InputTest, APressAndReleaseBetweenTwoFramesStillCounts) {
  input.KeyEvent(KeyCode::Space, true);
  input.KeyEvent(KeyCode::Space, false);
  Frame();
  // Both edges are reported in one frame although the key is no longer held, so a quick tap is not
  // lost.
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(input.GetKey(KeyCode::Space));
}

TEST_F(InputTest, LosingTheKeyboardReleasesEverythingHeld) {
  input.KeyEvent(KeyCode::W, true);
  // Mouse buttons travel as key codes: Mouse1 is read back below as button 1.
  input.KeyEvent(KeyCode::Mouse1, true);
  Frame();
  input.ReleaseAll();
  Frame();
  EXPECT_FALSE(input.GetKey(KeyCode::W));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::W));
  EXPECT_TRUE(input.GetMouseButtonUp(1));
  EXPECT_FALSE(input.GetKeyUp(KeyCode::S)) << "only what was held comes up";
  EXPECT_EQ(input.GetAxisRaw("Vertical"), 0);
}

TEST_F(InputTest, CancelIsEscape) {
  script.Press(KeyCode::Escape);
  Frame();
  EXPECT_TRUE(input.GetButtonDown("Cancel"));
  EXPECT_TRUE(input.GetButton("Cancel"));
  // An unknown button name reads as not pressed.
  EXPECT_FALSE(input.GetButtonDown("NoSuchButton"));
  Frame();
  EXPECT_TRUE(input.GetButtonUp("Cancel"));
}

TEST_F(InputTest, KeyAxesReadRawAndGlideWhenSmoothed) {
  // Both keys of one side count as one; opposite sides cancel out.
  const struct {
    std::vector<KeyCode> keys;
    float horizontal, vertical;
  } cases[] = {
      {{KeyCode::D}, 1, 0},
      {{KeyCode::LeftArrow}, -1, 0},
      {{KeyCode::W, KeyCode::UpArrow}, 0, 1},
      {{KeyCode::S, KeyCode::A}, -1, -1},
      {{KeyCode::A, KeyCode::D}, 0, 0},
  };
  for (const auto& c : cases) {
    for (KeyCode k : c.keys) input.KeyEvent(k, true);
    Frame();
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), c.horizontal);
    EXPECT_EQ(input.GetAxisRaw("Vertical"), c.vertical);
    for (KeyCode k : c.keys) input.KeyEvent(k, false);
    // Ten idle frames let the smoothed axis glide back to 0, which the single-step check below
    // relies on.
    for (int i = 0; i < 10; ++i) Frame();
  }

  input.KeyEvent(KeyCode::D, true);
  Frame();
  // From rest, one frame moves the value by sensitivity times the frame time.
  EXPECT_NEAR(input.GetAxis("Horizontal"), input.sensitivity * kDt, 1e-5);
  for (int i = 0; i < 5; ++i) Frame();
  // Five more steps would overshoot, so the value is held at 1.
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1);
  // Reversing snaps through zero rather than gliding back across it.
  input.KeyEvent(KeyCode::D, false);
  input.KeyEvent(KeyCode::A, true);
  Frame();
  // Gliding back from 1 would still read positive here; the snap makes the first step start from
  // 0.
  EXPECT_NEAR(input.GetAxis("Horizontal"), -input.sensitivity * kDt, 1e-5);
  input.KeyEvent(KeyCode::A, false);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0);
  EXPECT_EQ(input.GetAxis("NoSuchAxis"), 0);
}

TEST_F(InputTest, ScriptedAxesHoldForTheirFramesThenLetGo) {
  script.Axis("Vertical", 0.5f, 2).Axis("Mouse X", -3, 1);
  Frame();
  // A scripted value shows in full at once, in the smoothed reading as well as the raw one.
  EXPECT_EQ(input.GetAxis("Vertical"), 0.5f);
  EXPECT_EQ(input.GetAxisRaw("Vertical"), 0.5f);
  EXPECT_EQ(input.GetAxis("Mouse X"), -3);
  Frame();
  EXPECT_EQ(input.GetAxis("Vertical"), 0.5f);
  EXPECT_EQ(input.GetAxis("Mouse X"), 0);
  Frame();
  EXPECT_EQ(input.GetAxisRaw("Vertical"), 0);
}

TEST_F(InputTest, MouseMotionDrivesTheMouseAxesForOneFrame) {
  input.MouseMoved({110, 90}, {10, -20});
  // Motions within a frame add up while the position keeps the latest: x gives 10 + 5 = 15, and y
  // gives -20 + 5 = -15, which is flipped to 15.
  input.MouseMoved({115, 95}, {5, 5});
  Frame();
  EXPECT_EQ(input.mousePosition(), Vec2(115, 95));
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 15 * input.mouseSensitivity);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 15 * input.mouseSensitivity) << "up reads positive";
  Frame();
  EXPECT_EQ(input.GetAxis("Mouse X"), 0);
  EXPECT_EQ(input.mousePosition(), Vec2(115, 95));
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
  // The wait puts "c" in the second frame, apart from "ab".
  script.Type("ab").Wait().Type("c");
  Frame();
  EXPECT_EQ(input.inputString(), "ab");
  Frame();
  EXPECT_EQ(input.inputString(), "c");
  Frame();
  EXPECT_EQ(input.inputString(), "");
}

TEST_F(InputTest, TouchesBeginMoveStandAndEnd) {
  input.TouchEvent({7, {10, 10}, {0, 0}, TouchPhase::Began});
  input.TouchEvent({7, {12, 10}, {2, 0}, TouchPhase::Moved});
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  // A finger that lands and moves before the same frame is still reported as Began, though with
  // its newest position.
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(12, 10));
  Frame();
  // No event came for this finger since the last frame, so it counts as resting.
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  input.TouchEvent({7, {20, 10}, {8, 0}, TouchPhase::Moved});
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(8, 0));
  input.TouchEvent({7, {20, 10}, {0, 0}, TouchPhase::Ended});
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  // An ended touch is reported for one frame and then dropped.
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended) << "asking past the fingers is harmless";
  // An index outside the list gives a placeholder touch with finger -1 and phase Ended.
  EXPECT_EQ(input.GetTouch(-1).fingerId, -1);
}

TEST_F(InputTest, AClickOnAControlNobodyCanFindIsLoggedAndSkipped) {
  LogCapture log;
  script.Click("Nowhere");
  Frame();
  // A target that cannot be found produces no mouse press at all, just one warning that names it.
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("Nowhere"));
}

}  // namespace
}  // namespace bw::test
