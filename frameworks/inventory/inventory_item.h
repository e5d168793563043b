#pragma once
// One slot's stack: an item and how many of it. A slot without a definition is empty.

#include <memory>
#include <string>

#include "frameworks/inventory/item_catalogue.h"

namespace bw {

struct InventoryItem {
  std::shared_ptr<const ItemDefinition> definition;
  int quantity = 0;

  bool IsEmpty() const { return !definition || quantity <= 0; }
  const std::string& ItemID() const { return definition->itemID; }
  const std::string& ItemName() const { return definition->itemName; }
  int MaximumStack() const { return definition->maximumStack; }
};

}  // namespace bw
