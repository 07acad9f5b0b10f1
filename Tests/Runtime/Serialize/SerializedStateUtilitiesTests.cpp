// Type trees of objects, copying serialized state, collecting referenced IDs and relocatable blobs.
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Serialize/BlobWrite.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Serialize/PersistentTestSupport.h"

using namespace serializetests;

namespace
{
class SerializedStateTest : public PersistentManagerTest
{
};

TypeTree& Child(TypeTree& tree, size_t index) { return tree.GetChild(index); }
} // namespace

TEST_F(SerializedStateTest, ObjectTypeTreesCompareAndSearch)
{
    Material* material = CreateStandIn<Material>();
    TypeTree tree;
    BuildTypeTree(*material, tree, 0);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "Material");
    ASSERT_EQ(tree.GetChildCount(), 3u); // m_Name, m_MainTex, m_Shininess
    EXPECT_EQ(Child(tree, 2).m_ByteOffset, reinterpret_cast<char*>(&material->m_Shininess) -
                                               reinterpret_cast<char*>(material));

    const TypeTree* fileID = FindTypeTreeChildByPath(tree, "m_MainTex.m_FileID");
    ASSERT_NE(fileID, nullptr);
    EXPECT_EQ(fileID->m_Type, "int");
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "m_MainTex.m_Missing"), nullptr);
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "m_Main"), nullptr); // names match whole

    struct Case
    {
        const char* what;
        std::function<void(TypeTree&)> change;
        bool equal;
    };
    const Case cases[] = {
        {"is-array flag", [](TypeTree& t) { Child(t, 2).m_IsArray = 1; }, true},
        {"meta flag 0x40", [](TypeTree& t) { Child(t, 1).m_MetaFlag ^= kStrongPPtrMask; }, true},
        {"index and byte offset", [](TypeTree& t) { Child(t, 2).m_Index = 77; Child(t, 2).m_ByteOffset = 3; }, true},
        {"meta flag 0x4000", [](TypeTree& t) { Child(t, 2).m_MetaFlag |= kAlignBytesFlag; }, false},
        {"a child's version", [](TypeTree& t) { Child(Child(t, 1), 0).m_Version = 2; }, false},
        {"byte size", [](TypeTree& t) { Child(t, 2).m_ByteSize = 8; }, false},
        {"child order", [](TypeTree& t) { std::swap(t.m_Children[1], t.m_Children[2]); }, false},
        {"a child fewer",
         [](TypeTree& t) {
             ORVEL_DELETE(t.m_Children.back(), kMemTypeTree);
             t.m_Children.pop_back();
         },
         false},
    };
    for (const Case& c : cases)
    {
        TypeTree changed;
        BuildTypeTree(*material, changed, 0);
        c.change(changed);
        EXPECT_EQ(TypeTreeEquals(tree, changed), c.equal) << c.what;
        EXPECT_EQ(TypeTreeEquals(changed, tree), c.equal) << c.what;
    }
}

TEST_F(SerializedStateTest, CopySerializedCopiesStateBetweenObjectsOfOneClass)
{
    Mesh* source = CreateStandIn<Mesh>();
    source->SetName("cube");
    source->m_Vertices = {1.0f, 2.0f, 3.0f};
    source->m_Material = PPtr<Material>(CreateStandIn<Material>());
    Mesh* destination = CreateStandIn<Mesh>();
    CopySerialized(*source, *destination);
    EXPECT_STREQ(destination->GetName(), "cube");
    EXPECT_EQ(destination->m_Vertices, source->m_Vertices);
    EXPECT_EQ(destination->m_Material, source->m_Material);
    ASSERT_EQ(FinishLoadLog().size(), 1u);
    EXPECT_EQ(FinishLoadLog()[0].instanceID, destination->GetInstanceID());
    EXPECT_EQ(FinishLoadLog()[0].mode, 4);

    // Other classes: reported, nothing changes.
    Material* material = CreateStandIn<Material>();
    material->SetName("kept");
    LogCapture log;
    CopySerialized(*source, *material);
    EXPECT_TRUE(log.Contains("Source and Destination Types do not match"));
    EXPECT_STREQ(material->GetName(), "kept");
    EXPECT_EQ(FinishLoadLog().size(), 1u);

    // A copy leaves out the hierarchy links: the destination keeps its own.
    GameObject* from = CreateStandIn<GameObject>();
    GameObject* to = CreateStandIn<GameObject>();
    from->m_Name = "player";
    from->m_Component.push_back(PPtr<Component>(CreateStandIn<Transform>()));
    Transform* own = CreateStandIn<Transform>();
    to->m_Component.push_back(PPtr<Component>(own));
    CopySerialized(*from, *to);
    EXPECT_EQ(to->m_Name, "player");
    ASSERT_EQ(to->m_Component.size(), 1u);
    EXPECT_EQ(to->m_Component[0].GetInstanceID(), own->GetInstanceID());

    // Script components compare their layouts first.
    MonoBehaviour* script = CreateStandIn<MonoBehaviour>();
    MonoBehaviour* other = CreateStandIn<MonoBehaviour>();
    script->m_Values = {4, 5};
    CopySerialized(*script, *other);
    EXPECT_EQ(other->m_Values, script->m_Values);
}

TEST_F(SerializedStateTest, CollectingReferencesFollowsStrongReferencesOnce)
{
    // A game object and its components refer to each other: a cycle.
    GameObject* gameObject = CreateStandIn<GameObject>();
    Transform* transform = CreateStandIn<Transform>();
    MonoBehaviour* script = CreateStandIn<MonoBehaviour>();
    gameObject->m_Component = {PPtr<Component>(transform), PPtr<Component>(script)};
    transform->m_GameObject = gameObject;
    script->m_GameObject = gameObject;
    std::set<SInt32> ids;
    CollectReferencedIDs(*transform, ids);
    EXPECT_EQ(ids, (std::set<SInt32>{gameObject->GetInstanceID(), transform->GetInstanceID(), script->GetInstanceID()}));

    // A reference without the strong flag is not followed; a strong one is, reading the target from its file.
    SerializedFileWriter textures;
    textures.AddObject(1, 28, Texture2DBody("wood", 8, 8));
    WriteFile("textures.assets", textures);
    Material* material = CreateStandIn<Material>();
    material->m_MainTex = PPtr<Texture2D>(Manager().PathAndLocalIDToInstanceID("textures.assets", 1));
    Mesh* mesh = CreateStandIn<Mesh>();
    mesh->m_Material = material;
    ids.clear();
    CollectReferencedIDs(*mesh, ids);
    EXPECT_EQ(ids, std::set<SInt32>{mesh->GetInstanceID()});
    ids.clear();
    CollectReferencedIDs(*material, ids);
    EXPECT_EQ(ids, (std::set<SInt32>{material->GetInstanceID(), material->m_MainTex.GetInstanceID()}));
    EXPECT_NE(Object::FindLoadedObject(material->m_MainTex.GetInstanceID()), nullptr);
}

TEST_F(SerializedStateTest, CollectingALongChainDoesNotRecurse)
{
    // 50,000 game objects, each reaching the next through a component: far deeper than a call stack allows.
    const int kLinks = 50000;
    std::vector<GameObject*> chain;
    for (int i = 0; i < kLinks; ++i)
        chain.push_back(CreateStandIn<GameObject>());
    for (int i = 0; i + 1 < kLinks; ++i)
    {
        Component* link = CreateStandIn<Component>();
        link->m_GameObject = chain[i + 1];
        chain[i]->m_Component.push_back(PPtr<Component>(link));
    }
    std::set<SInt32> ids;
    CollectReferencedIDs(*chain[0], ids);
    EXPECT_EQ(ids.size(), static_cast<size_t>(2 * kLinks - 1));
}

TEST_F(SerializedStateTest, BlobsStoreOffsetsFromThePointersOwnAddress)
{
    std::vector<UInt8> nullBlob;
    {
        BlobWrite blob(nullBlob, 0, 0);
        EXPECT_TRUE(blob.ElementPending());
        blob.WriteAligned(BlobWrite::kOffsetPtrSize, nullptr, 8);
        blob.WriteOffsetPtr(false, 8);
        EXPECT_FALSE(blob.ElementPending());
        blob.Pop();
    }
    ASSERT_EQ(nullBlob.size(), 16u);
    UInt64 stored = 1;
    memcpy(&stored, nullBlob.data(), 8);
    EXPECT_EQ(stored, 0u);

    std::vector<UInt8> bytes;
    BlobWrite blob(bytes, 0, 0);
    EXPECT_TRUE(BlobWrite::IsRunningPlatformLayout());
    blob.WriteAligned(BlobWrite::kOffsetPtrSize, nullptr, 8);
    blob.WriteOffsetPtr(true, 8);
    ASSERT_TRUE(blob.ElementPending());
    blob.WriteAligned(48, nullptr, 8);
    for (int i = 0; i < 12; ++i)
        blob.Write<float>(static_cast<float>(i));
    blob.Pop();
    blob.Pop();
    ASSERT_EQ(bytes.size(), 64u);
    memcpy(&stored, bytes.data(), 8);
    EXPECT_EQ(stored, 16u);

    // Copied elsewhere, the pointer still finds its pointee.
    alignas(16) UInt8 copy[64];
    memcpy(copy, bytes.data(), sizeof(copy));
    UInt64 offset;
    memcpy(&offset, copy, 8);
    float third;
    memcpy(&third, copy + offset + 2 * sizeof(float), sizeof(float));
    EXPECT_EQ(third, 2.0f);
}
