#pragma once
// The 32 object layers and their names. The names are the project's own and fixed at build time;
// physics queries filter by masks built from them.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace bw {

inline constexpr int kLayerCount = 32;

inline constexpr std::array<std::string_view, kLayerCount> kLayerNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
    "Walls",   "",              "",               "",   "",  "", "", "",
    "",        "",              "",               "",   "",  "", "", "",
    "",        "",              "",               "",   "",  "", "", ""};

// -1 for a name no layer has.
constexpr int NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i) {
    if (kLayerNames[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

constexpr std::string_view LayerToName(int layer) {
  return layer >= 0 && layer < kLayerCount ? kLayerNames[static_cast<size_t>(layer)] : "";
}

// The mask of the named layers; unknown names add nothing.
constexpr uint32_t GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view n : names) {
    const int layer = NameToLayer(n);
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);  // all but "Ignore Raycast"

}  // namespace bw
