#pragma once
// The text of an inventory file: a small JSON document with a format tag and a version, so that a
// later game can read what an earlier one wrote.
//
//   {"format": "blockwild-inventory", "version": 1, "inventory": "SuitMainInventory",
//    "slots": [null, {"id": "BlockItemDirt", "name": "BlockItemDirt", "quantity": 12}, ...]}

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frameworks/inventory/inventory_item.h"

namespace bw {

inline constexpr int kInventoryFileVersion = 1;

std::string SerializeInventory(std::string_view inventoryName,
                               const std::vector<InventoryItem>& content);

// A saved slot as the file has it; an empty itemID is an empty slot.
struct SavedSlot {
  std::string itemID;
  int quantity = 0;
};

// The slots of a well-formed file, or nothing with `error` saying what is wrong with it.
std::optional<std::vector<SavedSlot>> ParseInventory(std::string_view text, std::string& error);

}  // namespace bw
