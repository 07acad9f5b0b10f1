#include "Tests/Runtime/Terrain/TerrainTestSupport.h"

#include <cstdarg>

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Support/EngineTestStart.h"

using namespace Orvel;

namespace terraintest
{
namespace
{
std::vector<std::string>* s_TerrainLog = nullptr;

void RecordTerrainLog(const std::string& message, std::string&, std::string&, int32_t, std::string&, int32_t&,
                      uint32_t, int32_t)
{
    if (s_TerrainLog != nullptr)
        s_TerrainLog->push_back(message);
}

int QuietTerrainConsole(int, const char*, va_list) { return 0; }

double TerrainFakeClock() { return 100.0; }

void RecordTerrainChanged(Object* receiver, int32_t, MessageData& data)
{
    Component* component = static_cast<Component*>(receiver);
    GameObject* gameObject = component->GetGameObjectPtr();
    TerrainMessages().push_back({gameObject != nullptr ? gameObject->GetInstanceID() : 0, data.data.intValue});
    if (AfterTerrainMessage())
        AfterTerrainMessage()(data.data.intValue);
}

void RegisterTerrainTestHandlers()
{
    RegisterMessageHandler(Transform::kClassID, kOnTerrainChanged, &RecordTerrainChanged,
                           MessageIdentifier::kIntParameter);
}

class TerrainEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        EngineTestStartOptions options;
        options.registerTestMessageHandlers = &RegisterTerrainTestHandlers;
        StartEngineForTests(options);
    }
    void TearDown() override { StopEngineForTests(); }
};

[[maybe_unused]] testing::Environment* const s_TerrainEnvironment =
    testing::AddGlobalTestEnvironment(new TerrainEnvironment);

void DeleteAllTerrainTestObjects(int32_t classID)
{
    std::vector<Object*> objects;
    Object::ListObjectsOfClass(classID, &objects, false);
    for (Object* object : objects)
        DeleteObjectImmediately(object);
}
} // namespace

std::vector<std::pair<int32_t, int>>& TerrainMessages()
{
    static std::vector<std::pair<int32_t, int>> messages;
    return messages;
}

std::function<void(int)>& AfterTerrainMessage()
{
    static std::function<void(int)> hook;
    return hook;
}

void TerrainTest::SetUp()
{
    AfterTerrainMessage() = nullptr;
    s_TerrainLog = &messages;
    SetLogPreprocessHook(&RecordTerrainLog);
    SetConsolePrintHook(&QuietTerrainConsole);
    TerrainMessages().clear();
    time = static_cast<TimeManager*>(
        Object::CreateObjectByClassID(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    time->Reset();
    time->SetClock(&TerrainFakeClock);
    SetGlobalManager(kTimeManager, time);
    manager = static_cast<PhysicsManager*>(
        Object::CreateObjectByClassID(PhysicsManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    manager->Reset();
    SetGlobalManager(kPhysicsManager, manager);
    manager->FinishLoad(0);
}

void TerrainTest::TearDown()
{
    DeleteAllTerrainTestObjects(TerrainData::kClassID);
    DeleteAllTerrainTestObjects(Component::kClassID);
    DeleteAllTerrainTestObjects(GameObject::kClassID);
    SetGlobalManager(kPhysicsManager, nullptr);
    SetGlobalManager(kTimeManager, nullptr);
    DeleteObjectImmediately(manager);
    DeleteObjectImmediately(time);
    PhysicsManager::RecreateEmptyScene();
    SetLogPreprocessHook(nullptr);
    SetConsolePrintHook(nullptr);
    s_TerrainLog = nullptr;
}

TerrainData* TerrainTest::NewTerrain(const char* name)
{
    TerrainData* data = static_cast<TerrainData*>(
        Object::CreateObjectByClassID(TerrainData::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    data->SetName(name);
    return data;
}

GameObject* TerrainTest::NewUser(const char* name)
{
    GameObject* gameObject = static_cast<GameObject*>(
        Object::CreateObjectByClassID(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    gameObject->SetActive(true);
    Transform* transform = static_cast<Transform*>(
        Object::CreateObjectByClassID(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    transform->Reset();
    gameObject->AttachComponent(*transform);
    return gameObject;
}

void TerrainTest::FillHeights(Heightmap& map, int levels, const Vector3f& scale, int16_t (*height)(int x, int z))
{
    const int side = 16 * (1 << levels) + 1;
    std::vector<int16_t> heights(size_t(side) * size_t(side));
    for (int x = 0; x < side; ++x)
        for (int z = 0; z < side; ++z)
            heights[size_t(x) * size_t(side) + size_t(z)] = height(x, z);
    ASSERT_TRUE(map.SetHeights(levels, heights, scale));
    std::vector<int32_t> recomputed;
    map.RecomputeStalePatches(recomputed);
}

bool TerrainTest::Logged(const std::string& text) const { return CountLogged(text) > 0; }

int TerrainTest::CountLogged(const std::string& text) const
{
    int count = 0;
    for (const std::string& message : messages)
        if (message.find(text) != std::string::npos)
            count++;
    return count;
}
} // namespace terraintest
