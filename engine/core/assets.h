#pragma once
// Named assets (block catalogues, materials, textures, ...) that scene content and saved files
// refer to by name. One registry lives as long as the engine; each asset is kept under its type
// and its name, so a material and a catalogue may share a name without meeting.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"

namespace bw {

class AssetRegistry : public EngineService {
 public:
  // The engine's registry, made on first use.
  static AssetRegistry& Of(Engine& engine);

  // Keeps `asset` under `name`, replacing an asset of the same type and name.
  template <class T>
  void Add(std::string name, std::shared_ptr<T> asset);
  // The asset of this type and name, or null.
  template <class T>
  std::shared_ptr<T> Find(std::string_view name) const;
  // Names of the assets of one type, in the order they were first added.
  template <class T>
  std::vector<std::string> Names() const;
  template <class T>
  bool Remove(std::string_view name);

 private:
  struct Entry {
    std::type_index type;
    std::string name;
    std::shared_ptr<void> asset;
  };
  Entry* Lookup(std::type_index type, std::string_view name);
  const Entry* Lookup(std::type_index type, std::string_view name) const;

  std::vector<Entry> entries_;
};

template <class T>
void AssetRegistry::Add(std::string name, std::shared_ptr<T> asset) {
  if (Entry* existing = Lookup(typeid(T), name)) {
    existing->asset = std::move(asset);
    return;
  }
  entries_.push_back({typeid(T), std::move(name), std::move(asset)});
}

template <class T>
std::shared_ptr<T> AssetRegistry::Find(std::string_view name) const {
  const Entry* e = Lookup(typeid(T), name);
  return e ? std::static_pointer_cast<T>(e->asset) : nullptr;
}

template <class T>
std::vector<std::string> AssetRegistry::Names() const {
  std::vector<std::string> names;
  for (const Entry& e : entries_) {
    if (e.type == typeid(T)) names.push_back(e.name);
  }
  return names;
}

template <class T>
bool AssetRegistry::Remove(std::string_view name) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->type == typeid(T) && it->name == name) {
      entries_.erase(it);
      return true;
    }
  }
  return false;
}

}  // namespace bw
