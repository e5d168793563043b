#include "engine/core/random.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "engine/core/log.h"

namespace bw {

namespace {

// Value draws take 24 bits, a float's full precision in [0.5, 1], and allow 2^24 itself so that
// 1 can come up as well as 0.
constexpr std::uint32_t kValueSteps = 1u << 24;

std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

std::uint64_t FreshSeed() {
  try {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
  } catch (const std::exception& e) {
    // No entropy source (some sandboxes): the clock still gives a different seed per run.
    Log::Warning(std::string("No random device (") + e.what() + "); seeding from the clock");
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return Mix(static_cast<std::uint64_t>(now));
  }
}

}  // namespace

Random::Random() : Random(FreshSeed()) {}

Random::Random(std::uint64_t seed) : seed_(seed), engine_(seed) {}

int Random::Range(int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

float Random::Value() {
  const std::uint32_t step = std::uniform_int_distribution<std::uint32_t>(0, kValueSteps)(engine_);
  return static_cast<float>(step) / static_cast<float>(kValueSteps);
}

float Random::Range(float lo, float hi) {
  if (lo > hi) std::swap(lo, hi);
  const float t = Value();
  // This form gives lo at t = 0 and hi at t = 1 exactly, and does not overflow on huge ranges
  // the way lo + (hi - lo) * t does; rounding can still step just outside, hence the clamp.
  return std::clamp(lo * (1.0f - t) + hi * t, lo, hi);
}

Vec2 Random::InsideUnitCircle() {
  // Rejection keeps the spread even; taking a random radius and angle would crowd the centre.
  // Fewer than 1.3 tries on average.
  while (true) {
    const Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

bool Random::Chance(int numerator, int denominator) {
  if (denominator <= 0 || numerator <= 0) return false;
  if (numerator >= denominator) return true;
  return Range(0, denominator - 1) < numerator;
}

}  // namespace bw
