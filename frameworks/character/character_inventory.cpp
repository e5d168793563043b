/*
 * Resolves the character's inventories by name and its weapon ability by type on each call,
 * keeping no pointers, so a changed name takes effect at the next call.
 */
#include "frameworks/character/character_inventory.h"

#include "frameworks/character/character_handle_weapon.h"
#include "frameworks/inventory/inventory.h"

namespace bw {

Inventory* CharacterInventory::MainInventory() const {
  return Inventory::FindInventory(scene(), mainInventoryName);
}

Inventory* CharacterInventory::WeaponInventory() const {
  return Inventory::FindInventory(scene(), weaponInventoryName);
}

CharacterHandleWeapon* CharacterInventory::HandleWeapon() const {
  return GetComponent<CharacterHandleWeapon>();
}

}  // namespace bw
