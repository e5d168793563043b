#pragma once
// The ability to hold one weapon at an attachment point. Equipping copies the weapon's template
// under the attachment point, so the held object is named "<template>(Clone)"; the attachment
// point's children are the held models.

#include "engine/core/clone_map.h"
#include "engine/core/ref.h"
#include "frameworks/character/character.h"
#include "frameworks/character/weapon.h"

namespace bw {

class CharacterHandleWeapon : public CharacterAbility {
 public:
  // Where held weapons go; the character's own object when unset.
  Ref<GameObject> weaponAttachment;
  // A template held from the start, if any.
  Ref<GameObject> initialWeapon;

  void Start() override;
  void OnCloned(const CloneMap& map) override;

  Weapon* CurrentWeapon() const { return currentWeapon_.get(); }
  Transform& WeaponAttachment() const;
  // Drops what is held and holds a copy of `weaponTemplate` (nothing when it is null).
  void ChangeWeapon(const GameObject* weaponTemplate);
  // Starts a use of the held weapon; false when nothing is held or it did not swing.
  bool ShootStart();

 private:
  Ref<Weapon> currentWeapon_;
  Ref<GameObject> heldObject_;
};

}  // namespace bw
