#include <algorithm>
#include <functional>
#include <string>

#include "Runtime/Scene/GameObject.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Tests/Runtime/Terrain/TerrainTestSupport.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

using namespace terraintest;

namespace
{
typedef TerrainTest TerrainDataTest;

int16_t Hill(int x, int z) { return static_cast<int16_t>(x * 500 + z * 3); }

// An asset with something in every list: odd byte-vector lengths and two splats, patches, prototypes and trees.
void FillEveryList(TerrainData& data)
{
    SplatDatabase& splats = data.GetSplatDatabase();
    splats.m_Splats.resize(2);
    splats.m_Splats[1].tileOffset = TerrainVector2{3, 4};
    splats.m_AlphaTextures.resize(1);
    splats.m_AlphamapResolution = 64;
    DetailDatabase& details = data.GetDetailDatabase();
    for (size_t length : {1, 2, 3})
    {
        DetailPatch patch;
        patch.bounds.m_Center = TerrainVector3{float(length), 2, 3};
        patch.layerIndices.assign(length, UInt8(length));
        patch.numberOfObjects.assign(4 - length, UInt8(9));
        details.m_Patches.push_back(patch);
    }
    details.m_DetailPrototypes.resize(2);
    details.m_DetailPrototypes[1].renderMode = 0;
    details.m_PatchCount = 3;
    details.m_RandomRotations = {TerrainVector3{1, 2, 3}};
    data.GetTreeDatabase().GetTreePrototypeList().resize(2);
    TreeInstance tree;
    tree.position = TerrainVector3{0.25f, 0.5f, 0.75f};
    tree.color.rgba = 0x11223344u;
    tree.index = 1;
    data.GetTreeDatabase().GetInstances() = {tree, tree};
}

TEST_F(TerrainDataTest, WritingThenReadingKeepsEveryListAndTheStreamAlignsItsBytes)
{
    TerrainData* source = NewTerrain("Source");
    FillHeights(source->GetHeightmap(), 0, Vector3f(1, 50, 1), &Hill); // 289 heights: an odd count
    FillEveryList(*source);
    std::vector<UInt8> first;
    WriteObjectToMemory(*source, first, 0);
    EXPECT_EQ(first.size() % 4, 0u);

    TerrainData* copy = NewTerrain("Copy");
    ReadObjectFromMemory(*copy, first, 0);
    std::vector<UInt8> second;
    WriteObjectToMemory(*copy, second, 0);
    EXPECT_EQ(first, second);
    EXPECT_EQ(copy->GetHeightmap().GetHeights(), source->GetHeightmap().GetHeights());
    EXPECT_EQ(copy->GetDetailDatabase().m_Patches, source->GetDetailDatabase().m_Patches);
    EXPECT_EQ(copy->GetTreeDatabase().GetInstances(), source->GetTreeDatabase().GetInstances());
    EXPECT_EQ(copy->GetSplatDatabase().m_Splats, source->GetSplatDatabase().m_Splats);
    EXPECT_STREQ(copy->GetName(), "Source");
}

TEST_F(TerrainDataTest, StoredFormMatchesTheFieldOrderByteForByte)
{
    TerrainData* data = NewTerrain("T");
    DetailPatch patch;
    patch.layerIndices = {7};
    patch.numberOfObjects = {1, 2};
    data->GetDetailDatabase().m_Patches = {patch};
    data->GetTreeDatabase().GetTreePrototypeList().resize(1);
    std::vector<UInt8> written;
    WriteObjectToMemory(*data, written, 0);

    ObjectBodyWriter expected;
    expected.String("T");
    expected.Int32(0).Int32(0).Int32(512).Int32(512);                 // splats, alpha textures, resolutions
    expected.Int32(1);                                                // one detail patch
    for (int i = 0; i < 6; ++i)
        expected.Float(0);                                            // its bounds
    expected.Int32(1).UInt8Value(7).Align().Int32(2).UInt8Value(1).UInt8Value(2).Align();
    expected.Int32(0).Int32(0).Int32(16).Int32(0);                     // prototypes, patch count and samples, rotations
    expected.Float(0.7f).Float(0.6f).Float(0.5f).Float(0.0f);         // waving grass tint
    expected.Float(0.5f).Float(0.5f).Float(0.5f);
    expected.Int32(0).Int32(1).PPtr(0, 0).Float(1.0f).Int32(0);        // no trees, one prototype, no atlas
    expected.Int32(0).Align().Int32(0).Int32(0).PPtr(0, 0);            // no heights, errors, ranges, material
    expected.Int32(0).Int32(0).Int32(0).Float(1).Float(1).Float(1);    // width, height, levels, scale
    EXPECT_EQ(written, expected.Bytes());
}

TEST_F(TerrainDataTest, TypeTreeOfAnEmptyAssetNamesEveryNodeWithItsVersionAndFlags)
{
    TerrainData* data = NewTerrain();
    TypeTree tree;
    BuildTypeTree(*data, tree, 0);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "TerrainData");
    EXPECT_EQ(tree.m_Version, 1);
    struct Node
    {
        const char* path;
        const char* type;
        int version;
        UInt32 flags; // the flags that must be set
        int isArray;
    };
    const Node nodes[] = {
        {"m_Name", "string", 1, 0, 0},
        {"m_SplatDatabase", "SplatDatabase", 1, 0x1, 0},
        {"m_SplatDatabase.m_Splats.Array.data.tileSize", "Vector2f", 1, 0x200001, 0},
        {"m_SplatDatabase.m_Splats.Array.data.texture.m_PathID", "int", 1, 0x1, 0},
        {"m_SplatDatabase.m_AlphaTextures.Array.data", "PPtr<Texture2D>", 1, 0x1, 0},
        {"m_SplatDatabase.m_BaseMapResolution", "int", 1, 0x1, 0},
        {"m_DetailDatabase", "DetailDatabase", 1, 0x1, 0},
        {"m_DetailDatabase.m_Patches.Array.data.bounds", "AABB", 1, 0x1, 0},
        {"m_DetailDatabase.m_Patches.Array.data.bounds.m_Extent", "Vector3f", 1, 0x200001, 0},
        {"m_DetailDatabase.m_Patches.Array.data.layerIndices.Array", "Array", 1, 0x4001, 1},
        {"m_DetailDatabase.m_Patches.Array.data.numberOfObjects.Array.data", "UInt8", 1, 0x1, 0},
        {"m_DetailDatabase.m_DetailPrototypes.Array.data", "DetailPrototype", 2, 0x1, 0},
        {"m_DetailDatabase.m_DetailPrototypes.Array.data.healthyColor.a", "float", 1, 0x1, 0},
        {"m_DetailDatabase.m_DetailPrototypes.Array.data.usePrototypeMesh", "int", 1, 0x1, 0},
        {"m_DetailDatabase.m_RandomRotations.Array.data", "Vector3f", 1, 0x200001, 0},
        {"m_DetailDatabase.WavingGrassTint", "ColorRGBA", 1, 0x1, 0},
        {"m_DetailDatabase.m_WavingGrassSpeed", "float", 1, 0x1, 0},
        {"m_DetailDatabase.m_TreeInstances.Array.data.position", "Vector3f", 1, 0x200001, 0},
        {"m_DetailDatabase.m_TreeInstances.Array.data.lightmapColor.rgba", "unsigned int", 1, 0x1, 0},
        {"m_DetailDatabase.m_TreeInstances.Array.data.index", "int", 1, 0x1, 0},
        {"m_DetailDatabase.m_TreePrototypes.Array.data.prefab", "PPtr<GameObject>", 1, 0x1, 0},
        {"m_DetailDatabase.m_PreloadTextureAtlasData.Array.data", "PPtr<Texture2D>", 1, 0x1, 0},
        {"m_Heightmap", "Heightmap", 1, 0x1, 0},
        {"m_Heightmap.m_Heights", "vector", 1, 0x4001, 0},
        {"m_Heightmap.m_Heights.Array.data", "SInt16", 1, 0x1, 0},
        {"m_Heightmap.m_MinMaxPatchHeights.Array.data", "float", 1, 0x1, 0},
        {"m_Heightmap.m_DefaultPhysicMaterial", "PPtr<PhysicMaterial>", 1, 0x1, 0},
        {"m_Heightmap.m_Levels", "int", 1, 0x1, 0},
        {"m_Heightmap.m_Scale", "Vector3f", 1, 0x200001, 0},
        {"m_Heightmap.m_Scale.z", "float", 1, 0x200001, 0},
    };
    for (const Node& node : nodes)
    {
        const TypeTree* found = FindTypeTreeChildByPath(tree, node.path);
        ASSERT_NE(found, nullptr) << node.path;
        EXPECT_EQ(found->m_Type, node.type) << node.path;
        EXPECT_EQ(found->m_Version, node.version) << node.path;
        EXPECT_EQ(found->m_MetaFlag & node.flags, node.flags) << node.path;
        EXPECT_EQ(found->m_IsArray, node.isArray) << node.path;
    }
    // The heights' padding flag is on the vector node, not on its array.
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "m_Heightmap.m_Heights.Array")->m_MetaFlag & 0x4000u, 0u);
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "m_DetailDatabase.m_TreeInstances.Array.data.color")->GetChildCount(), 1u);
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "m_DetailDatabase.m_DetailPrototypes.Array.data.dryColor")->GetChildCount(),
              4u);
}

TEST_F(TerrainDataTest, ShortStreamLeavesTheAssetEmptyWithOneErrorNamingIt)
{
    TerrainData* source = NewTerrain("Cut");
    FillHeights(source->GetHeightmap(), 0, Vector3f(1, 50, 1), &Hill);
    FillEveryList(*source);
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*source, bytes, 0);
    struct Cut
    {
        size_t keep;
    };
    for (const Cut cut : {Cut{bytes.size() - 4}, Cut{bytes.size() / 2}, Cut{40}})
    {
        messages.clear();
        TerrainData* copy = NewTerrain("Copy");
        ReadObjectFromMemory(*copy, std::vector<UInt8>(bytes.begin(), bytes.begin() + long(cut.keep)), 0);
        EXPECT_EQ(CountLogged("is shorter than its stored counts; it is left empty"), 1) << cut.keep;
        EXPECT_TRUE(copy->GetHeightmap().GetHeights().empty());
        EXPECT_TRUE(copy->GetTreeDatabase().GetInstances().empty());
        EXPECT_TRUE(copy->GetDetailDatabase().m_Patches.empty());
        copy->FinishLoad(0);
        copy->CheckConsistency();
        EXPECT_EQ(copy->GetHeightmap().GetPatchCount(), 0);
    }
    // A count far beyond the bytes left is refused before anything is sized by it.
    std::vector<UInt8> huge = bytes;
    const size_t countOffset = 4 + 4; // after the name's length, "Cut" and its padding: the splat count
    huge[countOffset + 3] = 0x7F;
    TerrainData* refused = NewTerrain("Huge");
    ReadObjectFromMemory(*refused, huge, 0);
    EXPECT_TRUE(refused->GetSplatDatabase().m_Splats.empty());
}

TEST_F(TerrainDataTest, UsersHearChangesInIDOrderAndUnresolvedOnesAreSkippedButKept)
{
    TerrainData* data = NewTerrain();
    data->NotifyUsers(kTerrainRebuildAll);
    EXPECT_TRUE(TerrainMessages().empty());

    Orvel::GameObject* a = NewUser("A");
    Orvel::GameObject* b = NewUser("B");
    Orvel::GameObject* gone = NewUser("Gone");
    data->AddUser(b);
    data->AddUser(gone);
    data->AddUser(a);
    const int32_t goneID = gone->GetInstanceID();
    DeleteObjectImmediately(gone->GetComponentAtIndex(0));
    DeleteObjectImmediately(gone);
    EXPECT_FALSE(data->HasUser(nullptr));
    data->NotifyUsers(kTerrainHeightsChanged);
    const std::vector<std::pair<int32_t, int>> expected = {{std::min(a->GetInstanceID(), b->GetInstanceID()), 4},
                                                           {std::max(a->GetInstanceID(), b->GetInstanceID()), 4}};
    EXPECT_EQ(TerrainMessages(), expected);
    EXPECT_EQ(data->GetUsers().count(goneID), 1u);
    data->RemoveUser(b);
    EXPECT_FALSE(data->HasUser(b));
    EXPECT_TRUE(data->HasUser(a));
    data->AddUser(nullptr);
    EXPECT_TRUE(data->HasUser(nullptr));
}

TEST_F(TerrainDataTest, LoadingFlushesTwiceAndDestructionSpeaksWhileTheDataIsIntact)
{
    TerrainData* data = NewTerrain();
    FillHeights(data->GetHeightmap(), 1, Vector3f(1, 50, 1), &Hill);
    data->GetTreeDatabase().GetTreePrototypeList().resize(1);
    Orvel::GameObject* user = NewUser();
    data->AddUser(user);
    for (int mode : {0, kTerrainLoadedOnLoadingThread})
    {
        TerrainMessages().clear();
        data->FinishLoad(mode);
        const std::vector<std::pair<int32_t, int>> twice = {{user->GetInstanceID(), 8}, {user->GetInstanceID(), 8}};
        EXPECT_EQ(TerrainMessages(), twice) << mode;
        EXPECT_NE(data->GetHeightmap().GetHeightField(), nullptr);
    }

    TerrainMessages().clear();
    size_t heightsAtDestruction = 0;
    size_t prototypesAtDestruction = 0;
    struct Watch final : HeightmapColliderLink
    {
        void RecreateHeightFieldShape() override { recreated++; }
        void ReleaseHeightFieldShape() override { released++; }
        int recreated = 0;
        int released = 0;
    } collider;
    data->GetHeightmap().AddCollider(collider);
    data->FinishLoad(0);
    EXPECT_EQ(collider.recreated, 1);
    TerrainMessages().clear();
    AfterTerrainMessage() = [&](int flags) {
        if (flags == kTerrainDataDestroyed)
        {
            heightsAtDestruction = data->GetHeightmap().GetHeights().size();
            prototypesAtDestruction = data->GetTreeDatabase().GetTreePrototypeList().size();
        }
    };
    DeleteObjectImmediately(data);
    AfterTerrainMessage() = nullptr;
    EXPECT_EQ(TerrainMessages(), (std::vector<std::pair<int32_t, int>>{{user->GetInstanceID(), 256}}));
    EXPECT_EQ(heightsAtDestruction, 33u * 33u);
    EXPECT_EQ(prototypesAtDestruction, 1u);
    EXPECT_EQ(collider.m_LinkedHeightmap, nullptr);
    EXPECT_EQ(collider.released, 1);
}
} // namespace
