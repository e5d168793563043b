/*
 * Stores actions in one list per frame and replays one list per Step as calls on Input. New
 * actions go in at Pen, and only Wait moves the writing position beyond it, so chained calls
 * without a Wait share a starting frame.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace bw {

// Skipped frames stay empty: adding to frame 4 of an empty script creates frames 0 to 4.
void ScriptedInput::Add(size_t frame, Action action) {
  if (frames_.size() <= frame) frames_.resize(frame + 1);
  frames_[frame].push_back(std::move(action));
}

size_t ScriptedInput::Pen() {
  // Step may have overtaken cursor_; actions written behind played_ would never run.
  cursor_ = std::max(cursor_, played_);
  return cursor_;
}

ScriptedInput& ScriptedInput::Press(KeyCode key) { return Hold(key, 1); }

ScriptedInput& ScriptedInput::Hold(KeyCode key, int frames) {
  const size_t at = Pen();
  Add(at, {Action::Kind::KeyDown, key});
  // Hold(key, 3) written at frame 5 releases at frame 8. Counts below 1 act as 1, keeping the
  // release in a later frame than the press.
  Add(at + static_cast<size_t>(std::max(1, frames)), {Action::Kind::KeyUp, key});
  return *this;
}

ScriptedInput& ScriptedInput::Axis(std::string name, float value, int frames) {
  const size_t at = Pen();
  // Input drops overrides every frame, so the value is written once for each; a count of 0 or less
  // writes nothing.
  for (int i = 0; i < frames; ++i) {
    Add(at + static_cast<size_t>(i), {Action::Kind::Axis, KeyCode::None, name, value});
  }
  return *this;
}

ScriptedInput& ScriptedInput::Type(std::string text) {
  Add(Pen(), {Action::Kind::Text, KeyCode::None, std::move(text)});
  return *this;
}

ScriptedInput& ScriptedInput::MoveMouse(Vec2 position) {
  Add(Pen(), {Action::Kind::Mouse, KeyCode::None, {}, 0, position});
  return *this;
}

ScriptedInput& ScriptedInput::Click(std::string objectName) {
  // Located when the frame is played, so that the control's place is the one on screen then.
  const size_t at = Pen();
  Add(at, {Action::Kind::Click, KeyCode::Mouse0, std::move(objectName)});
  // Plays even when the control was not found; Input ignores it unless the button is held.
  Add(at + 1, {Action::Kind::KeyUp, KeyCode::Mouse0});
  return *this;
}

ScriptedInput& ScriptedInput::Wait(int frames) {
  // From frame 2, Wait(3) moves to 5; negative counts add nothing.
  cursor_ = Pen() + static_cast<size_t>(std::max(0, frames));
  // An empty frame still counts as a frame of the script.
  if (frames_.size() < cursor_) frames_.resize(cursor_);
  return *this;
}

void ScriptedInput::Step(Input& input) {
  if (played_ >= frames_.size()) return;
  for (const Action& a : frames_[played_]) {
    switch (a.kind) {
      case Action::Kind::KeyDown:
        input.KeyEvent(a.key, true);
        break;
      case Action::Kind::KeyUp:
        input.KeyEvent(a.key, false);
        break;
      case Action::Kind::Axis:
        input.SetAxisOverride(a.text, a.value);
        break;
      case Action::Kind::Text:
        input.TextTyped(a.text);
        break;
      case Action::Kind::Mouse:
        // mouse_ starts at (0, 0) and follows scripted moves only, so a first move to (100, 50)
        // reports that whole distance.
        input.MouseMoved(a.position, a.position - mouse_);
        mouse_ = a.position;
        break;
      case Action::Kind::Click: {
        const std::optional<Vec2> at = locator_ ? locator_(a.text) : std::nullopt;
        if (!at) {
          Log::Warning("Scripted click: no control named \"" + a.text + "\" on screen");
          break;
        }
        // Queued before the press, so the pointer is already there when the button goes down.
        input.MouseMoved(*at, *at - mouse_);
        mouse_ = *at;
        input.KeyEvent(KeyCode::Mouse0, true);
        break;
      }
    }
  }
  ++played_;
}

}  // namespace bw
