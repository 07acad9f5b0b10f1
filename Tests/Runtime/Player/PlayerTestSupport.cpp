#include "PlayerTestSupport.h"

#include "CollectTestClasses.h"

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/Log.h"

using namespace Orvel;

namespace scenetest
{
IMPLEMENT_OBJECT_CLASS(Halo)
}

namespace playertest
{
double& FakeNow()
{
    static double now = 100.0;
    return now;
}

double FakeClock() { return FakeNow(); }

namespace
{
LogRecorder* s_Recorder = nullptr;

void Record(const std::string& message, std::string&, std::string&, int32_t, std::string&, int32_t&, uint32_t mode,
            int32_t)
{
    if (s_Recorder != nullptr)
    {
        s_Recorder->messages.push_back(message);
        s_Recorder->modes.push_back(mode);
    }
}

int Silent(int, const char*, va_list) { return 0; }

class FrameEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        RunInitializeCallbacks();
        RegisterAllClasses();
        REGISTER_CLASS_CALLBACKS(scenetest::Halo, nullptr, nullptr, nullptr);
        collecttest::RegisterCollectTestClasses();
        InitializeAllClasses();
        CreateMessageHandlerTable();
        CallInitializeClassCallbacks();
        CallPostInitializeClassCallbacks();
        SetConsolePrintHook(&Silent);
        BuildMessageHandlerTable();
        SetConsolePrintHook(nullptr);
    }

    void TearDown() override
    {
        std::vector<Object*> objects;
        Object::ListObjectsOfClass(0, &objects, false);
        for (Object* object : objects)
            DeleteObjectImmediately(object);
        CallCleanupClassCallbacks();
        RunCleanupCallbacks();
    }
};

[[maybe_unused]] testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new FrameEnvironment);
} // namespace

LogRecorder::LogRecorder()
{
    s_Recorder = this;
    SetLogPreprocessHook(&Record);
    SetConsolePrintHook(&Silent);
}

LogRecorder::~LogRecorder()
{
    SetLogPreprocessHook(nullptr);
    SetConsolePrintHook(nullptr);
    s_Recorder = nullptr;
}

void FrameTest::SetUp()
{
    scenetest::UpdateCalls().clear();
    time = static_cast<TimeManager*>(
        Object::CreateObjectByClassID(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    time->SetClock(&FakeClock);
    time->ResetClocks();
    SetGlobalManager(kTimeManager, time);
    calls = static_cast<DelayedCallManager*>(
        Object::CreateObjectByClassID(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetGlobalManager(kDelayedCallManager, calls);
}

void FrameTest::TearDown()
{
    std::vector<Object*> objects;
    Object::ListObjectsOfClass(GameObject::kClassID, &objects, false);
    Object::ListObjectsOfClass(Component::kClassID, &objects, false);
    for (Object* object : objects)
        DeleteObjectImmediately(object);
    DeleteObjectImmediately(calls);
    DeleteObjectImmediately(time);
    scenetest::UpdateCalls().clear();
}

Object* FrameTest::NewObject()
{
    return Object::CreateObjectByClassID(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
}

scenetest::Halo* FrameTest::NewUpdater(const char* tag, int32_t order)
{
    GameObject* gameObject = static_cast<GameObject*>(NewObject());
    gameObject->SetActive(true);
    scenetest::Halo* behaviour = static_cast<scenetest::Halo*>(
        Object::CreateObjectByClassID(scenetest::Halo::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    behaviour->tag = tag;
    behaviour->executionOrder = order;
    gameObject->AttachComponent(*behaviour);
    return behaviour;
}
} // namespace playertest
