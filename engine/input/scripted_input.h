#pragma once
// Input written down in advance, frame by frame, for tests and the scripted play-through. Calls
// add to the frame being written; Wait moves the pen on. Each frame's events reach the game at
// the start of that frame, as if the player had made them just before it. Writing after frames
// have been played carries on from the next frame to play.
//
//   script.Press(KeyCode::Space).Wait().Hold(KeyCode::W, 30).Click("ButtonPlay");

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key_code.h"

namespace bw {

class Input;

class ScriptedInput {
 public:
  // Where a control named so is on screen (its centre), or nothing when there is none.
  using Locator = std::function<std::optional<Vec2>(std::string_view objectName)>;

  // Down this frame, up the next.
  ScriptedInput& Press(KeyCode key);
  // Down this frame, up `frames` frames later.
  ScriptedInput& Hold(KeyCode key, int frames);
  // The axis reads `value` (raw and smoothed) for `frames` frames from this one.
  ScriptedInput& Axis(std::string name, float value, int frames = 1);
  ScriptedInput& Type(std::string text);
  ScriptedInput& MoveMouse(Vec2 position);
  // The pointer goes to the named control and presses there this frame, releasing next frame.
  ScriptedInput& Click(std::string objectName);
  ScriptedInput& Wait(int frames = 1);

  void SetLocator(Locator locator) { locator_ = std::move(locator); }
  // True once every written frame has been played.
  bool finished() const { return played_ >= frames_.size(); }
  int framesPlayed() const { return static_cast<int>(played_); }

  // Feeds the next frame's events into `input`.
  void Step(Input& input);

 private:
  struct Action {
    enum class Kind { KeyDown, KeyUp, Axis, Text, Mouse, Click } kind;
    KeyCode key = KeyCode::None;
    std::string text = {};
    float value = 0;
    Vec2 position{0, 0};
  };
  void Add(size_t frame, Action action);
  // The frame being written, never one already played.
  size_t Pen();

  std::vector<std::vector<Action>> frames_;
  size_t cursor_ = 0;
  size_t played_ = 0;
  Locator locator_;
  Vec2 mouse_{0, 0};
};

}  // namespace bw
