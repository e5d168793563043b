#pragma once
// The immediate-mode interface, for components' OnGUI: controls at pixel rectangles (x, y,
// width, height from the top-left corner), drawn this frame only. Outside OnGUI they draw
// nothing and report nothing.

#include <string>
#include <string_view>

namespace bw {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
};

namespace Gui {

// True in the frame the pointer is released over the button after pressing on it.
bool Button(const Rect& rect, std::string_view label);
void Label(const Rect& rect, std::string_view text);
// The text as edited this frame: a press on the field gives it the keyboard.
std::string TextField(const Rect& rect, const std::string& text);

}  // namespace Gui
}  // namespace bw
