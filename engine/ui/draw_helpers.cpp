#include "engine/ui/draw_helpers.h"

#include <imgui.h>

namespace bw {

namespace {

ImU32 Pack(Color c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}); }

}  // namespace

void DrawPicture(ImDrawList& list, const ScreenRect& rect, Color color, void* texture,
                 bool textured) {
  if (color.a <= 0) return;
  if (textured && texture) {
    // Textures sit in GPU memory bottom row first (as the 3D pass wants them), so the picture's
    // top is at v = 1.
    list.AddImage(texture, {rect.min.x, rect.min.y}, {rect.max.x, rect.max.y}, {0, 1}, {1, 0},
                  Pack(color));
  } else {
    list.AddRectFilled({rect.min.x, rect.min.y}, {rect.max.x, rect.max.y}, Pack(color));
  }
}

void DrawOutline(ImDrawList& list, const ScreenRect& rect, Color color, float thickness) {
  const float h = thickness * 0.5f;
  list.AddRect({rect.min.x + h, rect.min.y + h}, {rect.max.x - h, rect.max.y - h}, Pack(color), 0,
               0, thickness);
}

void DrawText(ImDrawList& list, ImFont* font, const ScreenRect& rect, std::string_view text,
              float pixels, Color color, TextAnchor alignment) {
  if (text.empty() || !font || pixels <= 0) return;
  const char* begin = text.data();
  const char* end = begin + text.size();
  const float wrap = rect.size().x;
  const ImVec2 size = font->CalcTextSizeA(pixels, FLT_MAX, wrap, begin, end);
  // Free room times 0, one half or 1 along each axis, as the anchor's column and row say.
  const int anchor = static_cast<int>(alignment);
  const Vec2 share(static_cast<float>(anchor % 3) * 0.5f, static_cast<float>(anchor / 3) * 0.5f);
  const Vec2 at = rect.min + (rect.size() - Vec2(size.x, size.y)) * share;
  list.PushClipRect({rect.min.x, rect.min.y}, {rect.max.x, rect.max.y}, true);
  list.AddText(font, pixels, {at.x, at.y}, Pack(color), begin, end, wrap);
  list.PopClipRect();
}

}  // namespace bw
