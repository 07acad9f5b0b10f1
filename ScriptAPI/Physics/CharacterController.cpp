#include "ScriptAPI/Physics/CharacterController.h"

#include "Platform/Managed/InternalCalls.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_ENUM(CollisionFlags, "OrvelEngine.dll", "OrvelEngine", "CollisionFlags");
ORVEL_DEFINE_CLASS(CharacterController, Collider, "OrvelEngine.dll", "OrvelEngine", "CharacterController")
{
    c.Sealed();
}
ORVEL_DEFINE_CLASS(ControllerColliderHit, System::Object, "OrvelEngine.dll", "OrvelEngine", "ControllerColliderHit")
{
    c.Sealed();
}

CollisionFlags CharacterController::Move(Vector3 motion)
{
    using MoveCall = int32_t (*)(CharacterController*, Vector3*);
    const int32_t flags =
        ORVEL_ICALL(MoveCall, "OrvelEngine.CharacterController::INTERNAL_CALL_Move(OrvelEngine.Vector3&)")(this, &motion);
    return static_cast<CollisionFlags>(flags);
}

Vector3 CharacterController::get_velocity()
{
    using VelocityCall = void (*)(CharacterController*, Vector3*);
    Vector3 value{};
    ORVEL_ICALL(VelocityCall, "OrvelEngine.CharacterController::INTERNAL_get_velocity(OrvelEngine.Vector3&)")(this, &value);
    return value;
}

Ref<GameObject> ControllerColliderHit::get_gameObject()
{
    return OrvelEngine::Object::op_Inequality(m_Collider.Get(), nullptr) ? m_Collider->get_gameObject() : nullptr;
}

Ref<Transform> ControllerColliderHit::get_transform()
{
    return OrvelEngine::Object::op_Inequality(m_Collider.Get(), nullptr) ? m_Collider->get_transform() : nullptr;
}
} // namespace OrvelEngine
