#pragma once
// Smooth noise for terrain, caves and anything else that should vary gently over the world.
// Inline: world generation asks for it many times per column, and the calls of one column are
// independent, which the compiler can overlap only when it sees them.

#include <array>
#include <cmath>
#include <cstdint>

namespace bw::Noise {

namespace detail {


// A fixed shuffle of 0..255, repeated once so that lookups of a lookup never need masking.
// Generated at compile time from a constant seed: the noise must never change between versions, or
// saved worlds would grow seams where old and new terrain meet.
constexpr std::array<std::uint8_t, 512> MakePermutation() {
  std::array<std::uint8_t, 512> p{};
  for (int i = 0; i < 256; ++i) p[i] = static_cast<std::uint8_t>(i);
  std::uint64_t state = 0xb10c3d5eed2024ull;
  for (int i = 255; i > 0; --i) {
    state += 0x9e3779b97f4a7c15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    const int j = static_cast<int>(z % static_cast<std::uint64_t>(i + 1));
    const std::uint8_t t = p[i];
    p[i] = p[j];
    p[j] = t;
  }
  for (int i = 0; i < 256; ++i) p[256 + i] = p[i];
  return p;
}

inline constexpr std::array<std::uint8_t, 512> kPermutation = MakePermutation();

// Eight directions: the four diagonals and the four axes.
inline constexpr float kGradientX[8] = {1, -1, 1, -1, 1, -1, 0, 0};
inline constexpr float kGradientY[8] = {1, 1, -1, -1, 0, 0, 1, -1};

// Beyond this the int conversion in FastFloor could overflow. Every float this large is a whole
// number, so wrapping by the pattern's period of 256 changes nothing.
inline constexpr float kWrapLimit = 1073741824.0f;  // 2^30

// std::floor is a library call in debug builds and a slow path on older x86; truncation plus a
// correction for negatives is exact for every float within kWrapLimit.
inline int FastFloor(float v) {
  const int i = static_cast<int>(v);
  return i - (v < static_cast<float>(i));
}

// 6t^5 - 15t^4 + 10t^3: flat first and second derivatives at the lattice, so no creases.
inline float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

inline float Gradient(int hash, float x, float y) {
  const int g = hash & 7;
  return kGradientX[g] * x + kGradientY[g] * y;
}

inline float LerpUnclamped(float a, float b, float t) { return a + t * (b - a); }

}  // namespace detail

// Classic 2D gradient noise on a unit lattice, mapped to [0, 1]. The same point always gives the
// same value, on every run. Values change smoothly with the coordinates, come out as 0.5 at
// whole-number points, and lie mostly between 0.1 and 0.9. The pattern repeats every 256 units
// along each axis; scale coordinates down (x / 64) for broad hills. NaN and infinities give 0.5.
inline float Perlin(float x, float y) {
  if (!(std::abs(x) < detail::kWrapLimit && std::abs(y) < detail::kWrapLimit)) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    x = std::fmod(x, 256.0f);
    y = std::fmod(y, 256.0f);
  }
  const int xi = detail::FastFloor(x);
  const int yi = detail::FastFloor(y);
  const float fx = x - static_cast<float>(xi);
  const float fy = y - static_cast<float>(yi);
  const int cx = xi & 255;
  const int cy = yi & 255;

  const int rowA = detail::kPermutation[cx];
  const int rowB = detail::kPermutation[cx + 1];
  const float n00 = detail::Gradient(detail::kPermutation[rowA + cy], fx, fy);
  const float n01 = detail::Gradient(detail::kPermutation[rowA + cy + 1], fx, fy - 1.0f);
  const float n10 = detail::Gradient(detail::kPermutation[rowB + cy], fx - 1.0f, fy);
  const float n11 = detail::Gradient(detail::kPermutation[rowB + cy + 1], fx - 1.0f, fy - 1.0f);

  const float u = detail::Fade(fx);
  const float v = detail::Fade(fy);
  const float n = detail::LerpUnclamped(detail::LerpUnclamped(n00, n10, u), detail::LerpUnclamped(n01, n11, u), v);
  // With these gradients n stays within [-1, 1]; the clamp only guards against rounding.
  const float mapped = 0.5f + 0.5f * n;
  return mapped < 0.0f ? 0.0f : (mapped > 1.0f ? 1.0f : mapped);
}

}  // namespace bw::Noise
