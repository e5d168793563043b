#include <gtest/gtest.h>

#include "tests/physics/block_mesh.h"
#include "tests/physics/physics_fixture.h"

namespace bw::test {
namespace {

class HitRecorder : public Component {
 public:
  void OnControllerColliderHit(const ControllerHit& hit) override { hits.push_back(hit); }
  std::vector<ControllerHit> hits;
};

// A chunk of ground four blocks deep (top at y = 4) with a wall of blocks from x = 12 to 14,
// and a slab 0.3 high lying on the ground from x = 6 to 8.
class CharacterTest : public PhysicsTest {
 protected:
  void SetUp() override {
    GameObject& chunk = scene.CreateGameObject("CHUNK_0");
    ground = &chunk.AddComponent<MeshCollider>();
    ground->SetSharedMesh(
        MakeBlockMesh(16, [](int x, int y, int) { return y < 4 || (x >= 12 && x < 14 && y < 8); }));
    slab = &AddBox("Slab", {7, 4.15f, 8}, {2, 0.3f, 16});
    GameObject& player = scene.CreateGameObject("Player");
    player.transform().SetPosition({3, 6, 8});
    controller = &player.AddComponent<CharacterController>();
    recorder = &player.AddComponent<HitRecorder>();
  }

  Vec3 position() const { return controller->transform().position(); }

  // Moves as a walking character does each frame, with a steady fall; returns the last flags.
  unsigned Walk(Vec3 across, int moves) {
    unsigned flags = 0;
    for (int i = 0; i < moves; ++i) {
      flags = controller->Move(across + Vec3(0, -0.1f, 0));
      engine.Frame(0.02f);
    }
    return flags;
  }

  MeshCollider* ground = nullptr;
  BoxCollider* slab = nullptr;
  CharacterController* controller = nullptr;
  HitRecorder* recorder = nullptr;
};

// The capsule's centre stands a radius plus half the straight part plus the skin above the floor.
constexpr float kStandingHeight = 1.0f + 0.08f;

TEST_F(CharacterTest, StandsWalksClimbsAStepIsStoppedByAWallAndFallsOffAnEdge) {
  Walk({0, 0, 0}, 20);
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_NEAR(position().y, 4 + kStandingHeight, 0.01f);
  ASSERT_FALSE(recorder->hits.empty());
  EXPECT_EQ(recorder->hits.back().collider, ground);

  // Onto the slab: the step of 0.3 is within the controller's step offset.
  Walk({0.1f, 0, 0}, 40);
  EXPECT_NEAR(position().x, 7, 0.01f);
  EXPECT_NEAR(position().y, 4.3f + kStandingHeight, 0.01f);
  EXPECT_TRUE(controller->isGrounded());

  // Off the slab and on to the wall, which stops it a radius and a skin short (give or take
  // the sweep's precision against triangles).
  recorder->hits.clear();
  const unsigned flags = Walk({0.1f, 0, 0}, 60);
  EXPECT_NEAR(position().x, 12 - 0.5f - 0.08f, 0.03f);
  EXPECT_NEAR(position().y, 4 + kStandingHeight, 0.01f);
  EXPECT_TRUE(flags & kCollidedSides);
  EXPECT_TRUE(flags & kCollidedBelow);
  EXPECT_TRUE(std::any_of(
      recorder->hits.begin(), recorder->hits.end(),
      [&](const ControllerHit& h) { return h.collider == ground && h.normal.x < -0.9f; }));

  // Along the wall: the push into it turns into a slide.
  const float z = position().z;
  Walk({0.1f, 0, 0.1f}, 10);
  EXPECT_NEAR(position().x, 12 - 0.5f - 0.08f, 0.03f);
  EXPECT_NEAR(position().z, z + 1.0f, 0.02f);

  // Back across the chunk and over its edge at x = 0.
  Walk({-0.2f, 0, 0}, 60);
  EXPECT_LT(position().x, -0.5f);
  EXPECT_FALSE(controller->isGrounded());
  const float falling = position().y;
  Walk({0, 0, 0}, 5);
  EXPECT_NEAR(position().y, falling - 0.5f, 1e-3f);
}

TEST_F(CharacterTest, AStepHigherThanTheOffsetStopsIt) {
  slab->transform().SetPosition({7, 4.25f, 8});
  slab->size = {2, 0.5f, 16};
  Walk({0, 0, 0}, 20);
  Walk({0.1f, 0, 0}, 40);
  // Its round bottom meets the ledge's top edge, a little nearer than a flat face would let it.
  EXPECT_LT(position().x, 5.51f);
  EXPECT_GT(position().x, 5.4f);
  EXPECT_NEAR(position().y, 4 + kStandingHeight, 0.01f);
}

TEST_F(CharacterTest, MovedIntoABlockItStepsOutAndATeleportIsFollowed) {
  Walk({0, 0, 0}, 20);
  // Placed by hand two units up, as a character is when a block is put under it.
  controller->transform().SetPosition(position() + Vec3(0, 2, 0));
  Walk({0, 0, 0}, 1);
  EXPECT_FALSE(controller->isGrounded()) << "it fell from where it was put, not from the floor";
  EXPECT_NEAR(position().y, 4 + kStandingHeight + 1.9f, 0.01f);

  // A box appears around its feet: the next move lifts it out.
  AddBox("Block", {3, 4.5f, 8}, {1, 1, 1});
  Walk({0, 0, 0}, 30);
  EXPECT_NEAR(position().y, 5 + kStandingHeight, 0.02f);
  EXPECT_TRUE(controller->isGrounded());
}

TEST_F(CharacterTest, RaysAndOverlapsSeeTheCharacterWhereItIs) {
  Walk({0.1f, 0, 0}, 10);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(scene, position() + Vec3(0, 0, -5), {0, 0, 1}, hit, 10));
  EXPECT_EQ(hit.collider, controller);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  const auto found = Physics::OverlapBox(scene, position(), Vec3(0.2f));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], controller);
}

}  // namespace
}  // namespace bw::test
