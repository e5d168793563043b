#pragma once
// The ability to carry inventories: a main inventory and a weapon inventory (the hotbar), found
// by name among the scene's inventories.

#include <string>

#include "frameworks/character/character.h"

namespace bw {

class CharacterHandleWeapon;
class Inventory;

class CharacterInventory : public CharacterAbility {
 public:
  std::string mainInventoryName = "SuitMainInventory";
  std::string weaponInventoryName = "SuitWeaponInventory";

  Inventory* MainInventory() const;
  Inventory* WeaponInventory() const;
  CharacterHandleWeapon* HandleWeapon() const;
};

}  // namespace bw
