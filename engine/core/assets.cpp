#include "engine/core/assets.h"

namespace bw {

AssetRegistry& AssetRegistry::Of(Engine& engine) {
  if (AssetRegistry* existing = engine.FindService<AssetRegistry>()) return *existing;
  return engine.SetService(std::make_unique<AssetRegistry>());
}

// A scene holds a few dozen named assets at most, so a walk beats a map here.
AssetRegistry::Entry* AssetRegistry::Lookup(std::type_index type, std::string_view name) {
  for (Entry& e : entries_) {
    if (e.type == type && e.name == name) return &e;
  }
  return nullptr;
}

const AssetRegistry::Entry* AssetRegistry::Lookup(std::type_index type,
                                                  std::string_view name) const {
  return const_cast<AssetRegistry*>(this)->Lookup(type, name);
}

}  // namespace bw
