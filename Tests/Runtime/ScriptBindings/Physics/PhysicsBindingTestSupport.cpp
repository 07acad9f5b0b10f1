#include "Tests/Runtime/ScriptBindings/Physics/PhysicsBindingTestSupport.h"

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

using namespace Orvel;

namespace physicsbindingtest
{
namespace
{
Component* PhysicsBindingAdd(GameObject& gameObject, int32_t classID)
{
    Component* component =
        static_cast<Component*>(Object::CreateObjectByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault));
    component->Reset();
    gameObject.AttachComponent(*component);
    return component;
}
} // namespace

void PhysicsBindingTest::SetUp()
{
    ScriptComponentTest::SetUp();
    manager = static_cast<PhysicsManager*>(
        Object::CreateObjectByClassID(PhysicsManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    manager->Reset();
    SetGlobalManager(kPhysicsManager, manager);
    manager->FinishLoad(0);
}

void PhysicsBindingTest::TearDown()
{
    ScriptComponentTest::TearDown();
    SetGlobalManager(kPhysicsManager, nullptr);
    DeleteObjectImmediately(manager);
    PhysicsManager::RecreateEmptyScene();
}

BoxCollider* PhysicsBindingTest::Box(const char* name, const Vector3f& position, const Vector3f& size, bool withBody,
                                     int32_t layer)
{
    GameObject* gameObject = NewGameObject(name, true);
    gameObject->SetLayer(layer);
    gameObject->GetTransform()->Reset();  // unit scale
    gameObject->GetTransform()->SetPosition(position);
    if (withBody)
        PhysicsBindingAdd(*gameObject, Rigidbody::kClassID);
    auto* box = static_cast<BoxCollider*>(PhysicsBindingAdd(*gameObject, BoxCollider::kClassID));
    box->SetSize(size);
    return box;
}

Rigidbody* PhysicsBindingTest::BodyOf(BoxCollider& box)
{
    return box.GetGameObjectPtr()->QueryComponent<Rigidbody>();
}

void PhysicsBindingTest::Step(int count)
{
    for (int i = 0; i < count; i++)
        manager->FixedUpdate();
}
} // namespace physicsbindingtest
