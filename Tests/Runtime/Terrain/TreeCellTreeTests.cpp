// The trees' cells: leaves of up to 500 trees split at the middle of the longer horizontal extent, trees on one
// spot kept together, bases on the plane on the other side, insertion up to twice the leaf size; and the mesh
// range and cross-fade the tree renderer takes from the terrain's distances.
#include <cmath>
#include <vector>

#include "Runtime/Terrain/TreeCellTree.h"
#include "Runtime/Terrain/TreeRenderer.h"
#include "Tests/Runtime/Terrain/TerrainTestSupport.h"

using namespace terraintest;

namespace
{
typedef TerrainTest TreeCellTreeTest;

TreeInstance At(float x, float y, float z)
{
    TreeInstance tree;
    tree.position = TerrainVector3{x, y, z};
    return tree;
}

int CountLeaves(const TreeCell& cell)
{
    if (cell.IsLeaf())
        return 1;
    return CountLeaves(*cell.positive) + CountLeaves(*cell.other);
}

const Vector3f kOrigin(0, 0, 0);
const Vector3f kSize(1000, 100, 1000);

TEST_F(TreeCellTreeTest, LeavesSplitAtTheMiddleOfTheLongerExtentUnlessTheTreesShareOneSpot)
{
    TerrainData* data = NewTerrain("Forest");
    TreeDatabase& database = data->GetTreeDatabase();
    std::vector<TreeInstance>& trees = database.GetInstances();
    for (int i = 0; i < 500; ++i)
        trees.push_back(At(float(i) / 1000.0f, 0, 0.5f));
    std::unique_ptr<TreeCell> root = TreeCellTree::Build(database, trees, kOrigin, kSize, 500);
    EXPECT_TRUE(root->IsLeaf());
    EXPECT_EQ(root->trees.size(), 500u);

    // 501 along x from 0 to 500: split across x at 250, the bases at 250 and below on the other side.
    trees.push_back(At(0.5f, 0, 0.5f));
    root = TreeCellTree::Build(database, trees, kOrigin, kSize, 500);
    ASSERT_FALSE(root->IsLeaf());
    EXPECT_TRUE(root->trees.empty());
    EXPECT_EQ(root->normal.x, 1.0f);
    EXPECT_FLOAT_EQ(root->distance, -250.0f);
    EXPECT_EQ(root->positive->trees.size(), 250u);
    EXPECT_EQ(root->other->trees.size(), 251u); // 0 .. 250, the tree at 250 lies on the plane
    EXPECT_EQ(CountLeaves(*root), 2);
    EXPECT_FLOAT_EQ(root->bounds.GetMax().x, 500.0f);

    // 600 at one (x, z), at different heights: one leaf.
    trees.clear();
    for (int i = 0; i < 600; ++i)
        trees.push_back(At(0.3f, float(i) / 600.0f, 0.7f));
    root = TreeCellTree::Build(database, trees, kOrigin, kSize, 500);
    EXPECT_TRUE(root->IsLeaf());
    EXPECT_EQ(root->trees.size(), 600u);

    // None: an empty root.
    trees.clear();
    root = TreeCellTree::Build(database, trees, kOrigin, kSize, 500);
    EXPECT_TRUE(root->IsLeaf());
    EXPECT_TRUE(root->trees.empty());
}

TEST_F(TreeCellTreeTest, InsertionGrowsALeafToTwiceItsSizeThenAsksForARebuild)
{
    TerrainData* data = NewTerrain("Forest");
    TreeDatabase& database = data->GetTreeDatabase();
    std::vector<TreeInstance>& trees = database.GetInstances();
    for (int i = 0; i < 999; ++i)
        trees.push_back(At(0.25f, 0, 0.25f));
    std::unique_ptr<TreeCell> root = TreeCellTree::Build(database, trees, kOrigin, kSize, 500);
    ASSERT_TRUE(root->IsLeaf());
    trees.push_back(At(0.75f, 0, 0.25f));
    EXPECT_TRUE(TreeCellTree::Insert(*root, database, trees, kOrigin, kSize, 500));
    EXPECT_EQ(root->trees.size(), 1000u);
    EXPECT_FLOAT_EQ(root->bounds.GetMax().x, 750.0f);
    trees.push_back(At(0.9f, 0, 0.25f));
    EXPECT_FALSE(TreeCellTree::Insert(*root, database, trees, kOrigin, kSize, 500));
    EXPECT_EQ(root->trees.size(), 1000u);
    EXPECT_FLOAT_EQ(root->bounds.GetMax().x, 900.0f); // the bounds grew before the refusal
}

TEST(TreeDistancesTest, MeshRangeCrossFadeAndTheRuleWithoutBillboards)
{
    // The defaults: a tree 52 units away is a mesh fading towards its billboard.
    const TreeDistances defaults = ComputeTreeDistances(50, 5000, 5, true);
    EXPECT_EQ(defaults.start, 50.0f);
    EXPECT_EQ(defaults.crossFade, 5.0f);
    EXPECT_EQ(defaults.meshSqr, 55.0f * 55.0f);
    const float f = TreeCrossFade(defaults, 52.0f * 52.0f);
    EXPECT_NEAR(f, 0.648f, 1e-5f);
    EXPECT_NEAR(f + (1 - f) * 0.04f, 0.66208f, 1e-5f);
    EXPECT_EQ(TreeCrossFade(defaults, 50.0f * 50.0f), 1.0f);
    EXPECT_EQ(TreeCrossFade(defaults, 55.0f * 55.0f), 0.0f);
    // Billboards beyond the tree distance: every tree within it is a mesh.
    const TreeDistances near = ComputeTreeDistances(80, 60, 5, true);
    EXPECT_EQ(near.start, 60.0f);
    EXPECT_EQ(near.crossFade, 0.0f);
    EXPECT_EQ(near.treeSqr, near.meshSqr);
    // A negative cross-fade: full meshes.
    const TreeDistances sharp = ComputeTreeDistances(50, 5000, -1, true);
    EXPECT_EQ(sharp.crossFade, 0.0f);
    EXPECT_EQ(TreeCrossFade(sharp, 49.0f * 49.0f), 1.0f);
    // No billboards: meshes up to the billboard distance and nothing beyond.
    const TreeDistances none = ComputeTreeDistances(50, 5000, 5, false);
    EXPECT_EQ(none.treeSqr, 2500.0f);
    EXPECT_EQ(none.meshSqr, 2500.0f);
}
} // namespace
