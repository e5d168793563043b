/*
 * Hands a pickup's item to the named inventories of its scene. A collider tagged "Player" starts
 * the path: the definition is looked up in the catalogue, an inventory name is chosen and Pick
 * runs. Pick has PrepareRun set _targetInventory and work out the amount before AnnouncePick adds
 * anything. _targetInventory outlives the pick, and a refused pick leaves it on the weapon
 * inventory.
 */
#include "frameworks/inventory/item_picker.h"

#include <algorithm>

#include "engine/core/components/animation_audio.h"
#include "engine/core/components/physics.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "frameworks/inventory/inventory.h"

namespace bw {

namespace {
constexpr std::string_view kDurabilityInventory = "SuitDurabilityInventory";
constexpr std::string_view kWeaponInventory = "WeaponInventory";
constexpr std::string_view kMainInventory = "SuitMainInventory";
}  // namespace

// The quantity is not split: with two inventories of this name and a quantity of 3, both get an
// AddItem call for 3.
void AnnouncePick(const Scene& scene, std::string_view inventoryName,
                  const std::shared_ptr<const ItemDefinition>& item, int quantity) {
  for (Inventory* inventory : Inventory::FindInventories(scene, inventoryName)) {
    inventory->AddItem(item, quantity);
  }
}

// A missing inventory counts as having no free slot, so callers fall back to their other inventory
// without a null check.
int FreeSlotsOf(const Scene& scene, std::string_view inventoryName) {
  Inventory* inventory = Inventory::FindInventory(scene, inventoryName);
  return inventory ? inventory->NumberOfFreeSlots() : 0;
}

// Looked up again on each call, so a changed ID takes effect at the next pick. Callers must test
// for null before they use the definition.
std::shared_ptr<const ItemDefinition> ItemPicker::Item() const {
  auto definition = ItemCatalogue::Of(engine()).Find(item);
  if (!definition) Log::Warning("Pickup item " + item + " is not in the catalogue", this);
  return definition;
}

void ItemPicker::OnTriggerEnter(Collider& collider) {
  if (!collider.CompareTag("Player")) return;
  auto definition = Item();
  if (!definition) return;
  if (definition->targetInventoryName == kDurabilityInventory) Pick(definition->targetInventoryName);
  if (FreeSlotsOf(scene(), definition->targetEquipmentInventoryName) >= 1) {
    Pick(definition->targetEquipmentInventoryName);
  } else {
    Pick(definition->targetInventoryName);
  }
}

bool ItemPicker::Pickable(const ItemDefinition& definition) const {
  return pickableIfInventoryIsFull || (_targetInventory && _targetInventory->RoomFor(definition) > 0);
}

// False has two forms: a missing inventory leaves the target null, while a refused pick runs
// PickFail. `picked` is written only when the result is true.
bool ItemPicker::PrepareRun(std::string_view targetInventoryName, const ItemDefinition& definition,
                            int& picked) {
  _targetInventory = Inventory::FindInventory(scene(), targetInventoryName);
  if (!_targetInventory) return false;
  if (!Pickable(definition)) {
    PickFail();
    return false;
  }
  // A quantity of 5 with room for 3 gives 3.
  picked = std::min(quantity, _targetInventory->RoomFor(definition));
  return true;
}

void ItemPicker::Pick(std::string_view targetInventoryName) {
  auto definition = Item();
  int picked = 0;
  if (!definition || !PrepareRun(targetInventoryName, *definition, picked)) return;
  if (definition->targetInventoryName == kDurabilityInventory) {
    AnnouncePick(scene(), definition->targetInventoryName, definition, picked);
  }
  if (FreeSlotsOf(scene(), definition->targetEquipmentInventoryName) >= 1) {
    AnnouncePick(scene(), definition->targetEquipmentInventoryName, definition, picked);
  } else {
    AnnouncePick(scene(), definition->targetInventoryName, definition, picked);
  }
  if (!definition->acceptsPick) return;
  quantity -= picked;
  PickSuccess();
  // With a quantity of 5 and 3 picked, 2 remain and the object stays active; picking those 2
  // switches it off.
  if (disableObjectWhenDepleted && quantity <= 0) gameObject().SetActive(false);
}

void ItemPicker::PickCreative() {
  if (auto definition = Item()) PickCreative(definition->targetInventoryName);
}

void ItemPicker::PickCreative(std::string_view targetInventoryName) {
  auto definition = Item();
  int picked = 0;
  if (!definition || !PrepareRun(targetInventoryName, *definition, picked)) return;
  AnnouncePick(scene(), definition->targetInventoryName, definition, picked);
  if (definition->acceptsPick) PickSuccess();
}

// Adds a single item to the main inventory, and only when the weapon inventory exists and has no
// free slot. The pickup's quantity and pick count do not change.
void ItemPicker::pickWeapInv() {
  _targetInventory = Inventory::FindInventory(scene(), kWeaponInventory);
  // Taken before _targetInventory moves on to the main inventory, so the weapon inventory can
  // still be tested below.
  Inventory* weapons = _targetInventory.get();
  _targetInventory = Inventory::FindInventory(scene(), kMainInventory);
  if (!weapons || weapons->NumberOfFreeSlots() > 0) return;
  auto definition = Item();
  if (!definition) return;
  if (Inventory* main = Inventory::FindInventory(scene(), kMainInventory)) main->AddItem(definition, 1);
}

void ItemPicker::PickFail() { _targetInventory = Inventory::FindInventory(scene(), kWeaponInventory); }

void ItemPicker::PickSuccess() {
  ++pickCount_;
  if (auto* audio = GetComponent<AudioSource>()) audio->Play();
}

}  // namespace bw
