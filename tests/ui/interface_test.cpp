/*
 * Drives the retained interface through whole frames with scripted input and no window. Controls
 * are placed in reference pixels under the fixture's canvas, and the script finds them by name
 * through the interface's Locate. Steps queued on the script play out as frames run, so the frame
 * counts between checks matter: a click needs one frame for the press and another for the release.
 * The tests then read the state of the components or what their callbacks recorded.
 */
#include "engine/ui/interface.h"

#include "engine/core/log.h"
#include "tests/ui/ui_fixture.h"

namespace bw::test {
namespace {

TEST_F(UiTest, ElementsAreLaidOutByAnchorsAndScaledWithTheWindow) {
  GameObject& panel = scene.CreateGameObject("Panel", &canvas.transform());
  UiRect& pr = panel.AddComponent<UiRect>();
  // Anchors are fractions of the parent and offsets are added to them: x runs from 0.5 * 1280 + 10
  // = 650 to 1280 - 10 = 1270, and y from 20 to 700.
  pr.anchorMin = {0.5f, 0};
  pr.anchorMax = {1, 1};
  pr.offsetMin = {10, 20};
  pr.offsetMax = {-10, -20};
  GameObject& button = Control("Button", {100, 50}, {80, 40}, &panel.transform());

  ScreenRect r = ui.RectOf(panel);
  EXPECT_EQ(r.min, Vec2(650, 20));
  EXPECT_EQ(r.max, Vec2(1270, 700));
  // Control places by centre, so a button 80 wide centred at 100 begins 60 into the panel, and one
  // 40 high centred at 50 begins 30 down.
  EXPECT_EQ(ui.RectOf(button).min, Vec2(650 + 60, 20 + 30));

  // Twice the reference size: everything in reference pixels doubles.
  display.ResolutionApplied(2560, 1440, false);
  Frames(1);
  r = ui.RectOf(button);
  EXPECT_EQ(r.min, Vec2(1280 + 20 + 120, 40 + 60));
  EXPECT_EQ(r.size(), Vec2(160, 80));
  // Locate answers in window pixels, here (1500, 140), which is where a scripted click would go.
  EXPECT_EQ(ui.Locate("Button"), r.center());
  EXPECT_FALSE(ui.Locate("Panel2"));
}

TEST_F(UiTest, AClickOnAButtonRunsItsOperationOnce) {
  int clicks = 0;
  Control("ButtonPlay", {300, 300}).AddComponent<Button>().onClick = [&] { ++clicks; };
  Control("ButtonQuit", {300, 400}).AddComponent<Button>();  // nothing bound: harmless
  script.Click("ButtonPlay").Wait(2).Click("ButtonQuit");
  Frames(1);
  EXPECT_EQ(clicks, 0) << "a press alone is not a click";
  Frames(1);
  EXPECT_EQ(clicks, 1);
  Frames(4);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, APressOnAPartOfAControlIsAPressOnTheControl) {
  int clicks = 0;
  GameObject& slot = Control("Slot 1", {300, 300}, {100, 100});
  slot.AddComponent<Button>().onClick = [&] { ++clicks; };
  // The icon has an image but no Button, so the press has to be passed up to the slot that holds
  // it.
  Control("Icon", {50, 50}, {80, 80}, &slot.transform());  // an image over the button's middle
  script.Click("Icon");
  Frames(2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, PressAndReleaseMustBothBeOnTheSameControl) {
  int clicks = 0;
  Control("A", {300, 300}).AddComponent<Button>().onClick = [&] { ++clicks; };
  // A covers y from 280 to 320, so moving to y = 400 takes the pointer off it before the release
  // can count.
  Control("B", {300, 400});
  script.MoveMouse({300, 300}).Hold(KeyCode::Mouse0, 1).Wait().MoveMouse({300, 400});
  Frames(3);
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, HiddenCoveredAndDisabledButtonsTakeNoClicks) {
  int clicks = 0;
  auto count = [&] { ++clicks; };
  GameObject& hidden = Control("Hidden", {200, 200});
  hidden.AddComponent<Button>().onClick = count;
  hidden.SetActive(false);
  Control("Covered", {200, 300}).AddComponent<Button>().onClick = count;
  // Cover has no Button, but as a later sibling it lies on top, and its image stops the click from
  // reaching the one beneath.
  Control("Cover", {200, 300}, {300, 100});  // an image drawn over it
  Button& off = Control("Off", {200, 500}).AddComponent<Button>();
  off.onClick = count;
  off.interactable = false;
  // Capturing starts before the frames run, because the message appears when the script plays its
  // click and not when it is queued.
  LogCapture log;
  script.Click("Hidden").Wait(2).Click("Covered").Wait(2).Click("Off");
  Frames(6);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(log.Contains("Hidden")) << "the script says it found nothing to click";

  // Shown again, it works; a click that hides its own popup is fine too.
  hidden.SetActive(true);
  GameObject& popup = Control("PopupError", {640, 360}, {400, 300});
  Popup& p = popup.AddComponent<Popup>();
  // The popup's corner is at (440, 210), so this button is centred at (640, 470). Its operation
  // hides the object it belongs to while the click is still being handled.
  Control("Close", {200, 260}, {80, 40}, &popup.transform()).AddComponent<Button>().onClick = [&] {
    p.Close();
  };
  script.Click("Hidden").Wait(2).Click("Close");
  Frames(5);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(p.isOpen());
  // Closing only deactivates the popup, so the same component can open it again.
  p.Open();
  EXPECT_TRUE(popup.activeSelf());
}

TEST_F(UiTest, TypedTextGoesToTheFocusedBoxAndItsChildText) {
  GameObject& login = Control("InputLogin", {400, 200});
  InputField& field = login.AddComponent<InputField>();
  Text& shown = *Label("Text", login.transform()).GetComponent<Text>();
  GameObject& placeholder = Label("Placeholder", login.transform());
  GameObject& secret = Control("InputPassword", {400, 300});
  InputField& password = secret.AddComponent<InputField>();
  password.contentType = ContentType::Password;
  Text& stars = *Label("Text", secret.transform()).GetComponent<Text>();
  std::string ended;
  field.onEndEdit = [&](const std::string& t) { ended = t; };

  // "lost" is typed while no field has focus and must vanish. Clicking the second field ends the
  // edit of the first, which calls onEndEdit with the finished text.
  script.Type("lost")
      .Wait(2)
      .Click("InputLogin")
      .Wait(2)
      .Type("me@exämple.org")
      .Wait()
      .Press(KeyCode::Backspace)
      .Wait(2)
      .Click("InputPassword")
      .Wait(2)
      .Type("hunter2");
  Frames(14);
  EXPECT_EQ(field.text(), "me@exämple.or") << "nothing typed before focus; backspace takes one";
  EXPECT_EQ(shown.text, field.text());
  EXPECT_FALSE(placeholder.activeSelf());
  EXPECT_EQ(ended, "me@exämple.or") << "focus moving on ends the edit";
  EXPECT_EQ(password.text(), "hunter2");
  // The field keeps the real text; its child shows one star for each of the seven characters.
  EXPECT_EQ(stars.text, "*******");

  password.characterLimit = 4;
  // Text set from code obeys the limit too, and is cut to its first four characters.
  password.SetText("abcdefgh");
  EXPECT_EQ(password.text(), "abcd");
  // Emptying the field from code brings the placeholder back.
  field.SetText("");
  EXPECT_TRUE(placeholder.activeSelf());
}

TEST_F(UiTest, AToggleFlipsOnClickAndShowsItsCheckmark) {
  GameObject& o = Control("ToggleBloom", {300, 300});
  Toggle& toggle = o.AddComponent<Toggle>();
  GameObject& mark = Label("Checkmark", o.transform());
  std::vector<bool> heard;
  toggle.onValueChanged = [&](bool on) { heard.push_back(on); };
  // The checkmark is added after the toggle, and by the end of this frame it has been hidden to
  // match the off state.
  Frames(1);
  EXPECT_FALSE(mark.activeSelf());
  script.Click("ToggleBloom").Wait(2).Click("ToggleBloom");
  Frames(2);
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(mark.activeSelf());
  Frames(3);
  EXPECT_FALSE(toggle.isOn());
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  // The toggle is already off, so setting it off again must not reach the callback.
  toggle.SetIsOn(false);
  EXPECT_EQ(heard.size(), 2u) << "no change, no call";
}

TEST_F(UiTest, F3TogglesTheFrameTimeCounter) {
  script.Press(KeyCode::F3);
  Frames(1);
  EXPECT_TRUE(ui.showFrameTime);
  // Each frame is given a step of 0.02 s, which the counter reports as 20 ms.
  EXPECT_NEAR(ui.frameMilliseconds(), 20, 0.01);
  script.Wait(2).Press(KeyCode::F3);
  Frames(3);
  EXPECT_FALSE(ui.showFrameTime);
}

}  // namespace
}  // namespace bw::test
