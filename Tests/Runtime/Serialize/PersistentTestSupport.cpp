#include "Tests/Runtime/Serialize/PersistentTestSupport.h"

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/Utilities/BaseDirectory.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace serializetests
{
std::vector<FinishLoadCall>& FinishLoadLog()
{
    static std::vector<FinishLoadCall> log;
    return log;
}

std::function<void(Object&, int32_t)>& OnFinishLoad()
{
    static std::function<void(Object&, int32_t)> hook;
    return hook;
}

std::function<void(Object&)>& OnFinishLoadThreaded()
{
    static std::function<void(Object&)> hook;
    return hook;
}

template <class TransferFunction>
void GameObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if ((transfer.GetFlags() & kSerializeForCopy) == 0)
        transfer.Transfer(m_Component, "m_Component", kStrongPPtrMask);
    transfer.Transfer(m_Name, "m_Name");
}

template <class TransferFunction>
void Component::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if ((transfer.GetFlags() & kSerializeForCopy) == 0)
        transfer.Transfer(m_GameObject, "m_GameObject", kStrongPPtrMask);
}

template <class TransferFunction>
void Transform::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_X);
}

template <class TransferFunction>
void Behaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Enabled);
    transfer.Align();
}

template <class TransferFunction>
void MonoBehaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Order);
    TRANSFER(m_Values);
}

template <class TransferFunction>
void Texture2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Width);
    TRANSFER(m_Height);
    TRANSFER(m_ImageData);
    transfer.Align();
}

template <class TransferFunction>
void Material::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_MainTex, "m_MainTex", kStrongPPtrMask);
    TRANSFER(m_Shininess);
}

template <class TransferFunction>
void Mesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Vertices);
    TRANSFER(m_Material); // not followed when references are collected
}

IMPLEMENT_OBJECT_CLASS(GameObject)
IMPLEMENT_OBJECT_SERIALIZE(GameObject)
IMPLEMENT_OBJECT_CLASS(Component)
IMPLEMENT_OBJECT_SERIALIZE(Component)
IMPLEMENT_OBJECT_CLASS(Transform)
IMPLEMENT_OBJECT_SERIALIZE(Transform)
IMPLEMENT_OBJECT_CLASS(Behaviour)
IMPLEMENT_OBJECT_SERIALIZE(Behaviour)
IMPLEMENT_OBJECT_CLASS(MonoBehaviour)
IMPLEMENT_OBJECT_SERIALIZE(MonoBehaviour)
IMPLEMENT_OBJECT_CLASS(Rigidbody)
IMPLEMENT_OBJECT_CLASS(Rigidbody2D)
IMPLEMENT_OBJECT_CLASS(Animator)
IMPLEMENT_OBJECT_CLASS(Canvas)
IMPLEMENT_OBJECT_CLASS(TerrainData)
IMPLEMENT_OBJECT_CLASS(QualitySettings)
IMPLEMENT_OBJECT_CLASS(Texture)
IMPLEMENT_OBJECT_CLASS(Texture2D)
IMPLEMENT_OBJECT_SERIALIZE(Texture2D)
IMPLEMENT_OBJECT_CLASS(Material)
IMPLEMENT_OBJECT_SERIALIZE(Material)
IMPLEMENT_OBJECT_CLASS(Mesh)
IMPLEMENT_OBJECT_SERIALIZE(Mesh)

void RegisterSerializeTestClasses()
{
    REGISTER_CLASS_CALLBACKS(GameObject, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Component, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Transform, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Behaviour, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(MonoBehaviour, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Rigidbody, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Rigidbody2D, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Animator, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Canvas, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(TerrainData, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(QualitySettings, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Texture, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Texture2D, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Material, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Mesh, nullptr, nullptr, nullptr);
}

std::vector<uint8_t> TextAssetBody(const std::string& name, const std::string& script)
{
    return ObjectBodyWriter().String(name).String(script).String("").Bytes(); // name, text, path
}

std::vector<uint8_t> Texture2DBody(const std::string& name, int32_t width, int32_t height)
{
    return ObjectBodyWriter().String(name).Int32(width).Int32(height).Typeless({1, 2, 3}).Bytes();
}

std::vector<uint8_t> MaterialBody(const std::string& name, int32_t textureFileID, int32_t texturePathID,
                                  float shininess)
{
    return ObjectBodyWriter().String(name).PPtr(textureFileID, texturePathID).Float(shininess).Bytes();
}

std::vector<uint8_t> GameObjectBody(const std::vector<std::pair<int32_t, int32_t>>& components, const std::string& name)
{
    ObjectBodyWriter body;
    body.Int32(static_cast<int32_t>(components.size()));
    for (const auto& component : components)
        body.PPtr(component.first, component.second);
    return body.String(name).Bytes();
}

std::vector<uint8_t> ComponentBody(int32_t gameObjectFileID, int32_t gameObjectPathID)
{
    return ObjectBodyWriter().PPtr(gameObjectFileID, gameObjectPathID).Bytes();
}

std::vector<uint8_t> MonoBehaviourBody(int32_t gameObjectPathID, int32_t order, const std::vector<int32_t>& values)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObjectPathID).Bool(true).Align().Int32(order).Int32(static_cast<int32_t>(values.size()));
    for (int32_t value : values)
        body.Int32(value);
    return body.Bytes();
}

void DeleteAllObjects()
{
    std::vector<Object*> objects;
    Object::ListObjectsOfClass(0, &objects, false);
    for (Object* object : objects)
        DeleteObjectImmediately(object);
}

namespace
{
// The object model as far as these tests need it, once for the whole program.
class SerializeObjectEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        RunInitializeCallbacks();
        RegisterAllClasses();
        RegisterSerializeTestClasses();
        InitializeAllClasses();
        LoadedObjectQueue::SetScriptExecutionOrderFunction(
            [](Object* script) { return static_cast<MonoBehaviour*>(script)->m_Order; });
    }

    void TearDown() override
    {
        CleanupPersistentManager();
        DeleteAllObjects();
        LoadedObjectQueue::SetScriptExecutionOrderFunction(nullptr);
        CallCleanupClassCallbacks();
        RunCleanupCallbacks();
    }
};

[[maybe_unused]] testing::Environment* const s_Environment =
    testing::AddGlobalTestEnvironment(new SerializeObjectEnvironment);
} // namespace
} // namespace serializetests

void PersistentManagerTest::SetUp()
{
    SetBaseDirectory(m_Folder.Path());
    CreatePersistentManager(2);
    serializetests::FinishLoadLog().clear();
    serializetests::OnFinishLoad() = nullptr;
    serializetests::OnFinishLoadThreaded() = nullptr;
}

void PersistentManagerTest::TearDown()
{
    serializetests::OnFinishLoad() = nullptr;
    serializetests::OnFinishLoadThreaded() = nullptr;
    serializetests::DeleteAllObjects();
    CleanupPersistentManager();
    ClearBaseDirectory();
    serializetests::FinishLoadLog().clear();
}

std::string PersistentManagerTest::WriteFile(const std::string& name, const SerializedFileWriter& writer)
{
    return WriteBytes(name, writer.Build());
}

std::string PersistentManagerTest::WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(m_Folder / name).parent_path());
    EXPECT_TRUE(WriteBytesToFile(m_Folder / name, bytes));
    return name;
}
