#include "ObjectsTestSupport.h"

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace testclasses
{
IMPLEMENT_OBJECT_CLASS(GameObject)
IMPLEMENT_OBJECT_CLASS(Component)
IMPLEMENT_OBJECT_CLASS(Transform)
IMPLEMENT_OBJECT_CLASS(Behaviour)
IMPLEMENT_OBJECT_CLASS(Camera)
IMPLEMENT_OBJECT_CLASS(Renderer)
IMPLEMENT_OBJECT_CLASS(MeshRenderer)
IMPLEMENT_OBJECT_CLASS(MonoBehaviour)
IMPLEMENT_OBJECT_CLASS(Collider)
IMPLEMENT_OBJECT_CLASS(BoxCollider)
IMPLEMENT_OBJECT_CLASS(PlayerSettings)
IMPLEMENT_OBJECT_CLASS(InputManager)
IMPLEMENT_OBJECT_CLASS(TagManager)
IMPLEMENT_OBJECT_CLASS(AudioManager)
IMPLEMENT_OBJECT_CLASS(BuildSettings)
IMPLEMENT_OBJECT_CLASS(GraphicsSettings)
IMPLEMENT_OBJECT_CLASS(QualitySettings)
IMPLEMENT_OBJECT_CLASS(RenderSettings)
IMPLEMENT_OBJECT_CLASS(LightmapSettings)

void RegisterTestClassCallbacks()
{
    REGISTER_CLASS_CALLBACKS(GameObject, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Component, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Transform, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Behaviour, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Camera, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Renderer, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(MeshRenderer, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(MonoBehaviour, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Collider, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(BoxCollider, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(PlayerSettings, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(InputManager, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(TagManager, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(AudioManager, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(BuildSettings, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(GraphicsSettings, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(QualitySettings, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(RenderSettings, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(LightmapSettings, nullptr, nullptr, nullptr);
}
} // namespace testclasses

int32_t g_FirstRuntimeInstanceIDs[2] = {0, 0};

FakePersistentManager* FakePersistentManager::s_Current = nullptr;

namespace
{

FakePersistentManager& Current() { return *FakePersistentManager::s_Current; }

Object* ReadObject(int32_t instanceID)
{
    FakePersistentManager& manager = Current();
    manager.readInstanceIDs.push_back(instanceID);
    auto found = manager.m_Objects.find(instanceID / 2);
    if (instanceID % 2 != 0 || found == manager.m_Objects.end())
        return nullptr;
    return Object::CreateObjectByClassID(found->second, instanceID, kMemBaseObject, kCreateObjectDefault);
}
} // namespace

void FakePersistentManager::Install()
{
    s_Current = this;
    PersistentManagerHooks hooks = {};
    hooks.readObject = ReadObject;
    hooks.lock = [] { Current().lockDepth++; };
    hooks.unlock = [] { Current().lockDepth--; };
    hooks.getSerializedFile = [](const char* path) -> SerializedFile* {
        return Current().m_Path == path ? reinterpret_cast<SerializedFile*>(&Current()) : nullptr;
    };
    hooks.getAllFileIDs = [](SerializedFile*, std::vector<int32_t>& localIDs) {
        for (const auto& object : Current().m_Objects)
            localIDs.push_back(object.first);
    };
    hooks.getClassIDOfObject = [](SerializedFile*, int32_t localID) { return Current().m_Objects[localID]; };
    hooks.pathAndLocalIDToInstanceID = [](const char*, int32_t localID) { return localID * 2; };
    hooks.raiseFileInstanceIDCounter = [](int32_t minimum) { Current().raisedFileCounter = minimum; };
    SetPersistentManagerHooks(hooks);
}

void DeleteAllObjectsOfClass(int32_t classID)
{
    std::vector<Object*> objects;
    Object::ListObjectsOfClass(classID, &objects, false);
    for (Object* object : objects)
        DeleteObjectImmediately(object);
}

namespace
{
// Engine start as far as the object model goes, once for the whole test program.
class ObjectModelEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        RunInitializeCallbacks();
        RegisterAllClasses();
        testclasses::RegisterTestClassCallbacks();
        InitializeAllClasses();
        ResolveManagerClassIDs();
        for (int32_t& id : g_FirstRuntimeInstanceIDs)
        {
            Object* object = Object::CreateObjectByClassID(18, 0, kMemBaseObject, kCreateObjectDefault);
            id = object->GetInstanceID();
            DeleteObjectImmediately(object);
        }
    }

    void TearDown() override
    {
        SetPersistentManagerHooks(PersistentManagerHooks{});
        DeleteAllObjectsOfClass(0);
        CallCleanupClassCallbacks();
        RunCleanupCallbacks();
    }
};

[[maybe_unused]] testing::Environment* const s_Environment =
    testing::AddGlobalTestEnvironment(new ObjectModelEnvironment);
} // namespace
