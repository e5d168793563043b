#pragma once
// Small helpers the game reaches for: component lookups and tidying a transform's children.

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace bw {

// The component of type T on `object`, without building a list; null when there is none.
template <class T>
T* GetComponentNoAlloc(const GameObject& object) {
  return object.GetComponent<T>();
}

// Destroys every child of `parent` (at the end of the frame, as any destroy).
void DestroyAllChildren(Transform& parent);

// An object by name, active or not: templates sit inactive in the scene. Null for an empty name.
GameObject* FindTemplate(const Scene& scene, std::string_view name);

}  // namespace bw
