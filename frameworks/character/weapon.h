#pragma once
// Held weapons and tools. A use plays the swing and hits what stands in front of the holder;
// a weapon with ammunition counts its remaining uses in an inventory.

#include <limits>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace bw {

class Character;

class Weapon : public Component {
 public:
  int damageCaused = 1;
  // What counts as in front: closer than this, and within this many degrees of the holder's
  // forward axis.
  float hitRange = 1.5f;
  float hitAngle = 60.0f;
  float timeBetweenUses = 0.3f;
  float flickerDuration = 0.2f;
  float invincibilityDuration = 0.5f;
  // Set on the weapon's animator (or its holder's) to play the swing.
  std::string swingTrigger = "Swing";

  void SetOwner(Character* owner);
  Character* Owner() const { return owner_.get(); }

  // Uses the weapon now unless it is cooling down or out of ammunition; true when it swung.
  bool WeaponInputStart();

 private:
  void HitInFront();

  Ref<Character> owner_;
  double lastUse_ = -std::numeric_limits<double>::infinity();
};

class WeaponAmmo : public Component {
 public:
  // The item whose quantity in the ammunition inventory is the count of remaining uses.
  std::string ammoID;
  std::string ammoInventoryName = "SuitDurabilityInventory";
  int ammoPerShot = 1;

  int CurrentAmmoAvailable() const;
  bool EnoughAmmoToFire() const { return CurrentAmmoAvailable() >= ammoPerShot; }
  void ConsumeAmmo();
};

}  // namespace bw
