/*
 * Tests the registry, one per engine, that hands out shared assets by type and exact name. Both
 * parts form the key, so assets of different types can share a name without hiding each other.
 */
#include "engine/core/assets.h"

#include <gtest/gtest.h>

#include "engine/core/components/rendering.h"

namespace bw::test {
namespace {

// A plain struct, which shows that an asset needs no common base class.
struct Catalogue {
  int entries = 0;
};

TEST(AssetRegistryTest, FindsByTypeAndName) {
  Engine engine;
  AssetRegistry& assets = AssetRegistry::Of(engine);
  EXPECT_EQ(&assets, &AssetRegistry::Of(engine)) << "one registry per engine";

  auto stone = std::make_shared<Material>();
  auto catalogue = std::make_shared<Catalogue>(Catalogue{9});
  assets.Add("Blocks", stone);
  assets.Add("Blocks", catalogue);

  EXPECT_EQ(assets.Find<Material>("Blocks"), stone);
  EXPECT_EQ(assets.Find<Catalogue>("Blocks"), catalogue);
  EXPECT_EQ(assets.Find<Material>("blocks"), nullptr) << "names are exact";
  EXPECT_EQ(assets.Find<Texture>("Blocks"), nullptr) << "a name of another type is not found";
}

TEST(AssetRegistryTest, ReplacesListsAndRemoves) {
  Engine engine;
  AssetRegistry& assets = AssetRegistry::Of(engine);
  auto first = std::make_shared<Material>();
  auto second = std::make_shared<Material>();
  assets.Add("B", first);
  assets.Add("A", first);
  assets.Add("B", second);
  EXPECT_EQ(assets.Find<Material>("B"), second);
  // Replacing an asset keeps its place: names come in the order first added, so B stays ahead of
  // A.
  EXPECT_EQ(assets.Names<Material>(), (std::vector<std::string>{"B", "A"}));

  EXPECT_TRUE(assets.Remove<Material>("B"));
  // Removing a name that is already gone returns false and changes nothing.
  EXPECT_FALSE(assets.Remove<Material>("B"));
  EXPECT_EQ(assets.Find<Material>("B"), nullptr);
  EXPECT_EQ(assets.Names<Material>(), (std::vector<std::string>{"A"}));
}

}  // namespace
}  // namespace bw::test
