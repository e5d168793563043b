/*
 * Checks where a picked-up item goes and what is left of the pickup. The fixture sets up a tagged
 * player and four small inventories, and tests call the trigger handler directly with a collider,
 * so no physics step is needed. Tools and blocks follow different routes through the inventories,
 * and the creative and weapon picks are separate calls that leave the pickup's quantity alone. An
 * item that finds no room must stay in the pickup.
 */
#include "frameworks/inventory/item_picker.h"

#include <gtest/gtest.h>

#include "engine/core/components/physics.h"
#include "tests/frameworks/framework_fixture.h"

namespace bw::test {
namespace {

class PickupTest : public FrameworkTest {
 protected:
  // The tag is what marks the collider's owner as a player; the sheep in a later test has a
  // collider but no such tag.
  PickupTest() { player.tag = "Player"; }

  ItemPicker& AddPickup(const std::string& item, int quantity) {
    GameObject& object = scene.CreateGameObject("Pickup " + item);
    object.AddComponent<SphereCollider>().isTrigger = true;
    ItemPicker& picker = object.AddComponent<ItemPicker>();
    picker.item = item;
    picker.quantity = quantity;
    return picker;
  }

  // Few slots, so that one or two additions are enough to fill an inventory.
  Inventory& hotbar = AddInventory("SuitWeaponInventory", 2);
  Inventory& main = AddInventory("SuitMainInventory", 4);
  Inventory& durability = AddInventory("SuitDurabilityInventory", 4);
  Inventory& weapons = AddInventory("WeaponInventory", 1);
  GameObject& player = scene.CreateGameObject("Player");
  CharacterController& body = player.AddComponent<CharacterController>();
};

// A single pickaxe ends up in two inventories, one copy in each, while the pickup's quantity drops
// by just one.
TEST_F(PickupTest, AToolGoesToTheDurabilityInventoryAndTheHotbar) {
  ItemPicker& pickup = AddPickup("Pickaxe", 1);
  pickup.OnTriggerEnter(body);
  EXPECT_EQ(durability.GetQuantity("Pickaxe"), 1);
  EXPECT_EQ(hotbar.GetQuantity("Pickaxe"), 1);
  EXPECT_EQ(main.GetQuantity("Pickaxe"), 0);
  EXPECT_EQ(pickup.quantity, 0);
  EXPECT_FALSE(pickup.gameObject().activeSelf()) << "a depleted pickup disappears";
}

TEST_F(PickupTest, BlocksGoToTheHotbarUntilItIsFullThenToTheirOwnInventory) {
  AddPickup("BlockItemDirt", 5).OnTriggerEnter(body);
  EXPECT_EQ(hotbar.GetQuantity("BlockItemDirt"), 5);
  EXPECT_EQ(main.GetQuantity("BlockItemDirt"), 0);

  hotbar.AddItem(drumstick, 1);  // the hotbar's last free slot
  // The hotbar's dirt stack of 5 has room for these seven, yet they go to the main inventory: what
  // counts is a free slot, not space in a stack.
  AddPickup("BlockItemDirt", 7).OnTriggerEnter(body);
  EXPECT_EQ(hotbar.GetQuantity("BlockItemDirt"), 5);
  EXPECT_EQ(main.GetQuantity("BlockItemDirt"), 7);
  EXPECT_EQ(durability.GetQuantity("BlockItemDirt"), 0);
}

TEST_F(PickupTest, OnlyThePlayerPicksUp) {
  GameObject& sheep = scene.CreateGameObject("Sheep");
  ItemPicker& pickup = AddPickup("BlockItemDirt", 5);
  pickup.OnTriggerEnter(sheep.AddComponent<BoxCollider>());
  EXPECT_EQ(hotbar.GetQuantity("BlockItemDirt") + main.GetQuantity("BlockItemDirt"), 0);
  EXPECT_EQ(pickup.quantity, 5);
}

TEST_F(PickupTest, APickupThatDoesNotFitStaysAndTurnsToTheWeaponInventory) {
  // 32 drumsticks fill both hotbar slots and 64 fill the four main ones, so the dirt fits in
  // neither.
  hotbar.AddItem(drumstick, 32);
  main.AddItem(drumstick, 64);
  ItemPicker& pickup = AddPickup("BlockItemDirt", 3);
  pickup.OnTriggerEnter(body);
  EXPECT_EQ(pickup.quantity, 3);
  EXPECT_TRUE(pickup.gameObject().activeSelf());
  // Only the target changes. The weapon inventory has a free slot, but this pick puts nothing in
  // it.
  EXPECT_EQ(pickup.TargetInventory(), &weapons);
  EXPECT_EQ(pickup.pickCount(), 0);
}

TEST_F(PickupTest, PartOfAPickupThatFitsIsTakenAndTheRestStays) {
  // With one slot holding 60 dirt there is room for 4 more, so 4 of the 10 are taken and 6 stay.
  main.numberOfSlots = 1;
  hotbar.AddItem(drumstick, 32);
  main.AddItem(dirt, 60);
  ItemPicker& pickup = AddPickup("BlockItemDirt", 10);
  pickup.OnTriggerEnter(body);
  EXPECT_EQ(main.GetQuantity("BlockItemDirt"), 64);
  EXPECT_EQ(pickup.quantity, 6);
  EXPECT_TRUE(pickup.gameObject().activeSelf());
}

TEST_F(PickupTest, CreativePicksFillTheTargetAndLeaveThePickup) {
  ItemPicker& pickup = AddPickup("BlockItemDirt", 5);
  // Each creative pick adds the full quantity of 5 to the main inventory, even though the hotbar
  // is empty, and takes nothing from the pickup.
  pickup.PickCreative();
  pickup.PickCreative();
  EXPECT_EQ(main.GetQuantity("BlockItemDirt"), 10);
  EXPECT_EQ(hotbar.GetQuantity("BlockItemDirt"), 0);
  EXPECT_EQ(pickup.quantity, 5);
  EXPECT_TRUE(pickup.gameObject().activeSelf());
  EXPECT_EQ(pickup.pickCount(), 2);

  pickup.PickCreative("NoSuchInventory");
  EXPECT_EQ(main.GetQuantity("BlockItemDirt"), 10) << "no target inventory: nothing happens";
}

TEST_F(PickupTest, WeaponInventoryPickAddsOneToTheMainInventoryOnlyWhenItIsFull) {
  ItemPicker& pickup = AddPickup("BlockItemDirt", 5);
  // The weapon inventory still has its slot free, so nothing is added, though the target becomes
  // the main inventory.
  pickup.pickWeapInv();
  EXPECT_EQ(main.GetQuantity("BlockItemDirt"), 0);
  EXPECT_EQ(pickup.TargetInventory(), &main);
  // One drumstick takes the only slot. The next call then adds a single block, not the pickup's
  // five.
  weapons.AddItem(drumstick, 1);
  pickup.pickWeapInv();
  EXPECT_EQ(main.GetQuantity("BlockItemDirt"), 1);
  EXPECT_EQ(pickup.quantity, 5);
}

TEST_F(PickupTest, AnUnknownItemPicksNothing) {
  ItemPicker& pickup = AddPickup("Mystery", 5);
  pickup.OnTriggerEnter(body);
  pickup.PickCreative();
  EXPECT_EQ(pickup.quantity, 5);
  // All slots, two in the hotbar and four in the main inventory, are still free.
  EXPECT_EQ(hotbar.NumberOfFreeSlots() + main.NumberOfFreeSlots(), 6);
}

}  // namespace
}  // namespace bw::test
