#pragma once

namespace bw {

// `value` moved from [iMin, iMax] to [oMin, oMax], the input fraction clamped to [0, 1]
// (and 0 when the input range is empty).
inline float Remap(float value, float iMin, float iMax, float oMin, float oMax) {
  float t = iMin == iMax ? 0.0f : (value - iMin) / (iMax - iMin);
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  return oMin + (oMax - oMin) * t;
}

}  // namespace bw
