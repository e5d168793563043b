/*
 * Opening or closing toggles the active flag of the direct children, while open_ remembers the
 * state so that Start can apply it again to children added since Awake.
 */
#include "frameworks/character/popup.h"

#include "engine/core/game_object.h"
#include "frameworks/character/utilities.h"

namespace bw {

void Popup::Awake() {
  open_ = startsOpen;
  ShowContent(open_);
}

void Popup::Open() {
  open_ = true;
  // Needed when the popup's own object starts inactive; Close leaves that object active.
  gameObject().SetActive(true);
  ShowContent(true);
}

void Popup::Close() {
  open_ = false;
  ShowContent(false);
}

void Popup::ShowContent(bool show) {
  for (Transform* child : transform().children()) child->gameObject().SetActive(show);
}

Popup* Popup::Find(const Scene& scene, std::string_view name) {
  GameObject* object = FindTemplate(scene, name);
  return object ? object->GetComponent<Popup>() : nullptr;
}

}  // namespace bw
