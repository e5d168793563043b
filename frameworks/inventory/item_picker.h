#pragma once
// A pickup: a scene object with a trigger, an item and a quantity. The player touching it puts
// the item into its inventories: tools also into "SuitDurabilityInventory", and everything into
// the item's equipment inventory (the hotbar) while that has a free slot, else into the item's
// own target inventory.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "frameworks/inventory/item_catalogue.h"

namespace bw {

class Collider;
class Inventory;

class ItemPicker : public Component {
 public:
  // The item, by its ID in the catalogue.
  std::string item;
  int quantity = 1;
  bool pickableIfInventoryIsFull = false;
  // Switched off once the last of it has been taken.
  bool disableObjectWhenDepleted = true;

  void OnTriggerEnter(Collider& collider) override;

  // A creative pick into the item's own target inventory: the pickup keeps its quantity.
  void PickCreative();
  void PickCreative(std::string_view targetInventoryName);
  void pickWeapInv();

  // The inventory the last pick went for.
  Inventory* TargetInventory() const { return _targetInventory.get(); }
  // How many picks succeeded, for feedback.
  int pickCount() const { return pickCount_; }
  std::shared_ptr<const ItemDefinition> Item() const;

 private:
  void Pick(std::string_view targetInventoryName);
  // Targets the named inventory and works out how many of the item it takes; false when there
  // is nothing to pick into.
  bool PrepareRun(std::string_view targetInventoryName, const ItemDefinition& definition, int& picked);
  bool Pickable(const ItemDefinition& definition) const;
  void PickFail();
  void PickSuccess();

  Ref<Inventory> _targetInventory;
  int pickCount_ = 0;
};

// Each inventory of that name takes `quantity` of the item.
void AnnouncePick(const Scene& scene, std::string_view inventoryName,
                  const std::shared_ptr<const ItemDefinition>& item, int quantity);
int FreeSlotsOf(const Scene& scene, std::string_view inventoryName);

}  // namespace bw
