/*
 * Keeps a fixed row of item stacks and moves it to and from disk. Reads and edits reach the
 * content through Slots(), which first fits it to numberOfSlots, and successful edits end in
 * Changed(), whose counter tells displays to redraw. Saving turns the slots into text and writes
 * them under the inventory's name; both kinds of load share LoadFrom, which replaces the content
 * only once the whole file has been parsed. While enabled, a persistent inventory also saves on
 * the bus's "Save" event.
 */
#include "frameworks/inventory/inventory.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "frameworks/character/character.h"
#include "frameworks/character/character_handle_weapon.h"
#include "frameworks/character/game_event_bus.h"
#include "frameworks/character/utilities.h"
#include "frameworks/inventory/inventory_file.h"

namespace bw {

namespace {
constexpr std::string_view kCreativeFileStem = "CreativeModeInventory";
constexpr std::string_view kFileExtension = ".inventory";

// Names come from scene data, but they become file names: keep them from leaving the folder.
bool IsSafeFileStem(std::string_view stem) {
  return !stem.empty() && stem != "." && stem != ".." &&
         stem.find_first_of("/\\") == std::string_view::npos && stem.find('\0') == std::string_view::npos;
}
}  // namespace

void Inventory::OnEnable() {
  // The callback captures this, so OnDisable has to remove it before the component goes away.
  // persistent is read when the event arrives, so it may change after enabling.
  saveListener_ = scene().System<GameEventBus>().AddListener([this](std::string_view event) {
    if (event == "Save" && persistent) SaveInventory();
  });
}

void Inventory::OnDisable() {
  if (auto* bus = scene().FindSystem<GameEventBus>()) bus->RemoveListener(saveListener_);
  saveListener_ = 0;
}

// A negative slot count is treated as 0. Lowering numberOfSlots drops the stacks past the new end
// at the next access, and a resize can invalidate pointers obtained from ItemAt.
std::vector<InventoryItem>& Inventory::Slots() const {
  const std::size_t size = static_cast<std::size_t>(std::max(0, numberOfSlots));
  if (content_.size() != size) content_.resize(size);
  return content_;
}

const std::string& Inventory::InventoryName() const {
  return inventoryName.empty() ? gameObject().name : inventoryName;
}

const InventoryItem* Inventory::ItemAt(int index) const {
  if (index < 0 || index >= static_cast<int>(Slots().size())) return nullptr;
  const InventoryItem& item = Slots()[static_cast<std::size_t>(index)];
  return item.IsEmpty() ? nullptr : &item;
}

// With a maximum stack of 64, one empty slot and one slot holding 60 of the item leave room for 64
// + 4 = 68.
int Inventory::RoomFor(const ItemDefinition& item) const {
  const int stack = std::max(1, item.maximumStack);
  int room = 0;
  for (const InventoryItem& slot : Slots()) {
    if (slot.IsEmpty()) {
      room += stack;
    } else if (slot.ItemID() == item.itemID) {
      room += std::max(0, stack - slot.quantity);
    }
  }
  return room;
}

// Adding 10 of an item that stacks to 64, with one slot at 60 and one empty, puts 4 on the first
// and 6 in the second and returns 10. A null item or a quantity below 1 adds nothing.
int Inventory::AddItem(const std::shared_ptr<const ItemDefinition>& item, int quantity) {
  if (!item || quantity <= 0) return 0;
  const int stack = std::max(1, item->maximumStack);
  int left = quantity;
  for (InventoryItem& slot : Slots()) {
    if (left == 0) break;
    if (slot.IsEmpty() || slot.ItemID() != item->itemID) continue;
    // A stack already above the limit has no room; without the lower bound of 0 the move would be
    // negative and take items out of it.
    const int moved = std::min(left, std::max(0, stack - slot.quantity));
    slot.quantity += moved;
    left -= moved;
  }
  for (InventoryItem& slot : Slots()) {
    if (left == 0) break;
    if (!slot.IsEmpty()) continue;
    const int moved = std::min(left, stack);
    slot = {item, moved};
    left -= moved;
  }
  // The version stays put when nothing fitted, so displays are not redrawn for a failed pickup.
  if (left != quantity) Changed();
  return quantity - left;
}

bool Inventory::UseItem(std::string_view itemID) {
  for (InventoryItem& slot : Slots()) {
    if (slot.IsEmpty() || slot.ItemID() != itemID) continue;
    // Resetting the whole slot also releases its hold on the definition, so a used-up stack leaves
    // nothing behind.
    if (--slot.quantity <= 0) slot = {};
    Changed();
    return true;
  }
  return false;
}

bool Inventory::DestroyItem(int index) {
  if (!ItemAt(index)) return false;
  Slots()[static_cast<std::size_t>(index)] = {};
  Changed();
  return true;
}

bool Inventory::MoveItem(int fromIndex, int toIndex) {
  const int size = static_cast<int>(Slots().size());
  if (!ItemAt(fromIndex) || toIndex < 0 || toIndex >= size || fromIndex == toIndex) return false;
  // Both references stay valid together because numberOfSlots does not change between the two
  // calls, so neither resizes the content.
  InventoryItem& from = Slots()[static_cast<std::size_t>(fromIndex)];
  InventoryItem& to = Slots()[static_cast<std::size_t>(toIndex)];
  if (!to.IsEmpty() && to.ItemID() == from.ItemID()) {
    // Moving 50 onto a stack of 40 with a limit of 64 shifts 24 and leaves 26 behind.
    const int moved = std::min(from.quantity, std::max(0, to.MaximumStack() - to.quantity));
    // A full stack of the same item refuses the move instead of swapping, and the version is left
    // alone.
    if (moved == 0) return false;
    to.quantity += moved;
    from.quantity -= moved;
    if (from.quantity <= 0) from = {};
  } else {
    std::swap(from, to);
  }
  Changed();
  return true;
}

// Equipping leaves the stack in its slot. The character, its weapon ability and the item's
// template are all looked up before the hands change, so a failure keeps the current weapon.
bool Inventory::EquipItem(int index) {
  const InventoryItem* item = ItemAt(index);
  if (!item) return false;
  Character* character = Character::FindPlayer(scene(), playerID);
  CharacterHandleWeapon* hands = character ? character->FindAbility<CharacterHandleWeapon>() : nullptr;
  if (!hands) {
    Log::Warning("No character of " + playerID + " to equip " + item->ItemName(), this);
    return false;
  }
  // FindTemplate gives null for an empty name, so items that cannot be held end up in the warning
  // below.
  const GameObject* weapon = FindTemplate(scene(), item->definition->weaponTemplate);
  if (!weapon) {
    Log::Warning("Item " + item->ItemName() + " has nothing to hold", this);
    return false;
  }
  hands->ChangeWeapon(weapon);
  return true;
}

int Inventory::GetQuantity(std::string_view itemID) const {
  int total = 0;
  for (const InventoryItem& slot : Slots()) {
    if (!slot.IsEmpty() && slot.ItemID() == itemID) total += slot.quantity;
  }
  return total;
}

int Inventory::NumberOfFreeSlots() const {
  return static_cast<int>(std::count_if(Slots().begin(), Slots().end(),
                                        [](const InventoryItem& slot) { return slot.IsEmpty(); }));
}

void Inventory::EmptyInventory() {
  for (InventoryItem& slot : Slots()) slot = {};
  Changed();
}

// An empty path means there is no data folder or the name is unfit for a file; SaveInventory,
// LoadFrom and CreativeModeInventory each test for it.
std::filesystem::path Inventory::SavePath(std::string_view fileStem) const {
  const std::filesystem::path& folder = engine().dataFolder();
  if (folder.empty() || !IsSafeFileStem(fileStem)) return {};
  return folder / (std::string(fileStem) + std::string(kFileExtension));
}

bool Inventory::SaveInventory() {
  const std::filesystem::path path = SavePath(InventoryName());
  if (path.empty()) {
    Log::Warning("Inventory " + InventoryName() + " has no file to save to", this);
    return false;
  }
  if (!EnsureFolder(path.parent_path())) return false;
  return WriteFileAtomic(path, SerializeInventory(InventoryName(), Slots()));
}

bool Inventory::LoadSavedInventory() { return LoadFrom(SavePath(InventoryName())); }

bool Inventory::CreativeModeInventory() {
  std::filesystem::path path = SavePath(kCreativeFileStem);
  std::error_code ec;
  // The error_code overload reports a failed check as false instead of throwing, so an unreadable
  // location also falls back to the shipped copy.
  if (path.empty() || !std::filesystem::exists(path, ec)) {
    path = ItemCatalogue::Of(engine()).shippedInventoryFolder /
           (std::string(kCreativeFileStem) + std::string(kFileExtension));
  }
  if (!LoadFrom(path)) return false;
  Log::Info("inventory loaded: " + InventoryName(), this);
  return true;
}

bool Inventory::LoadFrom(const std::filesystem::path& path) {
  if (path.empty()) return false;
  const std::optional<std::string> text = ReadFile(path);
  if (!text) {
    Log::Info("No saved content for inventory " + InventoryName() + " at " + path.string(), this);
    return false;
  }
  std::string error;
  const auto slots = ParseInventory(*text, error);
  if (!slots) {
    Log::Error("Inventory file " + path.string() + " is damaged (" + error + "); content kept", this);
    return false;
  }
  const ItemCatalogue& catalogue = ItemCatalogue::Of(engine());
  // Filling a separate list keeps the current content intact until the assignment at the end.
  // Slots the file leaves out, or whose item is unknown, come out empty.
  std::vector<InventoryItem> loaded(Slots().size());
  for (std::size_t i = 0; i < slots->size(); ++i) {
    const SavedSlot& saved = (*slots)[i];
    if (saved.itemID.empty()) continue;
    if (i >= loaded.size()) {
      Log::Warning("Inventory " + InventoryName() + " has no slot " + std::to_string(i) +
                       " for saved " + saved.itemID, this);
      continue;
    }
    auto item = catalogue.Find(saved.itemID);
    if (!item) {
      Log::Warning("Saved item " + saved.itemID + " is not in the catalogue", this);
      continue;
    }
    // A saved quantity above the present limit is cut down: 100 of an item that now stacks to 64
    // loads as 64, and the other 36 are dropped.
    loaded[i] = {item, std::min(saved.quantity, std::max(1, item->maximumStack))};
  }
  Slots() = std::move(loaded);
  Changed();
  return true;
}

std::vector<Inventory*> Inventory::AllInventories(const Scene& scene) {
  return scene.FindObjectsOfType<Inventory>(/*includeInactive=*/true);
}

std::vector<Inventory*> Inventory::FindInventories(const Scene& scene, std::string_view name) {
  std::vector<Inventory*> found;
  for (Inventory* inventory : AllInventories(scene)) {
    if (inventory->InventoryName() == name) found.push_back(inventory);
  }
  return found;
}

// When several inventories share a name, the first in AllInventories' order wins; FindInventories
// returns them all.
Inventory* Inventory::FindInventory(const Scene& scene, std::string_view name) {
  for (Inventory* inventory : AllInventories(scene)) {
    if (inventory->InventoryName() == name) return inventory;
  }
  return nullptr;
}

}  // namespace bw
