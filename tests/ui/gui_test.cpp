/*
 * Checks the immediate-mode controls, which are called anew in each OnGUI pass and answer through
 * their return values, by playing scripted mouse and key input over them.
 */
#include "engine/ui/gui.h"

#include "tests/ui/ui_fixture.h"

namespace bw::test {
namespace {

// A screen drawn in OnGUI, as the cloud files screen is.
class FileScreen : public Component {
 public:
  int saves = 0;
  std::string name = "notes";
  void OnGUI() override {
    Gui::Label({0, 60, 100, 30}, "notes");
    if (Gui::Button({0, 0, 100, 30}, "Save")) ++saves;
    // The field returns the edited text, so it must be stored and passed in again or the typing
    // would be lost.
    name = Gui::TextField({0, 90, 100, 30}, name);
  }
};

TEST_F(UiTest, ImmediateButtonsAndTextFieldsAnswerThePointerAndKeys) {
  FileScreen& screen = scene.CreateGameObject("Saves").AddComponent<FileScreen>();
  // The first press hits the button, the second the field; "2" makes "notes2" and two backspaces
  // leave "note".
  script.MoveMouse({50, 15})
      .Press(KeyCode::Mouse0)
      .Wait(3)
      .MoveMouse({50, 100})
      .Press(KeyCode::Mouse0)
      .Wait()
      .Type("2")
      .Wait()
      .Press(KeyCode::Backspace)
      .Wait()
      .Press(KeyCode::Backspace)
      .Wait()
      .MoveMouse({500, 500})
      .Press(KeyCode::Mouse0)
      .Wait()
      .Type("x");
  Frames(2);
  EXPECT_EQ(screen.saves, 1);
  Frames(3);
  EXPECT_EQ(screen.saves, 1);
  EXPECT_EQ(screen.name, "notes2");
  Frames(2);
  EXPECT_EQ(screen.name, "note");
  Frames(3);
  EXPECT_EQ(screen.name, "note") << "a press elsewhere takes the keyboard away";
}

TEST(GuiOutsideTest, CallsOutsideTheInterfaceDoNothing) {
  EXPECT_FALSE(Gui::Button({0, 0, 10, 10}, "x"));
  EXPECT_EQ(Gui::TextField({0, 0, 10, 10}, "same"), "same");
}

}  // namespace
}  // namespace bw::test
