#pragma once
// The retained interface: components on scene objects under a Canvas, laid out by their UiRect
// and drawn over the 3D picture each frame. Controls are found by their objects' names; showing
// and hiding a control is activating and deactivating its object.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/components/rendering.h"
#include "engine/core/math.h"

namespace bw {

// A rectangle on screen in pixels, y growing downwards.
struct ScreenRect {
  Vec2 min{0, 0}, max{0, 0};
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
};

// The root of an interface tree. Its children are laid out in reference pixels, scaled so that
// the reference resolution fills the window: big enough to hit with a thumb on a small screen.
class Canvas : public Component {
 public:
  Vec2 referenceResolution{1280, 720};
  // 0 scales with the window's width, 1 with its height, in between a blend of both.
  float matchWidthOrHeight = 0.5f;
  // Canvases draw in this order, higher on top.
  int sortingOrder = 0;
  float ScaleFor(Vec2 screen) const;
};

// Where an element sits inside its parent's rectangle: anchors as fractions of the parent (0, 0
// top left, 1, 1 bottom right) and offsets from them in reference pixels.
class UiRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 offsetMin{-80, -20};
  Vec2 offsetMax{80, 20};

  // Centred on an anchor point with a fixed size in reference pixels.
  void Place(Vec2 anchor, Vec2 position, Vec2 size);
  // Stretched over the whole parent with a margin.
  void Fill(float margin = 0);
};

// A picture or a plain coloured rectangle.
class Image : public Component {
 public:
  Color color = Color::White();
  std::shared_ptr<Texture> sprite;
  // Takes the pointer: controls under it do not see the press.
  bool raycastTarget = true;
};

// Rows top to bottom, each left to right.
// clang-format off
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
// clang-format on

class Text : public Component {
 public:
  std::string text;
  float fontSize = 24;  // reference pixels
  Color color = Color::Black();
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

class Button : public Component {
 public:
  bool interactable = true;
  std::function<void()> onClick;
  // Tints of the object's Image while the pointer is over it or presses it.
  Color highlightedTint{0.92f, 0.92f, 0.92f, 1};
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  // What a completed press does; also for code and scripts.
  void Click();
};

enum class ContentType { Standard, Password };

// A box the player types into. Its child "Text" shows what was typed (stars for a password);
// a child "Placeholder" shows while it is empty.
class InputField : public Component {
 public:
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // 0: no limit
  bool interactable = true;
  std::function<void(const std::string&)> onValueChanged;
  std::function<void(const std::string&)> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  bool isFocused() const { return focused_; }
  void Start() override { ShowText(); }

  // The interface's side: focus and typing.
  void Focus() { focused_ = true; }
  void EndEdit();
  void Type(std::string_view typed);
  void Backspace();

 private:
  void ShowText();
  std::string text_;
  bool focused_ = false;
};

// An on/off switch; its child "Checkmark" shows while it is on.
class Toggle : public Component {
 public:
  bool interactable = true;
  std::function<void(bool)> onValueChanged;
  bool isOn() const { return isOn_; }
  // Tells the listener only when the value changes.
  void SetIsOn(bool on);
  void Start() override { ShowCheckmark(); }

 private:
  void ShowCheckmark();
  bool isOn_ = false;
};

// A window that opens over the others: opening shows its object, closing hides it.
class Popup : public Component {
 public:
  void Open();
  void Close();
  bool isOpen() const;
};

}  // namespace bw
