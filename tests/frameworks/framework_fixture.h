/*
 * Gives framework tests a common base: an engine working in its own temporary folder, one scene
 * and three registered items that differ in how they stack and whether they can be equipped.
 * Derived fixtures add the inventories they need.
 */
#pragma once
// A headless scene with a data folder, a few catalogue items and the player's inventories.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "frameworks/inventory/inventory.h"
#include "frameworks/inventory/item_catalogue.h"
#include "tests/engine/temp_folder.h"

namespace bw::test {

class FrameworkTest : public ::testing::Test {
 protected:
  // The body runs after all members are built, so the engine is ready to take the items.
  FrameworkTest() {
    dirt = Define("BlockItemDirt", "BlockItemDirt", 64, "SuitMainInventory", "SuitWeaponInventory");
    pickaxe = Define("Pickaxe", "Pickaxe", 1, "SuitDurabilityInventory", "SuitWeaponInventory",
                     "picakxequip3");
    drumstick = Define("ChickenItem", "Drumstick", 16, "SuitMainInventory", "");
  }

  std::shared_ptr<const ItemDefinition> Define(std::string id, std::string name, int stack,
                                               std::string target, std::string equipment,
                                               std::string weapon = "") {
    ItemDefinition item;
    item.itemID = std::move(id);
    item.itemName = std::move(name);
    item.maximumStack = stack;
    item.targetInventoryName = std::move(target);
    item.targetEquipmentInventoryName = std::move(equipment);
    // Reads item.itemID because id has been moved from; "Pickaxe" gives "Pickaxe.png".
    item.icon = item.itemID + ".png";
    item.weaponTemplate = std::move(weapon);
    return ItemCatalogue::Of(engine).Register(std::move(item));
  }

  Inventory& AddInventory(const std::string& name, int slots) {
    GameObject& holder = scene.CreateGameObject(name);
    Inventory& inventory = holder.AddComponent<Inventory>();
    // Set after AddComponent, so after the component has woken.
    inventory.numberOfSlots = slots;
    return inventory;
  }

  // Declared before the engine, so the folder is removed only after the engine using it is gone.
  TempFolder folder;
  Engine engine{folder.path()};
  Scene& scene = engine.CreateScene("test");
  std::shared_ptr<const ItemDefinition> dirt, pickaxe, drumstick;
};

}  // namespace bw::test
