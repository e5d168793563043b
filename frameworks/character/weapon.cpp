/*
 * Runs one weapon use from input to damage: the cooldown and ammunition are checked, ammunition is
 * spent, the swing is triggered and targets in front of the holder are damaged. Remaining uses are
 * not stored here but read from a named inventory, so anything that changes that inventory changes
 * what the weapon can do.
 */
#include "frameworks/character/weapon.h"

#include <cmath>

#include "engine/core/components/animation_audio.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "frameworks/character/character.h"
#include "frameworks/character/health.h"
#include "frameworks/inventory/inventory.h"

namespace bw {

void Weapon::SetOwner(Character* owner) { owner_ = owner; }

bool Weapon::WeaponInputStart() {
  const double now = time().timeAsDouble();
  // lastUse_ starts at minus infinity, so the first use passes whatever the clock says. A refused
  // use leaves lastUse_ alone and does not restart the cooldown.
  if (now - lastUse_ < timeBetweenUses) return false;
  auto* ammo = GetComponent<WeaponAmmo>();
  if (ammo && !ammo->EnoughAmmoToFire()) {
    Log::Info("Out of uses", this);
    return false;
  }
  lastUse_ = now;
  if (ammo) ammo->ConsumeAmmo();
  Animator* animator = GetComponent<Animator>();
  if (!animator && owner_) animator = owner_->GetComponent<Animator>();
  if (animator) animator->SetTrigger(swingTrigger);
  HitInFront();
  return true;
}

void Weapon::HitInFront() {
  const Transform& holder = owner_ ? owner_->transform() : transform();
  const Vec3 origin = holder.position();
  const Vec3 forward = holder.forward();
  // Comparing cosines avoids an arccosine per target: 60 degrees gives 0.5, so a target whose
  // direction has a dot product of 0.5 or more with forward is hit.
  const float cosLimit = std::cos(hitAngle * kDeg2Rad);
  for (Health* health : scene().FindObjectsOfType<Health>()) {
    if (&health->gameObject() == &holder.gameObject() || &health->gameObject() == &gameObject()) continue;
    const Vec3 toTarget = health->transform().position() - origin;
    const float distance = glm::length(toTarget);
    if (distance > hitRange) continue;
    // A target at almost the same spot has no usable direction, so it skips the angle test and is
    // struck along forward.
    if (distance > 1e-4f && glm::dot(toTarget / distance, forward) < cosLimit) continue;
    health->Damage(damageCaused, &holder.gameObject(), flickerDuration, invincibilityDuration,
                   distance > 1e-4f ? toTarget / distance : forward);
  }
}

namespace {
Inventory* AmmoInventory(const Component& ammo, const std::string& name) {
  return Inventory::FindInventory(ammo.scene(), name);
}
}  // namespace

int WeaponAmmo::CurrentAmmoAvailable() const {
  Inventory* inventory = AmmoInventory(*this, ammoInventoryName);
  return inventory && !ammoID.empty() ? inventory->GetQuantity(ammoID) : 0;
}

void WeaponAmmo::ConsumeAmmo() {
  Inventory* inventory = AmmoInventory(*this, ammoInventoryName);
  if (!inventory) return;
  // UseItem removes one item per call and searches afresh, so one shot can draw on several stacks.
  for (int i = 0; i < ammoPerShot; ++i) {
    if (!inventory->UseItem(ammoID)) break;
  }
}

}  // namespace bw
