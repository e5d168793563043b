#pragma once
// The keys and mouse buttons the game can ask about, independent of any window library.

#include <cstdint>
#include <string_view>

namespace bw {

// One line per family of keys reads better than one per key.
// clang-format off
enum class KeyCode : uint8_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Space, Return, Escape, Backspace, Tab, Delete,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Mouse0, Mouse1, Mouse2,  // left, right, middle
  Count
};
// clang-format on

inline constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

inline KeyCode AlphaKey(int digit) {
  return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + digit);
}
inline KeyCode LetterKey(char lower) {
  return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (lower - 'a'));
}

}  // namespace bw
