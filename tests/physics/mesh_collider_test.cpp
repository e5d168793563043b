#include <algorithm>

#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <gtest/gtest.h>

#include "engine/physics/grid_mesh_shape.h"
#include "tests/physics/block_mesh.h"
#include "tests/physics/physics_fixture.h"

namespace bw::test {
namespace {

using MeshColliderTest = PhysicsTest;

std::shared_ptr<Mesh> GroundMesh(int height) {
  return MakeBlockMesh(16, [height](int, int y, int) { return y < height; });
}

TEST_F(MeshColliderTest, RebuildingAfterTheMeshChangedMovesTheSurface) {
  GameObject& chunk = scene.CreateGameObject("CHUNK_0");
  chunk.transform().SetPosition({16, 0, 0});
  MeshCollider& collider = chunk.AddComponent<MeshCollider>();
  auto mesh = GroundMesh(2);
  collider.SetSharedMesh(mesh);
  auto surface = [&]() {
    RaycastHit hit;
    return world.Raycast({20, 10, 5}, {0, -1, 0}, hit) ? 10 - hit.distance : -1.0f;
  };
  EXPECT_NEAR(surface(), 2.0f, 1e-3f);

  // The chunk's mesh is refilled in place; until the collider is told, the old shape stays.
  auto taller = GroundMesh(5);
  mesh->SetVertices(taller->vertices());
  mesh->SetTriangles(taller->triangles());
  Steps(1);
  EXPECT_NEAR(surface(), 2.0f, 1e-3f);

  collider.SetSharedMesh(nullptr);
  collider.SetSharedMesh(mesh);
  Steps(1);
  EXPECT_NEAR(surface(), 5.0f, 1e-3f);

  // A ray from inside the ground sees no back faces; without a mesh there is nothing to hit.
  RaycastHit hit;
  EXPECT_FALSE(world.Raycast({20, 1, 5}, {0, 1, 0}, hit, 2));
  collider.SetSharedMesh(nullptr);
  Steps(1);
  EXPECT_EQ(surface(), -1.0f);
}

TEST_F(MeshColliderTest, LargeTrianglesAcrossManyCellsAreFoundOnceAndScaled) {
  // A ramp of two triangles rising 10 over 40 along x, with a small marker far off that
  // stretches the mesh's bounds, so that each ramp triangle spans many cells.
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices(
      {{0, 0, 0}, {0, 0, 40}, {40, 10, 40}, {40, 10, 0}, {0, 30, 0}, {0.5f, 30, 0}, {0, 30, 0.5f}});
  mesh->SetTriangles({0, 1, 2, 2, 3, 0, 4, 6, 5});
  GameObject& ramp = scene.CreateGameObject("Ramp");
  ramp.AddComponent<MeshCollider>().SetSharedMesh(mesh);
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({20, 50, 20}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 5.0f, 1e-3f);
  EXPECT_GT(hit.normal.y, 0.9f);
  // Every triangle the box reaches once, however many cells it lies in.
  GridMeshShape shape(mesh->vertices(), mesh->triangles(), mesh->bounds());
  struct Counter : btTriangleCallback {
    void processTriangle(btVector3*, int, int index) override { seen.push_back(index); }
    std::vector<int> seen;
  } counter;
  shape.processAllTriangles(&counter, btVector3(-1, -1, -1), btVector3(41, 11, 41));
  std::sort(counter.seen.begin(), counter.seen.end());
  EXPECT_EQ(counter.seen, (std::vector<int>{0, 1}));
  counter.seen.clear();
  shape.processAllTriangles(&counter, btVector3(-1, -1, -1), btVector3(41, 41, 41));
  EXPECT_EQ(counter.seen.size(), 3u);

  ramp.transform().SetLocalScale({1, 2, 1});
  Steps(1);
  ASSERT_TRUE(world.Raycast({20, 50, 20}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 10.0f, 1e-3f);
}

TEST_F(MeshColliderTest, AConvexMeshCollidesAsItsHull) {
  GameObject& rock = scene.CreateGameObject("Rock");
  MeshCollider& collider = rock.AddComponent<MeshCollider>();
  collider.convex = true;
  collider.SetSharedMesh(MakeBlockMesh(2, [](int x, int, int z) { return x == 0 || z == 0; }));
  RaycastHit hit;
  // The hull fills in the missing corner cell of the L-shaped mesh.
  ASSERT_TRUE(world.Raycast({1.5f, 5, 1.5f}, {0, -1, 0}, hit));
  EXPECT_GT(10 - hit.distance, 6.9f);
}

}  // namespace
}  // namespace bw::test
