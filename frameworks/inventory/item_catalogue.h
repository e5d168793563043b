#pragma once
// What an item is, shared by every stack of it: the game content registers one definition per
// item ID at start-up, and inventories, pickups and inventory files refer to items by that ID.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace bw {

struct ItemDefinition {
  // The key inventories and files use ("ChickenItem"); the asset name is what the player's
  // code compares when it looks at a slot ("Drumstick").
  std::string itemID;
  std::string itemName;
  int maximumStack = 1;
  // Where a pickup of this item goes, and the inventory it is held from ("SuitWeaponInventory").
  std::string targetInventoryName = "SuitMainInventory";
  std::string targetEquipmentInventoryName;
  // The picture an inventory display shows for a slot holding this item.
  std::string icon;
  // The object copied into the character's hand when the item is equipped, found by name among
  // the scene's templates; empty for items that cannot be held.
  std::string weaponTemplate;
  // False for items that refuse to be picked up (a pickup then stays as it is).
  bool acceptsPick = true;
};

// The catalogue of every item of the game, an engine-wide service.
class ItemCatalogue : public EngineService {
 public:
  // The catalogue of `engine`, made on first use.
  static ItemCatalogue& Of(Engine& engine);

  // Replaces an earlier definition of the same ID; stacks already in inventories keep theirs.
  std::shared_ptr<const ItemDefinition> Register(ItemDefinition definition);
  std::shared_ptr<const ItemDefinition> Find(std::string_view itemID) const;

  // Where the inventory files that ship with the game live (the creative content). By default the
  // "assets/inventories" folder beside the executable.
  std::filesystem::path shippedInventoryFolder;

  ItemCatalogue();

 private:
  std::map<std::string, std::shared_ptr<const ItemDefinition>, std::less<>> items_;
};

}  // namespace bw
