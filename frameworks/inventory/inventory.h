#pragma once
// An inventory: a fixed number of item slots under a name that pickups, characters and the
// inventory's file go by. Index 0 is the first slot (the first hotbar slot for the hotbar).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "frameworks/inventory/inventory_item.h"

namespace bw {

class Inventory : public Component {
 public:
  // The name pickups and characters look the inventory up by, and the name of its file. Empty
  // means the name of its scene object.
  std::string inventoryName;
  int numberOfSlots = 10;
  // The player whose character equips this inventory's items.
  std::string playerID = "Player1";
  // Saves itself when the scene's "Save" game event is raised.
  bool persistent = true;

  void OnEnable() override;
  void OnDisable() override;

  const std::string& InventoryName() const;
  const std::vector<InventoryItem>& Content() const { return Slots(); }
  // The stack in `index`, or null when the slot is empty or out of range.
  const InventoryItem* ItemAt(int index) const;
  // Bumped by every change, so that displays redraw only when needed.
  unsigned version() const { return version_; }

  // Stacks onto existing stacks of the item first, then fills empty slots; returns how many
  // were added (less than asked when the inventory runs out of room).
  int AddItem(const std::shared_ptr<const ItemDefinition>& item, int quantity);
  // How many of `item` still fit.
  int RoomFor(const ItemDefinition& item) const;
  // One fewer of the first stack with this item ID; a stack at 0 leaves its slot.
  bool UseItem(std::string_view itemID);
  bool DestroyItem(int index);
  // Into an empty slot; onto a stack of the same item as far as it fits; otherwise a swap.
  bool MoveItem(int fromIndex, int toIndex);
  // The character of `playerID` holds the weapon or model of the item in `index`.
  bool EquipItem(int index);
  int GetQuantity(std::string_view itemID) const;
  int NumberOfFreeSlots() const;
  bool IsFull() const { return NumberOfFreeSlots() == 0; }

  // Content to and from "<inventory name>.inventory" in the engine's data folder. A missing or
  // damaged file leaves the content as it is.
  bool SaveInventory();
  bool LoadSavedInventory();
  void EmptyInventory();
  // The fixed creative content, "CreativeModeInventory.inventory": from the data folder when the
  // player has one there, else the copy the game ships with.
  bool CreativeModeInventory();

  // Every inventory of the scene, active or not, in creation order; and one of them by name.
  static std::vector<Inventory*> AllInventories(const Scene& scene);
  static Inventory* FindInventory(const Scene& scene, std::string_view name);
  static std::vector<Inventory*> FindInventories(const Scene& scene, std::string_view name);

 private:
  std::filesystem::path SavePath(std::string_view fileStem) const;
  bool LoadFrom(const std::filesystem::path& path);
  void Changed() { ++version_; }
  // Sized to numberOfSlots on use, so that scene code may set it after adding the component.
  std::vector<InventoryItem>& Slots() const;

  mutable std::vector<InventoryItem> content_;
  unsigned version_ = 0;
  int saveListener_ = 0;
};

}  // namespace bw
