#pragma once
// Filling rectangles and placing text on a draw list, shared by the retained elements and the
// immediate-mode calls.

#include <string_view>

#include "engine/ui/elements.h"

struct ImDrawList;
struct ImFont;

namespace bw {

// `texture` may be null: a plain rectangle in `color`.
void DrawPicture(ImDrawList& list, const ScreenRect& rect, Color color, void* texture,
                 bool textured);
// A frame round a rectangle, `thickness` pixels wide, inside it.
void DrawOutline(ImDrawList& list, const ScreenRect& rect, Color color, float thickness);
void DrawText(ImDrawList& list, ImFont* font, const ScreenRect& rect, std::string_view text,
              float pixels, Color color, TextAnchor alignment);

}  // namespace bw
