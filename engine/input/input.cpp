/*
 * Collects events in a queue and settles them into one state per frame. The event calls only
 * append to queue_; nothing a getter returns changes until BeginFrame runs. BeginFrame clears what
 * belongs to the old frame, lets the script append its events, applies the queue in order and then
 * smooths the key axes. That order matters, because the smoothing reads the keys and overrides
 * just applied.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/input/scripted_input.h"

namespace bw {

namespace {

// The axes in the order of the override slots.
constexpr std::string_view kAxisNames[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};

// The slot indexes override_ and overridden_, and slots 0 and 1 index smoothed_ too. Names must
// match exactly; -1 must be caught before indexing.
int AxisSlot(std::string_view name) {
  for (int i = 0; i < 4; ++i) {
    if (kAxisNames[i] == name) return i;
  }
  return -1;
}

}  // namespace

Input::Input() = default;
Input::~Input() = default;

// A button outside 0 to 2 becomes None, which KeyEvent refuses to queue, so it reads as not
// pressed. The cast relies on Mouse0, Mouse1 and Mouse2 being consecutive.
KeyCode Input::MouseKey(int button) {
  if (button < 0 || button > 2) return KeyCode::None;
  return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

// The pointer leads into a static table, so it stays valid; null marks an unknown name, which the
// callers read as not pressed.
const KeyCode* Input::ButtonKey(std::string_view name) {
  static constexpr std::pair<std::string_view, KeyCode> kButtons[] = {
      {"Cancel", KeyCode::Escape},
      {"Submit", KeyCode::Return},
      {"Jump", KeyCode::Space},
      {"Fire1", KeyCode::Mouse0},
  };
  for (const auto& [n, key] : kButtons) {
    if (n == name) return &key;
  }
  return nullptr;
}

bool Input::GetButton(std::string_view name) const {
  const KeyCode* key = ButtonKey(name);
  return key && GetKey(*key);
}
bool Input::GetButtonDown(std::string_view name) const {
  const KeyCode* key = ButtonKey(name);
  return key && GetKeyDown(*key);
}
bool Input::GetButtonUp(std::string_view name) const {
  const KeyCode* key = ButtonKey(name);
  return key && GetKeyUp(*key);
}

float Input::GetAxisRaw(std::string_view name) const {
  const int slot = AxisSlot(name);
  if (slot < 0) return 0;
  if (overridden_[static_cast<size_t>(slot)]) return override_[static_cast<size_t>(slot)];
  switch (slot) {
    case 0:
      // Opposite keys cancel: D with A gives 1 - 1 = 0, while D with RightArrow still gives 1.
      return (GetKey(KeyCode::D) || GetKey(KeyCode::RightArrow) ? 1.0f : 0.0f) -
             (GetKey(KeyCode::A) || GetKey(KeyCode::LeftArrow) ? 1.0f : 0.0f);
    case 1:
      return (GetKey(KeyCode::W) || GetKey(KeyCode::UpArrow) ? 1.0f : 0.0f) -
             (GetKey(KeyCode::S) || GetKey(KeyCode::DownArrow) ? 1.0f : 0.0f);
    // Screen y grows downwards; moving the mouse up reads positive.
    case 2:
      // The sensitivity is a factor: 20 pixels at 0.1 read as 2, so mouse axes are not limited to
      // -1 to 1.
      return mouseDelta_.x * mouseSensitivity;
    default:
      return -mouseDelta_.y * mouseSensitivity;
  }
}

float Input::GetAxis(std::string_view name) const {
  const int slot = AxisSlot(name);
  if (slot < 0) return 0;
  // smoothed_ has just two entries, so this test also keeps the mouse slots from indexing past its
  // end.
  if (slot >= 2 || overridden_[static_cast<size_t>(slot)]) return GetAxisRaw(name);
  return smoothed_[static_cast<size_t>(slot)];
}

const Touch& Input::GetTouch(int index) const {
  static const Touch kNone{-1, {0, 0}, {0, 0}, TouchPhase::Ended};
  if (index < 0 || index >= touchCount()) return kNone;
  return touches_[static_cast<size_t>(index)];
}

void Input::KeyEvent(KeyCode key, bool down) {
  // Count equals the size of the key bitsets, so letting it through would index one past their
  // end.
  if (key == KeyCode::None || key == KeyCode::Count) return;
  Event e{Event::Kind::Key};
  e.key = key;
  e.down = down;
  queue_.push_back(std::move(e));
}

void Input::MouseMoved(Vec2 position, Vec2 delta) {
  Event e{Event::Kind::Move};
  e.position = position;
  e.delta = delta;
  queue_.push_back(std::move(e));
}

void Input::TextTyped(std::string_view utf8) {
  Event e{Event::Kind::Text};
  e.text = std::string(utf8);
  queue_.push_back(std::move(e));
}

void Input::TouchEvent(const Touch& touch) {
  Event e{Event::Kind::Touch};
  e.touch = touch;
  queue_.push_back(std::move(e));
}

void Input::ReleaseAll() {
  // Judged when the events are applied, so that presses queued before this one count too.
  queue_.push_back(Event{Event::Kind::ReleaseAll});
}

void Input::SetAxisOverride(std::string_view name, float value) {
  const int slot = AxisSlot(name);
  if (slot < 0) return;
  Event e{Event::Kind::Axis};
  // Slot 0 has the same value as KeyCode::None, which is harmless because this event bypasses
  // KeyEvent and Apply casts the field back.
  e.key = static_cast<KeyCode>(slot);  // the slot rides in the key field
  e.value = value;
  queue_.push_back(std::move(e));
}

void Input::Apply(const Event& e) {
  switch (e.kind) {
    case Event::Kind::Key: {
      // Comparing with held_ filters repeats: a second press of a held key does not set down_
      // again, and releasing a key that is not held sets nothing.
      const size_t i = Index(e.key);
      // A press and release between two frames still shows as both.
      if (e.down && !held_[i]) down_[i] = true;
      if (!e.down && held_[i]) up_[i] = true;
      held_[i] = e.down;
      break;
    }
    case Event::Kind::Move:
      mousePosition_ = e.position;
      // Deltas add up while the position keeps the last value: moves of 3 and 4 pixels read as 7.
      mouseDelta_ += e.delta;
      break;
    case Event::Kind::Text:
      text_ += e.text;
      break;
    case Event::Kind::Touch: {
      auto it = std::find_if(touches_.begin(), touches_.end(),
                             [&](const Touch& t) { return t.fingerId == e.touch.fingerId; });
      if (it == touches_.end()) {
        touches_.push_back(e.touch);
      } else {
        // Summed before the assignment below overwrites the stored touch. Only Moved is masked by
        // Began, so a finger that lands and lifts within one frame reads as Ended.
        const Vec2 delta = it->deltaPosition + e.touch.deltaPosition;
        // A finger that began this frame reads as beginning until the next one.
        const TouchPhase phase =
            it->phase == TouchPhase::Began && e.touch.phase == TouchPhase::Moved ? TouchPhase::Began
                                                                                 : e.touch.phase;
        *it = e.touch;
        it->deltaPosition = delta;
        it->phase = phase;
      }
      break;
    }
    case Event::Kind::ReleaseAll:
      // The held bits must be copied to up_ before the reset, or GetKeyUp would miss these
      // releases. Touches vanish at once, without an Ended phase.
      up_ |= held_;
      held_.reset();
      touches_.clear();
      break;
    case Event::Kind::Axis: {
      const size_t slot = static_cast<size_t>(e.key);
      override_[slot] = e.value;
      overridden_[slot] = true;
      break;
    }
  }
}

void Input::BeginFrame(float deltaSeconds) {
  down_.reset();
  up_.reset();
  mouseDelta_ = {0, 0};
  text_.clear();
  overridden_.fill(false);
  // Lifted fingers leave; the others stand still until they report otherwise.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
  // Runs before the loop, so the script's events count this frame, after those already queued, and
  // queue_ does not grow while being iterated.
  if (script_) script_->Step(*this);
  for (const Event& e : queue_) Apply(e);
  queue_.clear();

  // The key axes glide towards their raw value and snap through zero when reversed.
  for (size_t slot = 0; slot < 2; ++slot) {
    const float raw = GetAxisRaw(kAxisNames[slot]);
    float& s = smoothed_[slot];
    // With s at 0.6 and raw at -1, s restarts from 0 instead of first gliding down from 0.6.
    if (raw != 0 && s != 0 && (raw > 0) != (s > 0)) s = 0;
    // At the default 3 per second, a 0.1 second frame moves the axis by up to 0.3. Overridden
    // values pass through here too, so smoothing carries on from them afterwards.
    const float rate = raw != 0 ? sensitivity : gravity;
    s = MoveTowards(s, raw, rate * deltaSeconds);
  }
}

void Input::OnFrameBegin(Scene& scene) { BeginFrame(scene.time().unscaledDeltaTime()); }

}  // namespace bw
