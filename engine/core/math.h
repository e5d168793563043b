#pragma once
// The engine's math vocabulary: GLM types under short names, a colour type and the few helpers
// that game code reaches for every frame.
//
// World axes: +y is up, +z is forward and +x is right, the convention every component is written
// against. Rotations are plain quaternions; only the renderer cares about handedness.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2Int = glm::ivec2;
using Vec3Int = glm::ivec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

namespace axis {
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
}  // namespace axis

// Rotation by Euler angles in degrees, applied about z, then x, then y.
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
// The inverse of Euler: angles in degrees, each in [0, 360).
Vec3 EulerAngles(const Quat& q);
// The rotation whose forward axis points along `forward` with `up` as close to up as it can be.
Quat LookRotation(Vec3 forward, Vec3 up = axis::kUp);
Quat AngleAxis(float degrees, Vec3 axisDirection);

// Inline: the terrain recipes call these several times for every column of the world.
inline float Clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }  // t clamped
inline float InverseLerp(float a, float b, float value) {
  return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}
int FloorToInt(float v);
float MoveTowards(float current, float target, float maxDelta);

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  // Component-wise interpolation, t clamped to [0, 1].
  static Color Lerp(const Color& a, const Color& b, float t);
  Vec4 ToVec4() const { return {r, g, b, a}; }
  friend bool operator==(const Color&, const Color&) = default;
  friend Color operator*(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
};

}  // namespace bw
