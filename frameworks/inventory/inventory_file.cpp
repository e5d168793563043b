/*
 * Converts slots to JSON text and back. Writing keeps one array entry per slot, with null for an
 * empty one, so a stack's position in the array is its slot index. Reading checks the document
 * from the outside in (object, format tag, version, slot list, then single slots) and gives up at
 * the first fault, so a caller gets either the complete list or an error text.
 */
#include "frameworks/inventory/inventory_file.h"

#include <nlohmann/json.hpp>

namespace bw {

namespace {
constexpr const char* kFormat = "blockwild-inventory";
// More slots than any inventory could have: a file claiming more is damaged, not big.
constexpr std::size_t kMaximumSlots = 4096;
}  // namespace

std::string SerializeInventory(std::string_view inventoryName,
                               const std::vector<InventoryItem>& content) {
  nlohmann::json slots = nlohmann::json::array();
  for (const InventoryItem& item : content) {
    if (item.IsEmpty()) {
      slots.push_back(nullptr);
    } else {
      // The name is written but ParseInventory does not read it; the id alone identifies the item.
      slots.push_back({{"id", item.ItemID()}, {"name", item.ItemName()}, {"quantity", item.quantity}});
    }
  }
  nlohmann::json doc = {{"format", kFormat},
                        {"version", kInventoryFileVersion},
                        {"inventory", std::string(inventoryName)},
                        {"slots", std::move(slots)}};
  return doc.dump(1) + "\n";
}

std::optional<std::vector<SavedSlot>> ParseInventory(std::string_view text, std::string& error) {
  // With exceptions off, malformed text yields a discarded value, which the next check turns into
  // an ordinary error.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  auto format = doc.find("format");
  if (format == doc.end() || *format != kFormat) {
    error = "not an inventory file";
    return std::nullopt;
  }
  auto version = doc.find("version");
  // The version must match exactly, so raising kInventoryFileVersion makes files written before
  // unreadable unless this check learns to accept them.
  if (version == doc.end() || !version->is_number_integer() || *version != kInventoryFileVersion) {
    error = "unknown version";
    return std::nullopt;
  }
  auto slots = doc.find("slots");
  if (slots == doc.end() || !slots->is_array() || slots->size() > kMaximumSlots) {
    error = "no slot list";
    return std::nullopt;
  }
  std::vector<SavedSlot> result;
  result.reserve(slots->size());
  for (const nlohmann::json& slot : *slots) {
    if (slot.is_null()) {
      result.push_back({});
      continue;
    }
    auto id = slot.is_object() ? slot.find("id") : slot.end();
    auto quantity = slot.is_object() ? slot.find("quantity") : slot.end();
    if (id == slot.end() || !id->is_string() || id->get_ref<const std::string&>().empty() ||
        quantity == slot.end() || !quantity->is_number_integer() || *quantity < 1) {
      // Earlier entries each added one result, so the result's size is the index of the entry
      // being read.
      error = "slot " + std::to_string(result.size()) + " is damaged";
      return std::nullopt;
    }
    const long long count = quantity->get<long long>();
    // The cap applies before narrowing to int, so a count of 5000000000 becomes 1000000 rather
    // than overflowing. The item's own stack limit is applied later, when the inventory loads.
    result.push_back({id->get<std::string>(), count > 1'000'000 ? 1'000'000 : static_cast<int>(count)});
  }
  return result;
}

}  // namespace bw
