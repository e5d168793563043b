// The framework's interface-side pieces: game events, popups, the character switch and the
// inventory display.
#include <gtest/gtest.h>

#include "frameworks/character/character.h"
#include "frameworks/character/character_switch.h"
#include "frameworks/character/game_event_bus.h"
#include "frameworks/character/level_manager.h"
#include "frameworks/character/popup.h"
#include "frameworks/inventory/inventory_display.h"
#include "tests/frameworks/framework_fixture.h"

namespace bw::test {
namespace {

using InterfaceTest = FrameworkTest;

TEST_F(InterfaceTest, GameEventsReachEveryListenerUntilItLeaves) {
  GameEventBus& bus = scene.System<GameEventBus>();
  std::vector<std::string> heard;
  // Declared before the first listener because that listener captures it by reference; the real id
  // is known only once the second listener is added.
  int second = 0;
  const int first = bus.AddListener([&](std::string_view e) {
    heard.push_back("first " + std::string(e));
    // Removing a listener while the event is being delivered must neither upset the delivery nor
    // let the removed one still be called.
    bus.RemoveListener(second);
  });
  second = bus.AddListener([&](std::string_view e) { heard.push_back("second " + std::string(e)); });
  GameEventBus::Trigger(scene, "Save");
  EXPECT_EQ(heard, std::vector<std::string>{"first Save"}) << "removed during the event: not called";
  bus.RemoveListener(first);
  GameEventBus::Trigger(scene, "Save");
  // Still the one entry from the first event, since no listener is left to hear the second.
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(InterfaceTest, PopupsShowTheirContentWhenOpened) {
  GameObject& popup = scene.CreateGameObject("PopupCommonError");
  GameObject& text = scene.CreateGameObject("Text (1)", &popup.transform());
  Popup& component = popup.AddComponent<Popup>();
  EXPECT_FALSE(text.activeSelf()) << "closed at start";
  // The popup's own object is switched off here, so Open has to activate both it and the child
  // that was hidden when the component was added.
  popup.SetActive(false);
  Popup* found = Popup::Find(scene, "PopupCommonError");
  ASSERT_EQ(found, &component) << "found even when its object is inactive";
  found->Open();
  EXPECT_TRUE(popup.activeInHierarchy());
  EXPECT_TRUE(text.activeInHierarchy());
  EXPECT_TRUE(found->isOpen());
  // Close hides the content, but scene.Find must still reach the popup's object afterwards.
  found->Close();
  EXPECT_FALSE(text.activeSelf());
  EXPECT_EQ(scene.Find("PopupCommonError"), &popup) << "a closed popup can still be found by name";
  EXPECT_EQ(Popup::Find(scene, "PopupMissing"), nullptr);
}

TEST_F(InterfaceTest, TheCharacterSwitchSwapsThePlayerInPlace) {
  GameObject& player = scene.CreateGameObject("Player");
  player.tag = "Player";
  player.transform().SetPosition({4, 5, 6});
  Character& original = player.AddComponent<Character>();
  original.characterType = Character::CharacterType::Player;
  original.playerID = "Player1";
  scene.CreateGameObject("Level").AddComponent<LevelManager>();
  GameObject& skin = scene.CreateGameObject("SkinB");
  // The template has neither the Player tag nor the player character type, so the checks at the
  // end show that the switch gives both to the clone, along with the old position.
  skin.AddComponent<Character>();
  skin.SetActive(false);
  GameObject& switcher = scene.CreateGameObject("CharacterSwitch");
  auto& manager = switcher.AddComponent<CharacterSwitchManager>();
  manager.characterTemplates = {skin};
  engine.Frame(0.02f);

  switcher.SetActive(false);
  EXPECT_EQ(manager.SwitchCharacter(), nullptr) << "inactive: no swap";
  switcher.SetActive(true);
  Character* swapped = manager.SwitchCharacter();
  ASSERT_NE(swapped, nullptr);
  // The checks wait for a frame after the swap. By then the tag lookup must lead to the clone and
  // not to the character it replaced.
  engine.Frame(0.02f);
  EXPECT_EQ(swapped->gameObject().name, "SkinB(Clone)");
  EXPECT_EQ(swapped->transform().position(), Vec3(4, 5, 6));
  EXPECT_TRUE(swapped->IsPlayer());
  EXPECT_EQ(scene.FindWithTag("Player"), &swapped->gameObject());
  // The list must hold the new character alone: adding it without taking out the old one would
  // fail here.
  EXPECT_EQ(LevelManager::Instance(scene)->Players(), std::vector<Character*>{swapped});
}

TEST_F(InterfaceTest, TheDisplayKeepsAnIconOnlyInFilledSlots) {
  Inventory& hotbar = AddInventory("SuitWeaponInventory", 3);
  GameObject& bar = scene.CreateGameObject("Hotbar");
  bar.AddComponent<InventoryDisplay>();
  hotbar.AddItem(dirt, 5);
  hotbar.AddItem(pickaxe, 1);
  engine.Frame(0.02f);
  // Looks the icon up afresh on each call, because icons come and go between frames and a kept
  // pointer could outlive its object.
  auto icon = [&](int slot) { return bar.transform().Find("Slot " + std::to_string(slot) + "/Icon"); };
  ASSERT_NE(bar.transform().Find("Slot 2"), nullptr);
  ASSERT_NE(icon(0), nullptr);
  EXPECT_EQ(icon(0)->gameObject().GetComponent<InventoryIcon>()->sprite, "BlockItemDirt.png");
  EXPECT_EQ(icon(0)->gameObject().GetComponent<InventoryIcon>()->quantity, 5);
  // The third slot object exists but holds no item, so it has no icon.
  EXPECT_EQ(icon(2), nullptr);

  // Uses up the whole stack of five. The pickaxe stays in slot 1 rather than moving up, which
  // leaves slot 0 as the first empty slot for the dirt added later.
  for (int i = 0; i < 5; ++i) hotbar.UseItem("BlockItemDirt");
  engine.Frame(0.02f);
  EXPECT_EQ(icon(0), nullptr) << "the last one used: the icon goes within the frame";
  hotbar.AddItem(dirt, 1);
  engine.Frame(0.02f);
  ASSERT_NE(icon(0), nullptr) << "and comes back when the slot fills again";
  ASSERT_NE(icon(1), nullptr);
  EXPECT_EQ(icon(1)->gameObject().GetComponent<InventoryIcon>()->sprite, "Pickaxe.png");
  EXPECT_EQ(bar.transform().Find("Slot 1")->gameObject().GetComponent<InventorySlot>()->index, 1);
}

}  // namespace
}  // namespace bw::test
