// The serialized forms of game objects and components through the engine's transfers, and what
// reading damaged data leaves behind.
#include <cstring>

#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/RemapTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "SceneTestSupport.h"

using namespace Orvel;
using namespace scenetest;

namespace
{
typedef SceneTest GameObjectSerializeTest;

std::vector<UInt8> Write(Object& object, UInt32 flags = 0)
{
    std::vector<UInt8> bytes;
    MemoryCacheWriter sink(bytes);
    BinaryWriteTransfer writer(flags);
    writer.GetCacheWriter().InitWrite(sink);
    object.TransferWrite(writer);
    writer.GetCacheWriter().CompleteWriting();
    return bytes;
}

void Read(Object& object, const std::vector<UInt8>& bytes, UInt32 flags = 0)
{
    MemoryCacheReader source(bytes);
    BinaryReadTransfer reader(flags);
    reader.GetCacheReader().InitRead(source, 0, bytes.size());
    object.TransferRead(reader);
}

// Builds binary data the way the writer lays it out.
struct Bytes
{
    std::vector<UInt8> data;
    Bytes& Int(int32_t value)
    {
        UInt8 raw[4];
        memcpy(raw, &value, 4);
        data.insert(data.end(), raw, raw + 4);
        return *this;
    }
    Bytes& Text(const char* text)
    {
        const int32_t length = static_cast<int32_t>(strlen(text));
        Int(length);
        data.insert(data.end(), text, text + length);
        while (data.size() % 4 != 0)
            data.push_back(0);
        return *this;
    }
    // The fields after the component list: layer, name, tag 7, active.
    Bytes& Rest(int32_t layer, const char* name)
    {
        Int(layer);
        Text(name);
        data.push_back(7);
        data.push_back(0);
        data.push_back(1);
        return *this;
    }
};

GameObject* NewDetachedGameObject()
{
    return static_cast<GameObject*>(
        Object::CreateObjectByClassID(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

Object* NewObject(int32_t classID) { return Object::CreateObjectByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault); }

TEST_F(GameObjectSerializeTest, GameObjectWithThreeComponentsRoundTrips)
{
    GameObject* original = NewGameObject("Player");
    Component* transform = Add<Transform>(*original);
    Component* camera = Add<Camera>(*original);
    Component* renderer = Add<MeshRenderer>(*original);
    original->SetLayer(9);
    original->SetTag(GameObject::kMainCameraTag);

    const std::vector<UInt8> bytes = Write(*original);
    // count, three (class, file ID, path ID) entries, layer, "Player" padded to 8, tag, active flag.
    EXPECT_EQ(bytes.size(), 4u + 3 * 12 + 4 + 4 + 8 + 2 + 1);

    GameObject* copy = NewDetachedGameObject();
    Read(*copy, bytes);
    ASSERT_EQ(copy->GetComponentCount(), 3);
    const int32_t classIDs[] = {4, 20, 23};
    Component* components[] = {transform, camera, renderer};
    for (int32_t i = 0; i < 3; i++)
    {
        EXPECT_EQ(copy->GetComponentClassIDAtIndex(i), classIDs[i]);
        EXPECT_EQ(copy->GetComponentInstanceIDAtIndex(i), components[i]->GetInstanceID());
        EXPECT_EQ(copy->GetComponentAtIndex(i), components[i]);
    }
    EXPECT_STREQ(copy->GetName(), "Player");
    EXPECT_EQ(copy->GetLayer(), 9u);
    EXPECT_EQ(copy->GetTag(), static_cast<uint32_t>(GameObject::kMainCameraTag));
    EXPECT_TRUE(copy->IsSelfActive());
    EXPECT_EQ(Write(*copy), bytes);

    // The finish step after reading puts the object into the tagged list.
    copy->FinishLoad(4);
    DynamicArray<GameObject*> tagged;
    FindGameObjectsWithTag(GameObject::kMainCameraTag, tagged);
    ASSERT_EQ(tagged.Size(), 2u);
    EXPECT_EQ(tagged[1], copy);
    copy->UnlinkFromObjectLists();
}

TEST_F(GameObjectSerializeTest, TransformRoundTrips)
{
    Transform* parent = NewNode("Parent");
    Transform* original = NewNode("Child", parent);
    Transform* first = NewNode("First", original);
    Transform* second = NewNode("Second", original);
    original->SetLocalTRS(Vector3f(1.5F, -2.0F, 3.25F), AxisAngleToQuaternion(Vector3f(0.0F, 0.0F, 1.0F), 0.7F),
                          Vector3f(-1.0F, 2.0F, 0.5F));
    const std::vector<UInt8> bytes = Write(*original);

    Transform* copy = static_cast<Transform*>(NewObject(Transform::kClassID));
    Read(*copy, bytes);
    EXPECT_EQ(copy->GetLocalPosition(), original->GetLocalPosition());
    EXPECT_EQ(copy->GetLocalRotation(), original->GetLocalRotation());
    EXPECT_EQ(copy->GetLocalScale(), original->GetLocalScale());
    EXPECT_EQ(copy->GetScaleKind(), original->GetScaleKind());
    EXPECT_EQ(copy->GetParent(), parent);
    ASSERT_EQ(copy->GetChildrenCount(), 2);
    EXPECT_EQ(copy->GetChild(0), first);
    EXPECT_EQ(copy->GetChild(1), second);
    EXPECT_EQ(copy->GetGameObjectPtr(), original->GetGameObjectPtr());
    EXPECT_EQ(Write(*copy), bytes);

    // The copy is no member of the hierarchy it names: leave it detached before the fixture cleans up.
    copy->GetChildrenInternal().Clear();
    copy->GetFatherInternal().Set(nullptr);
}

TEST_F(GameObjectSerializeTest, TypeTreesOfGameObjectsAndBehaviours)
{
    GameObject* gameObject = NewDetachedGameObject();
    TypeTree root;
    TypeTreeTransfer transfer(root, 0);
    transfer.Transfer(*gameObject, "Base");
    EXPECT_EQ(DescribeTypeTree(root), "Base GameObject -1 0 0x8000 v4\n"
                                      "  m_Component vector -1 1 0x10041\n"
                                      "    Array Array -1 2 0x10041 array\n"
                                      "      size int 4 3 0x10041\n"
                                      "      data pair 12 4 0x10041\n"
                                      "        first int 4 5 0x10041\n"
                                      "        second PPtr<Component> 8 6 0x10041\n"
                                      "          m_FileID int 4 7 0x10041\n"
                                      "          m_PathID int 4 8 0x10041\n"
                                      "  m_Layer unsigned int 4 9 0x0\n"
                                      "  m_Name string -1 10 0x8000\n"
                                      "    Array Array -1 11 0x4001 array\n"
                                      "      size int 4 12 0x1\n"
                                      "      data char 1 13 0x1\n"
                                      "  m_Tag UInt16 2 14 0x0\n"
                                      "  m_IsActive bool 1 15 0x0\n");

    Object* camera = NewObject(Camera::kClassID);
    TypeTree cameraRoot;
    TypeTreeTransfer cameraTransfer(cameraRoot, 0);
    cameraTransfer.Transfer(*static_cast<Camera*>(camera), "Base");
    EXPECT_EQ(DescribeTypeTree(cameraRoot), "Base Camera 9 0 0x8000\n"
                                            "  m_GameObject PPtr<GameObject> 8 1 0x10041\n"
                                            "    m_FileID int 4 2 0x10041\n"
                                            "    m_PathID int 4 3 0x10041\n"
                                            "  m_Enabled UInt8 1 4 0x4101\n");
}

TEST_F(GameObjectSerializeTest, CopiesLeaveTheComponentLinksOut)
{
    GameObject* original = NewGameObject("Original");
    Add<Transform>(*original);
    const std::vector<UInt8> copyBytes = Write(*original, kSerializeForCopy);
    EXPECT_EQ(copyBytes.size(), 4u + 4 + 8 + 2 + 1);

    GameObject* target = NewGameObject("Target");
    Component* kept = Add<Rigidbody>(*target);
    Read(*target, copyBytes, kSerializeForCopy);
    EXPECT_STREQ(target->GetName(), "Original");
    ASSERT_EQ(target->GetComponentCount(), 1);
    EXPECT_EQ(target->GetComponentAtIndex(0), kept);
    EXPECT_EQ(Write(*kept, kSerializeForCopy).size(), 0u);
}

// Records what the remapper hands over and maps every ID to its negation.
class NegatingFunctor : public GenerateIDFunctor
{
public:
    SInt32 GenerateInstanceID(SInt32 instanceID, UInt32 metaFlags) override
    {
        seen.emplace_back(instanceID, metaFlags);
        return -instanceID;
    }
    std::vector<std::pair<SInt32, UInt32>> seen;
};

TEST_F(GameObjectSerializeTest, RemappingVisitsOnlyTheLinks)
{
    GameObject* gameObject = NewGameObject("Remapped");
    Component* transform = Add<Transform>(*gameObject);
    Component* camera = Add<Camera>(*gameObject);
    NegatingFunctor functor;
    RemapTransfer remap(0, true);
    remap.SetGenerateIDFunctor(&functor);
    gameObject->TransferRemap(remap);
    camera->TransferRemap(remap);
    const std::vector<std::pair<SInt32, UInt32>> expected = {
        {transform->GetInstanceID(), kGameObjectLinkMetaFlags},
        {camera->GetInstanceID(), kGameObjectLinkMetaFlags},
        {gameObject->GetInstanceID(), kGameObjectLinkMetaFlags},
    };
    EXPECT_EQ(functor.seen, expected);
    EXPECT_EQ(gameObject->GetComponentInstanceIDAtIndex(1), -camera->GetInstanceID());
    EXPECT_EQ(camera->GetGameObjectInstanceID(), -gameObject->GetInstanceID());

    // Without write-back nothing changes.
    RemapTransfer look(0, false);
    look.SetGenerateIDFunctor(&functor);
    transform->TransferRemap(look);
    EXPECT_EQ(transform->GetGameObjectPtr(), gameObject);
}

TEST_F(GameObjectSerializeTest, EntriesTakeTheClassOfTheObjectTheyName)
{
    Object* renderer = NewObject(MeshRenderer::kClassID);
    Object* transform = NewObject(Transform::kClassID);
    Object* asset = NewObject(TextAsset::kClassID);
    // The file claims a camera, a rigid body (which handles "OnLayersChanged") and a box collider.
    Bytes bytes;
    bytes.Int(3)
        .Int(Camera::kClassID).Int(renderer->GetInstanceID()).Int(0)
        .Int(Rigidbody::kClassID).Int(transform->GetInstanceID()).Int(0)
        .Int(BoxCollider::kClassID).Int(asset->GetInstanceID()).Int(0)
        .Rest(2, "Damaged");
    GameObject* gameObject = NewDetachedGameObject();
    Read(*gameObject, bytes.data);
    ASSERT_EQ(gameObject->GetComponentCount(), 3);

    EXPECT_EQ(gameObject->FindComponentExact(Camera::kClassID), nullptr);
    EXPECT_EQ(gameObject->FindComponentByClass(Behaviour::kClassID), nullptr);
    EXPECT_EQ(gameObject->GetComponentClassIDAtIndex(0), MeshRenderer::kClassID);
    EXPECT_EQ(gameObject->FindComponentByClass(Renderer::kClassID), renderer);

    // No rigid-body handler runs on the transform.
    MessageData data;
    gameObject->SendMessage(kOnLayersChanged, data);
    EXPECT_EQ(Deliveries(), (std::vector<Delivery>{{renderer->GetInstanceID(), "OnLayersChanged", 0, 23}}));
    EXPECT_EQ(gameObject->GetComponentClassIDAtIndex(1), Transform::kClassID);
    EXPECT_EQ(gameObject->QueryTransform(), transform);

    // An entry naming an asset gives no component and keeps naming it.
    EXPECT_EQ(gameObject->FindComponentByClass(Collider::kClassID), nullptr);
    EXPECT_EQ(gameObject->GetComponentAtIndex(2), nullptr);
    EXPECT_EQ(gameObject->GetComponentInstanceIDAtIndex(2), asset->GetInstanceID());
    EXPECT_EQ(gameObject->GetComponentClassIDAtIndex(2), TextAsset::kClassID);
    EXPECT_EQ(gameObject->CountComponentsOfClass(Component::kClassID), 2);

    // A gone component: the first matching entry decides, and it gives none.
    GameObject* gone = NewDetachedGameObject();
    Bytes missing;
    missing.Int(2).Int(BoxCollider::kClassID).Int(-999998).Int(0).Int(SphereCollider::kClassID);
    Object* sphere = NewObject(SphereCollider::kClassID);
    missing.Int(sphere->GetInstanceID()).Int(0).Rest(0, "");
    Read(*gone, missing.data);
    EXPECT_EQ(gone->FindComponentByClass(Collider::kClassID), nullptr);
    EXPECT_EQ(gone->FindComponentExact(SphereCollider::kClassID), sphere);
    EXPECT_EQ(gone->GetComponentInstanceIDAtIndex(0), -999998);
}

TEST_F(GameObjectSerializeTest, LinkToAnObjectThatIsNoGameObjectGivesNone)
{
    Object* asset = NewObject(TextAsset::kClassID);
    Component* body = static_cast<Component*>(NewObject(Rigidbody::kClassID));
    Bytes bytes;
    bytes.Int(asset->GetInstanceID()).Int(0);
    Read(*body, bytes.data);
    EXPECT_EQ(body->GetGameObjectPtr(), nullptr);
    EXPECT_EQ(body->GetGameObjectInstanceID(), asset->GetInstanceID());
    EXPECT_STREQ(body->GetName(), "Rigidbody");
    EXPECT_EQ(body->QueryComponent<Transform>(), nullptr);
    body->CheckConsistency(); // nothing to repair against
    EXPECT_EQ(body->GetGameObjectInstanceID(), asset->GetInstanceID());
}

TEST_F(GameObjectSerializeTest, ComponentNotListedByItsGameObjectIsAttachedAgain)
{
    GameObject* owner = NewGameObject("Owner");
    Add<Transform>(*owner);
    Component* stray = static_cast<Component*>(NewObject(BoxCollider::kClassID));
    Bytes bytes;
    bytes.Int(owner->GetInstanceID()).Int(0);
    Read(*stray, bytes.data);
    stray->FinishLoad(4);
    EXPECT_EQ(stray->GetGameObjectPtr(), owner);

    LogRecorder log;
    stray->CheckConsistency();
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "CheckConsistency: GameObject does not reference component BoxCollider. Fixing.");
    EXPECT_EQ(log.Entries()[0].instanceID, owner->GetInstanceID());
    EXPECT_EQ(owner->IndexOfComponent(stray), 1);
    stray->CheckConsistency();
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(GameObjectSerializeTest, DamagedFieldsAreReportedAndReplaced)
{
    struct Case
    {
        const char* what;
        std::vector<UInt8> data;
        uint32_t layer;
        int32_t components;
        const char* logged;
    };
    std::vector<UInt8> hugeCount = Bytes().Int(0x7FFFFFFF).Int(4).Int(0).data;
    std::vector<UInt8> truncated = Bytes().Int(2).Int(4).Int(12).data;
    const Case cases[] = {
        {"layer 40", Bytes().Int(0).Rest(40, "Deep").data, 0, 0, "layer 40 read from the data is stored as 0"},
        {"layer 31", Bytes().Int(0).Rest(31, "Deep").data, 31, 0, nullptr},
        {"negative layer", Bytes().Int(0).Rest(-1, "Deep").data, 0, 0, "stored as 0"},
        {"huge component count", hugeCount, 0, 0, nullptr},
        {"truncated list", truncated, 0, 0, nullptr},
        {"empty data", {}, 0, 0, nullptr},
    };
    for (const Case& c : cases)
    {
        GameObject* gameObject = NewDetachedGameObject();
        LogRecorder log;
        Read(*gameObject, c.data);
        EXPECT_EQ(gameObject->GetLayer(), c.layer) << c.what;
        EXPECT_EQ(gameObject->GetComponentCount(), c.components) << c.what;
        if (c.logged != nullptr)
        {
            const LogRecorder::Entry* entry = log.Find(c.logged);
            ASSERT_NE(entry, nullptr) << c.what;
            EXPECT_EQ(entry->instanceID, gameObject->GetInstanceID());
        }
    }
}
} // namespace
