#pragma once
// What the player does with keys, mouse and touch screen, settled once at the start of each frame
// so that every component sees the same state all frame long. The platform (or a script) feeds
// events in between frames; components read axes, buttons and keys.
//
// Positions are pixels from the window's top-left corner.

#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/input/key_code.h"

namespace bw {

enum class CursorLockMode { None, Locked, Confined };
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0, 0};
  Vec2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Began;
};

class ScriptedInput;

class Input : public EngineService, public FrameListener {
 public:
  Input();
  ~Input() override;

  // Keys: held now, went down this frame, went up this frame.
  bool GetKey(KeyCode key) const { return held_[Index(key)]; }
  bool GetKeyDown(KeyCode key) const { return down_[Index(key)]; }
  bool GetKeyUp(KeyCode key) const { return up_[Index(key)]; }
  bool GetMouseButton(int button) const { return GetKey(MouseKey(button)); }
  bool GetMouseButtonDown(int button) const { return GetKeyDown(MouseKey(button)); }
  bool GetMouseButtonUp(int button) const { return GetKeyUp(MouseKey(button)); }

  // "Horizontal", "Vertical" (keys, smoothed), "Mouse X", "Mouse Y" (motion); 0 for unknown names.
  float GetAxis(std::string_view name) const;
  // Without smoothing: -1, 0 or 1 for the key axes.
  float GetAxisRaw(std::string_view name) const;
  // Named buttons: "Cancel" (Escape), "Submit" (Return), "Jump" (Space), "Fire1" (left mouse).
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;

  Vec2 mousePosition() const { return mousePosition_; }
  Vec2 mouseDelta() const { return mouseDelta_; }
  // Text typed this frame, in order.
  const std::string& inputString() const { return text_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // A finger that is not there reads as a default touch that has ended.
  const Touch& GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }

  // The cursor as the game wants it; the platform applies it.
  CursorLockMode lockState = CursorLockMode::None;
  bool cursorVisible = true;

  // Event side, between frames. Events count for the next frame.
  void KeyEvent(KeyCode key, bool down);
  void MouseMoved(Vec2 position, Vec2 delta);
  void TextTyped(std::string_view utf8);
  void TouchEvent(const Touch& touch);
  // Every held key and button comes up, as when the window loses the keyboard: keys released
  // elsewhere would otherwise stay held.
  void ReleaseAll();
  // Overrides an axis (raw and smoothed) for the next frame.
  void SetAxisOverride(std::string_view name, float value);

  // A script that feeds events frame by frame; null to stop. Not owned.
  void SetScript(ScriptedInput* script) { script_ = script; }
  ScriptedInput* script() const { return script_; }

  // Settles the next frame's state: applies the queued events and the script's step.
  void BeginFrame(float deltaSeconds);
  void OnFrameBegin(Scene& scene) override;

  // Smoothing of the key axes, in units per second.
  float sensitivity = 3.0f;
  float gravity = 3.0f;
  // Pixels of mouse motion to one unit of "Mouse X" / "Mouse Y".
  float mouseSensitivity = 0.1f;

 private:
  struct Event {
    enum class Kind { Key, Move, Text, Touch, Axis, ReleaseAll } kind;
    explicit Event(Kind k) : kind(k) {}
    KeyCode key = KeyCode::None;
    bool down = false;
    Vec2 position{0, 0}, delta{0, 0};
    std::string text;
    Touch touch;
    float value = 0;
  };
  static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
  static KeyCode MouseKey(int button);
  static const KeyCode* ButtonKey(std::string_view name);
  void Apply(const Event& e);

  std::bitset<kKeyCount> held_, down_, up_;
  Vec2 mousePosition_{0, 0}, mouseDelta_{0, 0}, pendingDelta_{0, 0};
  std::string text_;
  std::vector<Touch> touches_;
  std::vector<Event> queue_;
  std::array<float, 2> smoothed_{0, 0};
  std::array<float, 4> override_{0, 0, 0, 0};
  std::array<bool, 4> overridden_{};
  ScriptedInput* script_ = nullptr;
};

}  // namespace bw
