/*
 * Decides by camera distance whether a chunk is shown, hidden or released. Update counts a timer
 * down and calls UpdateChunk once it has run out. Detach, called as the chunk is destroyed, ends
 * this for good.
 */
#include "blockworld/chunk_manager.h"

#include <glm/geometric.hpp>

#include "blockworld/chunk.h"
#include "blockworld/voxel_terrain.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace bw {

Vec3 ChunkManager::centeredPosition() const {
  // A chunk of size 16 at the origin has its centre at 8 on each axis.
  const float half = parent ? static_cast<float>(parent->size()) * 0.5f : 0.0f;
  return transform().position() + Vec3(half);
}

void ChunkManager::Update() {
  if (detached_) return;
  if (timer_ > 0) {
    timer_ -= time().deltaTime();
    return;
  }
  timer_ = updateRate;
  UpdateChunk();  // may release the chunk, and with it this component's reason to be
}

void ChunkManager::Detach() {
  parent = nullptr;
  detached_ = true;
}

void ChunkManager::UpdateChunk() {
  if (!parent || !parent->parent()) {
    Log::Error(
        "ChunkManager has been created without a chunk and/or terrain, please do not manually "
        "assign ChunkManager.",
        &gameObject());
    return;
  }
  // A camera of a scene that is no longer ours counts as absent too.
  if (!camera || &camera->scene() != &scene()) camera = Camera::main(scene());
  if (!camera) {
    Log::Warning("There is no main camera avaliable for ChunkManager", &gameObject());
    return;
  }
  const VoxelTerrain& store = *parent->parent();
  Vec3 eye = camera->transform().position();
  Vec3 centre = centeredPosition();
  // Levelling both heights leaves only the horizontal distance.
  if (store.ignoreYAxis) eye.y = centre.y = 0;
  const float d = glm::distance(eye, centre);

  parent->SetVisible(d <= store.renderDistance);
  if (d <= store.renderDistance) {
    wasVisible_ = true;
    return;
  }
  // Reached only beyond the render distance. A chunk not yet shown is kept, however far away it
  // was made. Delete destroys the chunk, so parent must not be used afterwards.
  if (!dirty && wasVisible_ && destroyUnused && d > store.disposeDistance) parent->Delete();
}

}  // namespace bw
