/*
 * Holds one weapon as an instantiated copy of a template, parented to the attachment point.
 * ChangeWeapon replaces the copy and makes this character its owner; ShootStart passes the input
 * on to it.
 */
#include "frameworks/character/character_handle_weapon.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace bw {

void CharacterHandleWeapon::Start() {
  // A weapon equipped before Start is kept.
  if (initialWeapon && !heldObject_) ChangeWeapon(initialWeapon.get());
}

void CharacterHandleWeapon::OnCloned(const CloneMap& map) {
  weaponAttachment = map.Remap(weaponAttachment);
  currentWeapon_ = map.Remap(currentWeapon_);
  heldObject_ = map.Remap(heldObject_);
}

Transform& CharacterHandleWeapon::WeaponAttachment() const {
  return weaponAttachment ? weaponAttachment->transform() : transform();
}

void CharacterHandleWeapon::ChangeWeapon(const GameObject* weaponTemplate) {
  if (heldObject_) scene().Destroy(*heldObject_);
  heldObject_.reset();
  currentWeapon_.reset();
  // Checked after the removal, so a null template or a forbidden ability leaves the hands empty.
  if (!weaponTemplate || !abilityPermitted) return;
  GameObject& held = scene().Instantiate(*weaponTemplate, &WeaponAttachment());
  held.SetActive(true);
  heldObject_ = held;
  currentWeapon_ = held.GetComponent<Weapon>();
  if (currentWeapon_) currentWeapon_->SetOwner(character());
}

bool CharacterHandleWeapon::ShootStart() {
  if (!abilityPermitted || !currentWeapon_) return false;
  return currentWeapon_->WeaponInputStart();
}

}  // namespace bw
