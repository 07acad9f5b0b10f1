#include "Tests/Runtime/Physics/PhysicsTestSupport.h"

#include <cstdarg>

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Support/EngineTestStart.h"

using namespace Orvel;

namespace physicstest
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

double FakeClock() { return FakeNow(); }

class PhysicsEnvironment : public testing::Environment
{
public:
    void SetUp() override { StartEngineForTests(); }
    void TearDown() override { StopEngineForTests(); }
};

[[maybe_unused]] testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new PhysicsEnvironment);

void DeleteAllOfClass(int32_t classID)
{
    std::vector<Object*> objects;
    Object::ListObjectsOfClass(classID, &objects, false);
    for (Object* object : objects)
        DeleteObjectImmediately(object);
}
} // namespace

double& FakeNow()
{
    static double now = 100.0;
    return now;
}

void PhysicsTest::SetUp()
{
    s_Messages = &messages;
    SetLogPreprocessHook(&Record);
    SetConsolePrintHook(&QuietConsole);
    time = static_cast<TimeManager*>(
        Object::CreateObjectByClassID(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    time->Reset();
    time->SetClock(&FakeClock);
    SetGlobalManager(kTimeManager, time);
    manager = static_cast<PhysicsManager*>(
        Object::CreateObjectByClassID(PhysicsManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    manager->Reset();
    SetGlobalManager(kPhysicsManager, manager);
    manager->FinishLoad(0);
}

void PhysicsTest::TearDown()
{
    DeleteAllOfClass(Component::kClassID);
    DeleteAllOfClass(GameObject::kClassID);
    DeleteAllOfClass(PhysicMaterial::kClassID);
    SetGlobalManager(kPhysicsManager, nullptr);
    SetGlobalManager(kTimeManager, nullptr);
    DeleteObjectImmediately(manager);
    DeleteObjectImmediately(time);
    // The next test starts from a fresh dynamics scene.
    PhysicsManager::RecreateEmptyScene();
    SetLogPreprocessHook(nullptr);
    SetConsolePrintHook(nullptr);
    s_Messages = nullptr;
}

GameObject* PhysicsTest::NewObject(const char* name, const Vector3f& position, Transform* parent)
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

Component* PhysicsTest::Add(GameObject& gameObject, int32_t classID)
{
    Component* component =
        static_cast<Component*>(Object::CreateObjectByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault));
    component->Reset();
    gameObject.AttachComponent(*component);
    return component;
}

void PhysicsTest::Step(int count)
{
    for (int i = 0; i < count; i++)
        manager->FixedUpdate();
}

bool PhysicsTest::Logged(const std::string& text) const
{
    for (const std::string& message : messages)
        if (message.find(text) != std::string::npos)
            return true;
    return false;
}
} // namespace physicstest
