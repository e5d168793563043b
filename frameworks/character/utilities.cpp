#include "frameworks/character/utilities.h"

namespace bw {

void DestroyAllChildren(Transform& parent) {
  // Destroy waits for the end of the frame, so the list does not change under the loop.
  for (Transform* child : parent.children()) parent.gameObject().scene().Destroy(child->gameObject());
}

GameObject* FindTemplate(const Scene& scene, std::string_view name) {
  if (name.empty()) return nullptr;
  for (GameObject* object : scene.AllObjects()) {
    if (object->name == name) return object;
  }
  return nullptr;
}

}  // namespace bw
