/*
 * Holds the shared item definitions by ID in a service created on first request, and works out the
 * default folder of shipped inventories from the running executable's location.
 */
#include "frameworks/inventory/item_catalogue.h"

#include <system_error>

namespace bw {

namespace {
std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  // On Linux this link names the running executable. If it cannot be read, the empty result makes
  // the default folder relative to the working directory.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path{} : exe.parent_path();
}
}  // namespace

ItemCatalogue::ItemCatalogue() : shippedInventoryFolder(ExecutableFolder() / "assets" / "inventories") {}

ItemCatalogue& ItemCatalogue::Of(Engine& engine) {
  if (auto* existing = engine.FindService<ItemCatalogue>()) return *existing;
  return engine.SetService(std::make_unique<ItemCatalogue>());
}

std::shared_ptr<const ItemDefinition> ItemCatalogue::Register(ItemDefinition definition) {
  auto shared = std::make_shared<const ItemDefinition>(std::move(definition));
  items_[shared->itemID] = shared;
  return shared;
}

std::shared_ptr<const ItemDefinition> ItemCatalogue::Find(std::string_view itemID) const {
  auto it = items_.find(itemID);
  return it == items_.end() ? nullptr : it->second;
}

}  // namespace bw
