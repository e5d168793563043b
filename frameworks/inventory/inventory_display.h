#pragma once
// Shows an inventory as child objects "Slot 0", "Slot 1", ... of the display. A filled slot has a
// child "Icon" carrying the item's picture and count; an empty slot has none, so that the hotbar
// can tell the two apart by looking for the icon.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace bw {

class Inventory;

// The slot objects of a display.
class InventorySlot : public Component {
 public:
  int index = 0;
};

// What an "Icon" object shows.
class InventoryIcon : public Component {
 public:
  std::string sprite;
  int quantity = 0;
};

class InventoryDisplay : public Component {
 public:
  std::string targetInventoryName = "SuitWeaponInventory";

  void Start() override;
  void LateUpdate() override;

  // Brings the slot objects in line with the inventory now.
  void Redraw();

 private:
  GameObject& SlotObject(int index);

  Ref<Inventory> inventory_;
  unsigned shownVersion_ = 0;
  bool drawn_ = false;
  std::vector<Ref<GameObject>> icons_;
};

}  // namespace bw
