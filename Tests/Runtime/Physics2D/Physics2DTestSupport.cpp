#include "Tests/Runtime/Physics2D/Physics2DTestSupport.h"

#include <cstdarg>

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Support/EngineTestStart.h"

using namespace Orvel;

namespace physics2dtest
{
namespace
{
std::vector<std::string>* s_Messages = nullptr;

void Record(const std::string& message, std::string&, std::string&, int32_t, std::string&, int32_t&, uint32_t,
            int32_t)
{
    if (s_Messages != nullptr)
        s_Messages->push_back(message);
}

int QuietConsole(int, const char*, va_list) { return 0; }

double& FakeNow()
{
    static double now = 100.0;
    return now;
}

double FakeClock() { return FakeNow(); }

class Physics2DEnvironment : public testing::Environment
{
public:
    void SetUp() override { StartEngineForTests(); }
    void TearDown() override { StopEngineForTests(); }
};

[[maybe_unused]] testing::Environment* const s_Environment =
    testing::AddGlobalTestEnvironment(new Physics2DEnvironment);

void DeleteAllOfClass(int32_t classID)
{
    std::vector<Object*> objects;
    Object::ListObjectsOfClass(classID, &objects, false);
    for (Object* object : objects)
        DeleteObjectImmediately(object);
}
} // namespace

void Physics2DTest::SetUp()
{
    s_Messages = &messages;
    SetLogPreprocessHook(&Record);
    SetConsolePrintHook(&QuietConsole);
    time = static_cast<TimeManager*>(
        Object::CreateObjectByClassID(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    time->Reset();
    time->SetClock(&FakeClock);
    SetGlobalManager(kTimeManager, time);
    settings = static_cast<Physics2DSettings*>(
        Object::CreateObjectByClassID(Physics2DSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    settings->Reset();
    SetGlobalManager(kPhysics2DSettings, settings);
    settings->FinishLoad(0);
}

void Physics2DTest::TearDown()
{
    DeleteAllOfClass(Component::kClassID);
    DeleteAllOfClass(GameObject::kClassID);
    DeleteAllOfClass(PhysicsMaterial2D::kClassID);
    SetGlobalManager(kPhysics2DSettings, nullptr);
    SetGlobalManager(kTimeManager, nullptr);
    DeleteObjectImmediately(settings);
    DeleteObjectImmediately(time);
    // The next test starts from a fresh world.
    Physics2DManager::RecreateEmptyWorld();
    SetLogPreprocessHook(nullptr);
    SetConsolePrintHook(nullptr);
    s_Messages = nullptr;
}

GameObject* Physics2DTest::NewObject(const char* name, const Vector3f& position, Transform* parent)
{
    GameObject* gameObject = static_cast<GameObject*>(
        Object::CreateObjectByClassID(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    gameObject->SetActive(true);
    Transform* transform = Add<Transform>(*gameObject);
    transform->Reset();
    if (parent != nullptr)
        transform->SetParent(parent, Transform::kNoSpecialTreatment);
    transform->SetPosition(position);
    return gameObject;
}

Component* Physics2DTest::Add(GameObject& gameObject, int32_t classID)
{
    Component* component =
        static_cast<Component*>(Object::CreateObjectByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault));
    component->Reset();
    gameObject.AttachComponent(*component);
    return component;
}

void Physics2DTest::Step(int count)
{
    // Through the player-loop hook the module installed.
    for (int i = 0; i < count; i++)
        GetPlayerLoopHooks().physics2DFixedUpdate();
}

bool Physics2DTest::Logged(const std::string& text) const
{
    for (const std::string& message : messages)
        if (message.find(text) != std::string::npos)
            return true;
    return false;
}
} // namespace physics2dtest
