/*
 * Checks how an inventory stacks, moves, saves and loads its items. The fixture gives a three-slot
 * bag, and Describe turns its slots into text so that a whole state can be compared at once, gaps
 * included. Saving writes a file named after the inventory into the test's data folder, and
 * loading replaces the slots with what that file holds. A load that fails must leave the slots as
 * they were, so several tests put something in the bag first and look for it afterwards.
 */
#include "frameworks/inventory/inventory.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "frameworks/inventory/inventory_file.h"
#include "frameworks/character/game_event_bus.h"
#include "tests/frameworks/framework_fixture.h"

namespace bw::test {
namespace {

class InventoryTest : public FrameworkTest {
 protected:
  // Slot by slot, "" for empty and "<id> x<quantity>" for a stack.
  static std::vector<std::string> Describe(const Inventory& inventory) {
    std::vector<std::string> out;
    for (const InventoryItem& item : inventory.Content()) {
      out.push_back(item.IsEmpty() ? "" : item.ItemID() + " x" + std::to_string(item.quantity));
    }
    return out;
  }
  // Three slots, hence the three entries in the expected lists.
  Inventory& bag = AddInventory("SuitMainInventory", 3);
};

// Runs a table of operations on one bag. The rows form a sequence: each starts from the slots the
// row before it left, so inserting, removing or reordering a row changes what the later ones must
// expect.
TEST_F(InventoryTest, OperationsChangeTheSlotsAsExpected) {
  struct Row {
    const char* what;
    // Runs only when the loop reaches its row, so it sees the bag as it is then and not as it was
    // when the table was built.
    std::function<bool()> act;
    bool result;
    std::vector<std::string> after;
  };
  // Dirt stacks to 64, which explains the numbers. Adding 60 to a stack of 10 gives 64 and 6.
  // Adding 100 later fits only 58, the room left in the stack of 6, because the pickaxe holds the
  // last slot. Moving 64 onto 63 shifts a single block and leaves 63 behind. In the last row the
  // drumsticks land in empty slot 0 and then trade places with the dirt in slot 2.
  const Row rows[] = {
      {"adding fills the first empty slot", [&] { return bag.AddItem(dirt, 10) == 10; }, true,
       {"BlockItemDirt x10", "", ""}},
      {"adding stacks onto the same item first, then spills over",
       [&] { return bag.AddItem(dirt, 60) == 60; }, true, {"BlockItemDirt x64", "BlockItemDirt x6", ""}},
      {"an unstackable item takes a slot of its own", [&] { return bag.AddItem(pickaxe, 1) == 1; }, true,
       {"BlockItemDirt x64", "BlockItemDirt x6", "Pickaxe x1"}},
      {"a full inventory takes what fits and says so", [&] { return bag.AddItem(dirt, 100) == 58; }, true,
       {"BlockItemDirt x64", "BlockItemDirt x64", "Pickaxe x1"}},
      {"using by item ID takes one from the first stack", [&] { return bag.UseItem("BlockItemDirt"); },
       true, {"BlockItemDirt x63", "BlockItemDirt x64", "Pickaxe x1"}},
      {"the last one used leaves its slot", [&] { return bag.UseItem("Pickaxe"); }, true,
       {"BlockItemDirt x63", "BlockItemDirt x64", ""}},
      {"using an item that is not there fails", [&] { return bag.UseItem("Pickaxe"); }, false,
       {"BlockItemDirt x63", "BlockItemDirt x64", ""}},
      {"moving onto an empty slot", [&] { return bag.MoveItem(0, 2); }, true,
       {"", "BlockItemDirt x64", "BlockItemDirt x63"}},
      {"moving onto the same item merges what fits", [&] { return bag.MoveItem(1, 2); }, true,
       {"", "BlockItemDirt x63", "BlockItemDirt x64"}},
      {"moving from an empty slot fails", [&] { return bag.MoveItem(0, 1); }, false,
       {"", "BlockItemDirt x63", "BlockItemDirt x64"}},
      {"moving out of range fails", [&] { return bag.MoveItem(1, 3); }, false,
       {"", "BlockItemDirt x63", "BlockItemDirt x64"}},
      {"destroying empties the slot", [&] { return bag.DestroyItem(1); }, true,
       {"", "", "BlockItemDirt x64"}},
      {"destroying an empty slot fails", [&] { return bag.DestroyItem(0); }, false,
       {"", "", "BlockItemDirt x64"}},
      {"moving onto a different item swaps them",
       [&] { return bag.AddItem(drumstick, 2) == 2 && bag.MoveItem(0, 2); }, true,
       {"BlockItemDirt x64", "", "ChickenItem x2"}},
  };
  for (const Row& row : rows) {
    // The action must run before the slots are described, and only once, since it changes the bag.
    EXPECT_EQ(row.act(), row.result) << row.what;
    EXPECT_EQ(Describe(bag), row.after) << row.what;
  }
  EXPECT_EQ(bag.GetQuantity("BlockItemDirt"), 64);
  EXPECT_EQ(bag.NumberOfFreeSlots(), 1);
  // The display name differs from the item ID, which the table shows as ChickenItem.
  EXPECT_EQ(bag.ItemAt(2)->ItemName(), "Drumstick");
  EXPECT_EQ(bag.ItemAt(1), nullptr);
  // An index out of range gives null, just as an empty slot does.
  EXPECT_EQ(bag.ItemAt(-1), nullptr);
}

TEST_F(InventoryTest, SaveEmptyLoadRestoresExactly) {
  bag.AddItem(dirt, 70);
  // 70 dirt fills slot 0 with 64 and puts 6 in slot 1; moving those to slot 2 leaves a gap in the
  // middle. The file must therefore keep positions and not just the stacks.
  bag.MoveItem(1, 2);
  const auto saved = Describe(bag);
  ASSERT_TRUE(bag.SaveInventory());
  EXPECT_TRUE(std::filesystem::exists(folder / "SuitMainInventory.inventory"));
  bag.EmptyInventory();
  EXPECT_EQ(Describe(bag), (std::vector<std::string>{"", "", ""}));
  ASSERT_TRUE(bag.LoadSavedInventory());
  EXPECT_EQ(Describe(bag), saved);
  EXPECT_EQ(folder.EntryCount(), 1) << "no temporary file left behind";

  // Emptied before the failing save, so that if the save had replaced the file, the load below
  // would bring back empty slots instead of the dirt.
  bag.EmptyInventory();
  {
    // Writes fail only while this object lives, so the inner block keeps the failure to the one
    // save.
    ScopedWriteFailure diskFull(WriteStep::Write);
    EXPECT_FALSE(bag.SaveInventory()) << "a failed save says so";
  }
  ASSERT_TRUE(bag.LoadSavedInventory());
  EXPECT_EQ(Describe(bag), saved) << "and the last good file is still there";
}

TEST_F(InventoryTest, EachInventoryHasAFileOfItsOwn) {
  Inventory& hotbar = AddInventory("SuitWeaponInventory", 2);
  bag.AddItem(dirt, 5);
  hotbar.AddItem(pickaxe, 1);
  ASSERT_TRUE(bag.SaveInventory() && hotbar.SaveInventory());
  bag.EmptyInventory();
  hotbar.EmptyInventory();
  // Both files exist, but only the hotbar is loaded. The bag staying empty shows that loading one
  // inventory does not touch another.
  ASSERT_TRUE(hotbar.LoadSavedInventory());
  EXPECT_EQ(Describe(hotbar), (std::vector<std::string>{"Pickaxe x1", ""}));
  EXPECT_EQ(Describe(bag), (std::vector<std::string>{"", "", ""}));
}

TEST_F(InventoryTest, DamagedOrMissingFilesLeaveTheContentAndAreLogged) {
  // These three blocks must outlast each failed load below; a load that cleared the slots before
  // it had checked the file would lose them.
  bag.AddItem(dirt, 3);
  const auto before = Describe(bag);
  EXPECT_FALSE(bag.LoadSavedInventory()) << "nothing saved yet";
  EXPECT_EQ(Describe(bag), before);

  // Each text breaks a different rule: empty, cut off, wrong outer type, foreign format name,
  // unsupported version, negative quantity, a slot without an id, and slots that are not a list.
  const char* damaged[] = {
      "",
      "{\"format\": \"blockwild-inventory\", \"version\": 1, \"slots\": [",
      "[1, 2, 3]",
      "{\"format\": \"something else\", \"version\": 1, \"slots\": []}",
      "{\"format\": \"blockwild-inventory\", \"version\": 99, \"slots\": []}",
      "{\"format\": \"blockwild-inventory\", \"version\": 1, \"slots\": [{\"id\": \"BlockItemDirt\", \"quantity\": -4}]}",
      "{\"format\": \"blockwild-inventory\", \"version\": 1, \"slots\": [{\"quantity\": 4}]}",
      "{\"format\": \"blockwild-inventory\", \"version\": 1, \"slots\": \"lots\"}",
  };
  for (const char* text : damaged) {
    ASSERT_TRUE(WriteFileAtomic(folder / "SuitMainInventory.inventory", text));
    // Made anew for each text and after the file is written, so the count covers this one load.
    LogCapture log;
    EXPECT_FALSE(bag.LoadSavedInventory()) << text;
    EXPECT_EQ(Describe(bag), before) << text;
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << text;
  }
}

// The file lists four slots for a bag of three. The unknown item leaves slot 0 empty, five
// pickaxes are cut to one, null stays an empty slot, and the dirt in the fourth place has nowhere
// to go. The load still succeeds, with warnings rather than errors.
TEST_F(InventoryTest, LoadingDropsWhatNoLongerFitsOrExists) {
  ASSERT_TRUE(WriteFileAtomic(folder / "SuitMainInventory.inventory",
                              R"({"format": "blockwild-inventory", "version": 1, "slots": [
        {"id": "Vanished", "quantity": 2}, {"id": "Pickaxe", "quantity": 5}, null,
        {"id": "BlockItemDirt", "quantity": 1}]})"));
  LogCapture log;
  ASSERT_TRUE(bag.LoadSavedInventory());
  EXPECT_EQ(Describe(bag), (std::vector<std::string>{"", "Pickaxe x1", ""}))
      << "unknown items and slots beyond the inventory are dropped, stacks capped";
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(InventoryTest, CreativeContentComesFromTheDataFolderOrTheShippedCopy) {
  const std::string creative =
      R"({"format": "blockwild-inventory", "version": 1, "slots": [{"id": "BlockItemDirt", "quantity": 64}]})";
  TempFolder shipped;
  // Points the fallback at an empty temporary folder, so that the first call finds no file in
  // either place.
  ItemCatalogue::Of(engine).shippedInventoryFolder = shipped.path();
  bag.AddItem(pickaxe, 1);
  EXPECT_FALSE(bag.CreativeModeInventory()) << "no file anywhere";
  // The failed call keeps the pickaxe.
  EXPECT_EQ(Describe(bag), (std::vector<std::string>{"Pickaxe x1", "", ""}));

  ASSERT_TRUE(WriteFileAtomic(shipped / "CreativeModeInventory.inventory", creative));
  EXPECT_TRUE(bag.CreativeModeInventory());
  // The creative content replaces the slots instead of being added to them: the pickaxe is gone.
  EXPECT_EQ(Describe(bag), (std::vector<std::string>{"BlockItemDirt x64", "", ""}));

  // Both places now have a file, with different content. Getting the pickaxe in slot 1 shows that
  // the data folder is tried before the shipped copy.
  ASSERT_TRUE(WriteFileAtomic(folder / "CreativeModeInventory.inventory",
                              R"({"format": "blockwild-inventory", "version": 1, "slots": [null, {"id": "Pickaxe", "quantity": 1}]})"));
  EXPECT_TRUE(bag.CreativeModeInventory());
  EXPECT_EQ(Describe(bag), (std::vector<std::string>{"", "Pickaxe x1", ""}));
}

// Reads the real asset from the source tree instead of a temporary folder, so a bad edit to that
// file fails here.
TEST_F(InventoryTest, TheShippedCreativeFileIsWellFormed) {
  const auto text = ReadFile(std::filesystem::path(BLOCKWILD_SOURCE_DIR) /
                             "assets/inventories/CreativeModeInventory.inventory");
  // Must stop the test on failure, because the text is dereferenced next.
  ASSERT_TRUE(text);
  std::string error;
  const auto slots = ParseInventory(*text, error);
  ASSERT_TRUE(slots) << error;
  EXPECT_EQ(slots->front().itemID, "BlockItemDirt");
}

TEST_F(InventoryTest, TheSaveGameEventSavesPersistentInventories) {
  Inventory& scratch = AddInventory("Scratch", 1);
  // Both inventories hold the same item, so this flag is what decides which of them gets a file.
  scratch.persistent = false;
  bag.AddItem(dirt, 1);
  scratch.AddItem(dirt, 1);
  GameEventBus::Trigger(scene, "Save");
  EXPECT_TRUE(std::filesystem::exists(folder / "SuitMainInventory.inventory"));
  EXPECT_FALSE(std::filesystem::exists(folder / "Scratch.inventory"));
  GameEventBus::Trigger(scene, "Load");
  EXPECT_FALSE(std::filesystem::exists(folder / "Scratch.inventory"));
}

TEST_F(InventoryTest, NamesThatWouldLeaveTheDataFolderAreNotSaved) {
  // The name becomes part of the file path, and this one would point at the folder above the data
  // folder.
  bag.inventoryName = "../escape";
  bag.AddItem(dirt, 1);
  EXPECT_FALSE(bag.SaveInventory());
  EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "escape.inventory"));
}

TEST_F(InventoryTest, InventoriesAreFoundByName) {
  Inventory& hotbar = AddInventory("Holder", 2);
  // Now the name differs from that of the object holding it, so the lookup has to go by
  // inventoryName. The bag is found by its object's name instead.
  hotbar.inventoryName = "SuitWeaponInventory";
  hotbar.gameObject().SetActive(false);
  EXPECT_EQ(Inventory::FindInventory(scene, "SuitWeaponInventory"), &hotbar) << "inactive ones too";
  EXPECT_EQ(Inventory::FindInventory(scene, "SuitMainInventory"), &bag) << "by object name";
  EXPECT_EQ(Inventory::FindInventory(scene, "Nothing"), nullptr);
  // The count includes the hotbar, though its object is inactive.
  EXPECT_EQ(Inventory::AllInventories(scene).size(), 2u);
}

}  // namespace
}  // namespace bw::test
