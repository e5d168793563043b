/*
 * Checks a character that carries and swings a tool, and the health that such swings take away.
 * Equipping a hotbar slot clones the item's weapon template into the character's hand; a swing
 * then uses up ammunition counted in an inventory and damages what stands in front. Destroyed
 * objects linger until the end of the frame, so several tests run a frame before checking that
 * something is gone. The health tests call Damage directly and step time forward to pass its
 * timers.
 */
#include "frameworks/character/character.h"

#include <gtest/gtest.h>

#include "engine/core/components/animation_audio.h"
#include "frameworks/character/character_handle_weapon.h"
#include "frameworks/character/character_inventory.h"
#include "frameworks/character/health.h"
#include "frameworks/character/utilities.h"
#include "frameworks/character/weapon.h"
#include "tests/frameworks/framework_fixture.h"

namespace bw::test {
namespace {

class CharacterTest : public FrameworkTest {
 protected:
  CharacterTest() {
    player.tag = "Player";
    character.characterType = Character::CharacterType::Player;
    hands.weaponAttachment = hand;
    hand.transform().SetParent(&player.transform());
    // With the holder inactive, the template lies dormant below it, while a copy placed in the
    // hand becomes active.
    templates.SetActive(false);
    pickaxeTemplate.transform().SetParent(&templates.transform());
    pickaxeTemplate.AddComponent<Weapon>();
    WeaponAmmo& ammo = pickaxeTemplate.AddComponent<WeaponAmmo>();
    // Matches the item ID of the pickaxe, so the pickaxes in the durability inventory serve as
    // uses.
    ammo.ammoID = "Pickaxe";
    pickaxeTemplate.AddComponent<Animator>();
  }

  // The base class is complete by now, so its scene can already be used in these initialisers.
  Inventory& hotbar = AddInventory("SuitWeaponInventory", 4);
  Inventory& durability = AddInventory("SuitDurabilityInventory", 4);
  GameObject& player = scene.CreateGameObject("Player");
  Character& character = player.AddComponent<Character>();
  CharacterInventory& carrying = player.AddComponent<CharacterInventory>();
  CharacterHandleWeapon& hands = player.AddComponent<CharacterHandleWeapon>();
  GameObject& hand = scene.CreateGameObject("Hand");
  GameObject& templates = scene.CreateGameObject("Templates");
  // Must match, letter for letter, the weapon template name the fixture gives the pickaxe.
  GameObject& pickaxeTemplate = scene.CreateGameObject("picakxequip3");
};

TEST_F(CharacterTest, AbilitiesAreFoundByType) {
  EXPECT_EQ(Character::Of(player), &character);
  EXPECT_EQ(character.FindAbility<CharacterInventory>(), &carrying);
  EXPECT_EQ(carrying.HandleWeapon(), &hands);
  EXPECT_EQ(carrying.WeaponInventory(), &hotbar);
  // The fixture here adds no "SuitMainInventory", so the lookup ends in null.
  EXPECT_EQ(carrying.MainInventory(), nullptr);
  EXPECT_EQ(character.FindAbility<Health>(), nullptr);
  // The hand is a child of the player, yet the lookup does not climb to the parent's Character.
  EXPECT_EQ(Character::Of(hand), nullptr);
}

TEST_F(CharacterTest, EquippingHoldsACopyOfTheTemplateNamedAfterIt) {
  hotbar.AddItem(pickaxe, 1);
  hotbar.AddItem(dirt, 3);
  ASSERT_TRUE(hotbar.EquipItem(0));
  Weapon* held = hands.CurrentWeapon();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->gameObject().name, "picakxequip3(Clone)");
  EXPECT_EQ(held->transform().parent(), &hand.transform());
  EXPECT_TRUE(held->gameObject().activeInHierarchy());
  EXPECT_EQ(held->Owner(), &character);
  EXPECT_EQ(hotbar.GetQuantity("Pickaxe"), 1) << "equipping leaves the item where it is";

  // Dirt is defined without a weapon template. A refused call must leave the held weapon alone.
  EXPECT_FALSE(hotbar.EquipItem(1)) << "dirt has nothing to hold";
  EXPECT_FALSE(hotbar.EquipItem(3)) << "empty slot";
  EXPECT_EQ(hands.CurrentWeapon(), held);

  // Equipping the same slot again makes a fresh copy. The old one goes by the end of the frame, so
  // held must not be used after that.
  ASSERT_TRUE(hotbar.EquipItem(0));
  engine.Frame(0.02f);
  EXPECT_EQ(hand.transform().childCount(), 1) << "the old copy is gone";
}

TEST_F(CharacterTest, DestroyingTheAttachmentsChildrenEmptiesTheHand) {
  hotbar.AddItem(pickaxe, 1);
  hotbar.EquipItem(0);
  ASSERT_NE(hands.CurrentWeapon(), nullptr);
  DestroyAllChildren(hands.WeaponAttachment());
  EXPECT_NE(hands.CurrentWeapon(), nullptr) << "until the end of the frame";
  engine.Frame(0.02f);
  EXPECT_EQ(hands.CurrentWeapon(), nullptr);
  EXPECT_EQ(hand.transform().childCount(), 0);
}

TEST_F(CharacterTest, ASwingUsesUpAmmunitionAndHitsOnlyWhatIsInFront) {
  // A pickaxe stacks only to 1, so these take two slots and give two uses. The one in the hotbar
  // is not counted, or the total below would be 3.
  durability.AddItem(pickaxe, 1);
  durability.AddItem(pickaxe, 1);
  hotbar.AddItem(pickaxe, 1);
  hotbar.EquipItem(0);
  GameObject& front = scene.CreateGameObject("Sheep");
  // The player stands unturned at the origin and faces +z, so this one is in front and the other
  // behind.
  front.transform().SetPosition({0, 0, 1});
  Health& frontHealth = front.AddComponent<Health>();
  GameObject& behind = scene.CreateGameObject("Chicken");
  behind.transform().SetPosition({0, 0, -1});
  Health& behindHealth = behind.AddComponent<Health>();
  Health& own = player.AddComponent<Health>();

  WeaponAmmo* ammo = hands.CurrentWeapon()->GetComponent<WeaponAmmo>();
  EXPECT_EQ(ammo->CurrentAmmoAvailable(), 2);
  ASSERT_TRUE(hands.ShootStart());
  EXPECT_EQ(ammo->CurrentAmmoAvailable(), 1);
  EXPECT_TRUE(hands.CurrentWeapon()->GetComponent<Animator>()->ConsumeTrigger("Swing"));
  EXPECT_EQ(frontHealth.current, 9);
  EXPECT_EQ(behindHealth.current, 10);
  EXPECT_EQ(own.current, 10);
  EXPECT_FALSE(hands.ShootStart()) << "cooling down";

  engine.Frame(0.3f);
  ASSERT_TRUE(hands.ShootStart());
  // From 1 to 0: the refused swing in between cost nothing.
  EXPECT_EQ(ammo->CurrentAmmoAvailable(), 0);
  // Waits out the cooldown again, so that only the lack of ammunition can cause the refusal.
  engine.Frame(0.3f);
  EXPECT_FALSE(hands.ShootStart()) << "no uses left";
}

class HealthTest : public FrameworkTest {
 protected:
  GameObject& sheep = scene.CreateGameObject("Sheep");
  Health& health = sheep.AddComponent<Health>();
};

TEST_F(HealthTest, DamageInvincibilityAndGain) {
  // The hit starts 0.5 s of flicker and 1 s of invincibility. After two frames of 0.3 s the
  // flicker is over; after four, 1.2 s in all, damage counts again and 7 becomes 4.
  health.Damage(3, nullptr, 0.5f, 1.0f, Vec3(0, 0, 1));
  EXPECT_EQ(health.current, 7);
  EXPECT_TRUE(health.IsFlickering());
  health.Damage(3, nullptr, 0, 0, Vec3(0.0f));
  EXPECT_EQ(health.current, 7) << "invincible right after a hit";
  engine.Frame(0.3f);
  engine.Frame(0.3f);
  EXPECT_FALSE(health.IsFlickering());
  engine.Frame(0.3f);
  engine.Frame(0.3f);
  health.Damage(3, nullptr, 0, 0, Vec3(0.0f));
  EXPECT_EQ(health.current, 4);
  // The gain stops at the maximum: 4 + 100 gives 10.
  health.Gain(100, nullptr);
  EXPECT_EQ(health.current, 10);
  health.invulnerable = true;
  health.Damage(3, nullptr, 0, 0, Vec3(0.0f));
  EXPECT_EQ(health.current, 10);
}

TEST_F(HealthTest, TheDeadAreDestroyedOrRespawned) {
  int deaths = 0;
  health.onDeath.push_back([&] { ++deaths; });
  Ref<GameObject> watched(sheep);
  health.Damage(50, nullptr, 0, 0, Vec3(0.0f));
  EXPECT_EQ(health.current, 0);
  EXPECT_TRUE(health.IsDead());
  int hits = 0;
  // Added after the fatal blow, so it can count only hits on the dead sheep.
  health.onHit.push_back([&](int) { ++hits; });
  health.Damage(1, nullptr, 0, 0, Vec3(0.0f));
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(hits, 0) << "the dead take no more damage";
  engine.Frame(0.02f);
  EXPECT_FALSE(watched);

  GameObject& player = scene.CreateGameObject("Player");
  // Set before Health is added, because that is when the respawn point is taken. The later move to
  // (10, 0, 0) must not change it.
  player.transform().SetPosition({3, 4, 5});
  Health& life = player.AddComponent<Health>();
  life.respawnOnDeath = true;
  life.respawnDelay = 1.0f;
  // Differs from the maximum of 10, to show that a respawn restores the initial value.
  life.initial = 8;
  player.transform().SetPosition({10, 0, 0});
  life.Damage(50, nullptr, 0, 0, Vec3(0.0f));
  engine.Frame(0.3f);
  EXPECT_TRUE(life.IsDead());
  // Brings the total to 1.5 s, past the delay of 1 s; the single frame before had reached only 0.3
  // s.
  for (int i = 0; i < 4; ++i) engine.Frame(0.3f);
  EXPECT_FALSE(life.IsDead());
  EXPECT_EQ(life.current, 8);
  EXPECT_EQ(player.transform().position(), Vec3(3, 4, 5));
}

}  // namespace
}  // namespace bw::test
