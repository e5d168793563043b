#pragma once
// The generation driver: keeps the block world filled with chunks around a moving reference
// point (a camera's position, sampled coarsely). Whenever the point has moved it lists every
// missing chunk origin within a radius, nearest first, and creates and fills them a few a frame
// through the generation action beside it.

#include <cstdint>
#include <functional>
#include <vector>

#include "blockworld/voxel_terrain.h"
#include "engine/core/component.h"
#include "engine/core/components/rendering.h"
#include "engine/core/routine.h"
#include "generation/base_generation.h"
#include "generation/remap.h"

namespace bw {

class Chunk;

class GenerationDriver : public Component {
 public:
  using GenerationAction = std::function<int16_t(int x, int y, int z)>;

  // Orders the chunk grid.
  struct Pair {
    float distance;
    Vec3 pos;
  };

  Ref<Camera> camera;
  float generationDistance = 8;
  float updateDistance = 8;
  int chunksPerFrame = 1;
  bool destroyUnusedChunks = true;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Binds the generation action beside the driver, if none is bound; then the main camera if
  // no camera is set.
  void TryAssign();
  // Binds `action` and clears the world, so that it is generated again with the new action.
  void SetGenerationAction(GenerationAction action);
  // Binds an action component without touching the world (a loaded world brings its own).
  void Bind(BaseGeneration& action);
  bool hasAction() const { return static_cast<bool>(generationAction_); }

  Routine UpdateGeneration();
  void GenerateChunk(Vec3 v, int ChunkSize);
  // Missing chunk origins within generationDistance of `pos`, nearest first; equal distances in
  // ascending x, then y, then z.
  std::vector<Vec3> GetChunkGrid(Vec3 pos, int chunkSize) const;

  static float Remap(float value, float iMin, float iMax, float oMin, float oMax) {
    return bw::Remap(value, iMin, iMax, oMin, oMax);
  }
  static float Step(float a, float b) { return a >= b ? 1.0f : 0.0f; }
  static float ChunkRound(float v, int ChunkSize);

  Vec3 referencePoint() const { return curPos_; }
  int64_t chunksGenerated() const { return chunkFrame_; }
  VoxelTerrain* terrain() const { return terrain_.get(); }

 protected:
  // Runs after every chunk this driver fills.
  virtual void AfterChunk(Chunk&) {}

 private:
  GenerationAction generationAction_;
  // The action component behind generationAction_, when it is one: asked a column at a time.
  Ref<BaseGeneration> boundAction_;
  Ref<VoxelTerrain> terrain_;
  Vec3 curPos_{0, 0, 0};
  int64_t chunkFrame_ = 0;
};

// The driver alone, for the caves.
class VoxelGenerationCave : public GenerationDriver {};

}  // namespace bw
