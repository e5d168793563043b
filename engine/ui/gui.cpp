/*
 * Immediate-mode controls that draw on the overlay of the current Interface and answer from its
 * pointer and input within the same call. No control state is stored here: the caller keeps the
 * edited text, and the focused field is remembered in Interface::focusedField.
 */
#include "engine/ui/gui.h"

#include "engine/input/input.h"
#include "engine/ui/draw_helpers.h"
#include "engine/ui/interface.h"

namespace bw::Gui {

namespace {

constexpr float kTextPixels = 16;
const Color kFace{0.26f, 0.30f, 0.38f, 0.92f};
const Color kFaceHot{0.36f, 0.42f, 0.52f, 0.95f};
const Color kField{0.10f, 0.11f, 0.13f, 0.92f};
const Color kFocus{0.18f, 0.22f, 0.30f, 0.95f};

ScreenRect ToScreen(const Rect& r) { return {{r.x, r.y}, {r.x + r.width, r.y + r.height}}; }

bool SameRect(const ScreenRect& a, const ScreenRect& b) { return a.min == b.min && a.max == b.max; }

}  // namespace

bool Button(const Rect& rect, std::string_view label) {
  Interface* ui = Interface::current();
  if (!ui) return false;
  const ScreenRect r = ToScreen(rect);
  const Interface::Pointer& p = ui->pointer();
  const bool over = r.Contains(p.position);
  DrawPicture(ui->overlay(), r, over && p.held ? kFaceHot : kFace, nullptr, false);
  DrawText(ui->overlay(), ui->font(), r, label, kTextPixels, Color::White(),
           TextAnchor::MiddleCenter);
  // pressedAt is kept from the frame of the press, so a drag that began elsewhere and ends on the
  // button is no click.
  return p.up && over && r.Contains(p.pressedAt);
}

void Label(const Rect& rect, std::string_view text) {
  Interface* ui = Interface::current();
  if (!ui) return;
  DrawText(ui->overlay(), ui->font(), ToScreen(rect), text, kTextPixels, Color::White(),
           TextAnchor::UpperLeft);
}

std::string TextField(const Rect& rect, const std::string& text) {
  Interface* ui = Interface::current();
  if (!ui) return text;
  const ScreenRect r = ToScreen(rect);
  const Interface::Pointer& p = ui->pointer();
  if (p.down && r.Contains(p.position)) ui->focusedField = r;
  // The rectangle is the field's identity: the caller must pass exactly the same one each frame
  // for focus to last. Interface::HandlePointer clears focusedField on a new press, so a press
  // outside leaves the field unfocused.
  const bool focused = ui->focusedField && SameRect(*ui->focusedField, r);
  std::string edited = text;
  if (focused && ui->input()) {
    edited += ui->input()->inputString();
    if (ui->input()->GetKeyDown(KeyCode::Backspace) && !edited.empty()) {
      // Whole UTF-8 characters go.
      while (!edited.empty() && (static_cast<unsigned char>(edited.back()) & 0xC0) == 0x80) {
        edited.pop_back();
      }
      // The loop took the continuation bytes and this takes the lead byte. For a character stored
      // as C3 A9, the loop removes A9 and this line C3.
      if (!edited.empty()) edited.pop_back();
    }
  }
  DrawPicture(ui->overlay(), r, focused ? kFocus : kField, nullptr, false);
  if (focused) DrawOutline(ui->overlay(), r, {0.25f, 0.55f, 0.95f, 1}, 2);
  const ScreenRect inner{r.min + Vec2(4, 0), r.max - Vec2(4, 0)};
  DrawText(ui->overlay(), ui->font(), inner, edited, kTextPixels, Color::White(),
           TextAnchor::MiddleLeft);
  return edited;
}

}  // namespace bw::Gui
