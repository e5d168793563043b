/*
 * Queues instanced draws for one frame and marks object trees as static. The queue reuses its
 * slots: used_ counts the live ones at the front of draws_, and EndOfFrame resets it without
 * shrinking the vector. StaticBatch tests each object's ancestry first and flags the subtree only
 * if that passes.
 */
#include "engine/core/graphics.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace bw {

void Graphics::DrawMeshInstanced(const std::shared_ptr<Mesh>& mesh,
                                 const std::shared_ptr<Material>& material,
                                 std::span<const Mat4> matrices) {
  if (!mesh || !material || matrices.empty()) return;
  // Grows only when every slot is taken: with 3 slots, a fourth draw adds one, while a second
  // reuses draws_[1].
  if (used_ == draws_.size()) draws_.emplace_back();
  InstancedDraw& draw = draws_[used_++];
  draw.mesh = mesh;
  draw.material = material;
  draw.matrices.assign(matrices.begin(), matrices.end());
}

void Graphics::EndOfFrame() {
  // Let go of the meshes and materials; keep the matrix storage.
  for (size_t i = 0; i < used_; ++i) {
    draws_[i].mesh.reset();
    draws_[i].material.reset();
  }
  used_ = 0;
}

namespace {

void MarkStatic(GameObject& object) {
  object.isStatic = true;
  for (Transform* child : object.transform().children()) MarkStatic(child->gameObject());
}

bool IsUnder(const GameObject& object, const GameObject& root) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (&t->gameObject() == &root) return true;
  }
  return false;
}

}  // namespace

int StaticBatch(std::span<GameObject* const> objects, const GameObject& root) {
  int taken = 0;
  for (GameObject* o : objects) {
    if (!o) continue;
    if (!IsUnder(*o, root)) {
      Log::Warning("Static batching: \"" + o->name + "\" is not under its batch root", o);
      continue;
    }
    MarkStatic(*o);
    // Counts list entries, not descendants: an object with five children adds one.
    ++taken;
  }
  return taken;
}

}  // namespace bw
