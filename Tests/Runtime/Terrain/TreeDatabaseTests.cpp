#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Tests/Runtime/Terrain/TerrainTestSupport.h"

using namespace terraintest;

namespace
{
typedef TerrainTest TreeDatabaseTest;

int16_t TreeGround(int x, int) { return static_cast<int16_t>(x * 1000); }

TreeInstance Tree(float x, float y, float z, int index)
{
    TreeInstance tree;
    tree.position = TerrainVector3{x, y, z};
    tree.index = index;
    return tree;
}

TEST_F(TreeDatabaseTest, ValidationClampsPositionsAndRemovesInvalidPrototypesWithOneErrorEach)
{
    TerrainData* data = NewTerrain();
    TreeDatabase& trees = data->GetTreeDatabase();
    trees.GetTreePrototypeList().resize(2);
    trees.GetInstances() = {Tree(0.1f, 0, 0, 5), Tree(0, 0, 0, -1), Tree(1.2f, -0.3f, 0.5f, 1), Tree(0, 0, 0, 5),
                            Tree(0, 0, 0, -1), Tree(0, 0, 0, 5), Tree(std::nanf(""), 0.5f, 0.5f, 0)};
    trees.ValidateTrees();
    ASSERT_EQ(trees.GetInstances().size(), 2u);
    EXPECT_EQ(trees.GetInstances()[0].position, (TerrainVector3{1.0f, 0.0f, 0.5f}));
    EXPECT_EQ(trees.GetInstances()[1].position, (TerrainVector3{0.0f, 0.5f, 0.5f}));
    ASSERT_EQ(CountLogged("Tree removed: invalid prototype index"), 2);
    EXPECT_NE(messages[0].find("index -1"), std::string::npos);
    EXPECT_NE(messages[1].find("index 5"), std::string::npos);
    EXPECT_TRUE(TerrainMessages().empty());
}

TEST_F(TreeDatabaseTest, AddingAndRemovingTreesSeatsThemAndNotifiesUsers)
{
    TerrainData* data = NewTerrain();
    FillHeights(data->GetHeightmap(), 0, Vector3f(1, 100, 1), &TreeGround);
    Orvel::GameObject* user = NewUser();
    data->AddUser(user);
    TreeDatabase& trees = data->GetTreeDatabase();
    trees.GetTreePrototypeList().resize(4);

    EXPECT_FALSE(trees.AddTree(Tree(0.5f, 0, 0.5f, 4)));
    EXPECT_TRUE(Logged("Cannot add tree instance: invalid prototype index 4"));
    EXPECT_TRUE(TerrainMessages().empty());
    ASSERT_TRUE(trees.AddTree(Tree(0.5f, 0.9f, 0.5f, 3)));
    EXPECT_NEAR(trees.GetInstances()[0].position.y, 8000.0f / 32766.0f, 1e-5f);
    EXPECT_EQ(TerrainMessages().back(), std::make_pair(user->GetInstanceID(), int(kTerrainTreeInstancesChanged)));

    trees.GetInstances() = {Tree(0.5f, 0, 0.5f, 3), Tree(0.5f, 0, 0.5001f, 3), Tree(0.5f, 0, 0.5f, 1)};
    TerrainMessages().clear();
    EXPECT_EQ(trees.RemoveTrees(0.5f, 0.5f, 0.0f, -1), 2); // only the exact point, any prototype
    EXPECT_EQ(trees.GetInstances().size(), 1u);
    EXPECT_EQ(TerrainMessages().size(), 1u);
    trees.GetInstances().push_back(Tree(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(trees.RemoveTrees(0.5f, 0.5f, 1.0f, 3), 1); // never another prototype, however close
    ASSERT_EQ(trees.GetInstances().size(), 1u);
    EXPECT_EQ(trees.GetInstances()[0].index, 1);
    EXPECT_EQ(trees.RemoveTrees(0.9f, 0.9f, 0.1f, -1), 0);
    EXPECT_EQ(TerrainMessages().size(), 2u);

    // A flat terrain without height places trees at 0.
    TerrainData* sea = NewTerrain("Sea");
    FillHeights(sea->GetHeightmap(), 0, Vector3f(1, 0, 1), &TreeGround);
    sea->GetTreeDatabase().GetTreePrototypeList().resize(1);
    sea->GetTreeDatabase().GetInstances() = {Tree(0.5f, 0.7f, 0.5f, 0)};
    sea->GetTreeDatabase().RecalculateTreePositions();
    EXPECT_EQ(sea->GetTreeDatabase().GetInstances()[0].position.y, 0.0f);
}

TEST_F(TreeDatabaseTest, RefreshWithoutPrototypesStillFlushesAndLeavesEveryTreeInvalid)
{
    TerrainData* data = NewTerrain();
    Orvel::GameObject* user = NewUser();
    data->AddUser(user);
    data->GetTreeDatabase().GetInstances() = {Tree(0.2f, 0, 0.2f, 0), Tree(0.4f, 0, 0.4f, 1)};
    data->GetTreeDatabase().RefreshPrototypes();
    EXPECT_TRUE(data->GetTreeDatabase().GetPrototypes().empty());
    EXPECT_EQ(TerrainMessages(), (std::vector<std::pair<int32_t, int>>{{user->GetInstanceID(), kTerrainFlushRenderers}}));
    data->CheckConsistency();
    EXPECT_TRUE(data->GetTreeDatabase().GetInstances().empty());
}

TEST_F(TreeDatabaseTest, PrototypesReportWhatTheirPrefabLacksAndMeasureTheirMesh)
{
    TerrainData* data = NewTerrain("Forest");
    TreeDatabase& trees = data->GetTreeDatabase();
    Orvel::GameObject* bare = NewUser("Bare");
    Orvel::GameObject* tree = NewUser("Pine");
    Mesh* mesh = static_cast<Mesh*>(Object::CreateObjectByClassID(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->SetBounds(AABB(Vector3f(0, 5, 0), Vector3f(2, 5, 3)));
    MeshFilter* filter =
        static_cast<MeshFilter*>(Object::CreateObjectByClassID(MeshFilter::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    filter->Reset();
    tree->AttachComponent(*filter);
    filter->SetSharedMesh(mesh->GetInstanceID());
    MeshRenderer* renderer = static_cast<MeshRenderer*>(
        Object::CreateObjectByClassID(MeshRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    renderer->Reset();
    tree->AttachComponent(*renderer);
    // One material without a shader: no billboard shader, no cutoff and no colour of its own.
    Orvel::Material* bark = Orvel::Material::CreateMaterial(nullptr, 0);
    renderer->SetMaterial(PPtr<Orvel::Material>(bark), 0);

    trees.GetTreePrototypeList() = {TreePrototype{TerrainGameObjectRef{987654}, 1.0f},
                                    TreePrototype{TerrainGameObjectRef{bare->GetInstanceID()}, 1.0f},
                                    TreePrototype{TerrainGameObjectRef{tree->GetInstanceID()}, 0.25f}};
    trees.RefreshPrototypes();
    EXPECT_TRUE(Logged("A tree couldn't be loaded because the prefab is missing.\nPlease select any instance of the "
                       "Forest asset in a scene"));
    EXPECT_TRUE(Logged("The tree Bare couldn't be instanced because the prefab contains no valid mesh renderer"));
    ASSERT_EQ(trees.GetPrototypes().size(), 3u);
    EXPECT_EQ(trees.GetPrototypes()[0].mesh, 0);
    EXPECT_EQ(trees.GetPrototypes()[1].treeHeight, 1.0f);
    const TreeDatabase::Prototype& pine = trees.GetPrototypes()[2];
    EXPECT_EQ(pine.mesh, mesh->GetInstanceID());
    EXPECT_EQ(pine.treeVisibleHeight, 10.0f);
    EXPECT_EQ(pine.treeHeight, 10.0f);
    EXPECT_NEAR(pine.treeWidth, 5.7f, 1e-5f);
    EXPECT_NEAR(pine.treeAspectRatio, 0.57f, 1e-5f);
    EXPECT_EQ(pine.bendFactor, 0.25f);
    EXPECT_TRUE(Logged("The tree Pine must use the Nature/Soft Occlusion shader."));
    ASSERT_EQ(pine.materials.size(), 1u);
    EXPECT_NE(pine.materials[0], bark);
    EXPECT_EQ(pine.inverseAlphaCutoff[0], 1.0f);
    EXPECT_EQ(pine.originalMaterialColors[0], ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(pine.imposterMaterials[0]->GetShader(), bark->GetShader());
    // A second refresh replaces the copies.
    const int32_t firstCopy = pine.materials[0]->GetInstanceID();
    trees.RefreshPrototypes();
    EXPECT_EQ(Object::FindLoadedObject(firstCopy), nullptr);
}
} // namespace
