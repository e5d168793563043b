/*
 * Mirrors an inventory into child objects, polling its version late in each frame and redrawing
 * only when that differs from the last one drawn. Slot objects are found again by name and icons
 * are kept in icons_, so a redraw updates existing objects instead of rebuilding them.
 */
#include "frameworks/inventory/inventory_display.h"

#include "engine/core/scene.h"
#include "frameworks/inventory/inventory.h"

namespace bw {

void InventoryDisplay::Start() { Redraw(); }

void InventoryDisplay::LateUpdate() {
  // drawn_ covers the first draw, since a new inventory's version and shownVersion_ both start at
  // 0.
  if (!inventory_ || inventory_->version() != shownVersion_ || !drawn_) Redraw();
}

GameObject& InventoryDisplay::SlotObject(int index) {
  const std::string name = "Slot " + std::to_string(index);
  if (Transform* existing = transform().Find(name)) return existing->gameObject();
  GameObject& slot = scene().CreateGameObject(name, &transform());
  slot.AddComponent<InventorySlot>().index = index;
  return slot;
}

void InventoryDisplay::Redraw() {
  if (!inventory_) inventory_ = Inventory::FindInventory(scene(), targetInventoryName);
  // Returning before drawn_ is set makes LateUpdate try again until an inventory of that name
  // exists.
  if (!inventory_) return;
  const auto& content = inventory_->Content();
  icons_.resize(content.size());
  for (std::size_t i = 0; i < content.size(); ++i) {
    GameObject& slot = SlotObject(static_cast<int>(i));
    const InventoryItem& item = content[i];
    Ref<GameObject>& icon = icons_[i];
    if (item.IsEmpty()) {
      // Destroyed at the end of the frame, so the hotbar sees the slot empty from the next one.
      if (icon) scene().Destroy(*icon);
      icon.reset();
      continue;
    }
    // A surviving icon is reused even when the slot now holds another item; only its sprite and
    // quantity change.
    if (!icon) {
      icon = scene().CreateGameObject("Icon", &slot.transform());
      icon->AddComponent<InventoryIcon>();
    }
    auto* shown = icon->GetComponent<InventoryIcon>();
    shown->sprite = item.definition->icon;
    shown->quantity = item.quantity;
  }
  shownVersion_ = inventory_->version();
  drawn_ = true;
}

}  // namespace bw
