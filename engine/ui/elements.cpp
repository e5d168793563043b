/*
 * Behaviour behind the retained controls: scaling, anchoring, and value changes that update child
 * objects and then call listeners. Typing and backspacing each build a new string and hand it to
 * SetText, which keeps the limit, the refresh of the display and the change callback in one place.
 * Visible parts are looked up by child name, and a control without them still works.
 */
#include "engine/ui/elements.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace bw {

namespace {

GameObject* Child(const Component& c, std::string_view name) {
  Transform* t = c.transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}

// UTF-8: drop the last whole character, not just its last byte.
void PopCharacter(std::string& s) {
  while (!s.empty()) {
    const unsigned char last = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((last & 0xC0) != 0x80) break;
  }
}

size_t CharacterCount(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

// The blend is made between logarithms, so doubling one side and halving the other cancel out. At
// 2560 by 720 against 1280 by 720, w is 1 and h is 0; a match of 0.5 gives 2 to the power 0.5,
// about 1.41.
float Canvas::ScaleFor(Vec2 screen) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const float w = std::log2(screen.x / referenceResolution.x);
  const float h = std::log2(screen.y / referenceResolution.y);
  return std::exp2(w + (h - w) * Clamp01(matchWidthOrHeight));
}

void UiRect::Place(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = anchor;
  offsetMin = position - size * 0.5f;
  offsetMax = position + size * 0.5f;
}

void UiRect::Fill(float margin) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  offsetMin = {margin, margin};
  offsetMax = {-margin, -margin};
}

void Button::Click() {
  if (interactable && onClick) onClick();
}

// The limit is applied before the comparison, so typing into a full box changes nothing and calls
// no listener. text_ and the label are already up to date when onValueChanged runs.
void InputField::SetText(std::string text) {
  if (characterLimit > 0) {
    while (CharacterCount(text) > static_cast<size_t>(characterLimit)) PopCharacter(text);
  }
  if (text == text_) return;
  text_ = std::move(text);
  ShowText();
  if (onValueChanged) onValueChanged(text_);
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before the callback, so a nested EndEdit returns at once.
  focused_ = false;
  if (onEndEdit) onEndEdit(text_);
}

void InputField::Type(std::string_view typed) {
  if (!interactable || typed.empty()) return;
  std::string next = text_;
  for (char c : typed) {
    // Line breaks and tabs end nothing in a one-line box; they are dropped.
    if (c == '\n' || c == '\r' || c == '\t') continue;
    next.push_back(c);
  }
  SetText(std::move(next));
}

void InputField::Backspace() {
  if (!interactable || text_.empty()) return;
  std::string next = text_;
  PopCharacter(next);
  SetText(std::move(next));
}

void InputField::ShowText() {
  if (GameObject* child = Child(*this, "Text")) {
    if (Text* label = child->GetComponent<Text>()) {
      label->text =
          contentType == ContentType::Password ? std::string(CharacterCount(text_), '*') : text_;
    }
  }
  if (GameObject* placeholder = Child(*this, "Placeholder")) placeholder->SetActive(text_.empty());
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowCheckmark();
  if (onValueChanged) onValueChanged(isOn_);
}

void Toggle::ShowCheckmark() {
  if (GameObject* mark = Child(*this, "Checkmark")) mark->SetActive(isOn_);
}

void Popup::Open() { gameObject().SetActive(true); }
void Popup::Close() { gameObject().SetActive(false); }
// Also false while a parent object is inactive, even if the popup itself was opened.
bool Popup::isOpen() const { return gameObject().activeInHierarchy(); }

}  // namespace bw
