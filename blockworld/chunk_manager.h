#pragma once
// Chunk visibility: every chunk's object carries one. At a fixed rate it shows its chunk when
// the main camera is within the store's render distance and hides it otherwise, and releases a
// chunk that was shown, never edited and is now beyond the dispose distance. It also carries
// the chunk's "edited" flag, which keeps edited chunks alive and marks them for saving.

#include "engine/core/component.h"
#include "engine/core/components/rendering.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace bw {

class Chunk;

class ChunkManager : public Component {
 public:
  ChunkManager() = default;
  explicit ChunkManager(Chunk* chunk) : parent(chunk) {}
  // A copy keeps the settings; only a chunk can give it a chunk.
  ChunkManager(const ChunkManager& other)
      : Component(other), destroyUnused(other.destroyUnused), updateRate(other.updateRate) {}

  // Whether this chunk may be released by distance.
  bool destroyUnused = false;
  // Edited since it was created; never cleared.
  bool dirty = false;
  // Seconds between two evaluations.
  float updateRate = 0.5f;
  Chunk* parent = nullptr;
  // The scene's main camera, looked up once and shared by every chunk.
  static inline Ref<Camera> camera;

  // The chunk's centre in the world.
  Vec3 centeredPosition() const;

  void Update() override;
  // The chunk is going away; its object follows at the end of the frame.
  void Detach();

 private:
  void UpdateChunk();

  float timer_ = 0;
  bool wasVisible_ = false;
  bool detached_ = false;
};

}  // namespace bw
