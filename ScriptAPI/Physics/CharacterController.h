#pragma once
// OrvelEngine.CharacterController and OrvelEngine.ControllerColliderHit: a script moves the controller by a
// displacement and reads back its collision flags and velocity; each shape a move touched reaches the
// controller's scripts as a hit filled field by field by the engine.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Physics/Collider.h"

namespace OrvelEngine
{
class GameObject;
class Transform;

enum class CollisionFlags : int32_t
{
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4
};
ORVEL_DECLARE_ENUM(CollisionFlags);

class CharacterController : public Collider
{
    ORVEL_CLASS(CharacterController)
public:
    CollisionFlags Move(Vector3 motion);
    ORVEL_EXPOSE(Move);
    Vector3 get_velocity();
    ORVEL_EXPOSE(get_velocity);
};

class ControllerColliderHit : public System::Object
{
    ORVEL_CLASS(ControllerColliderHit)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Controller, (.Private()), managed::Ref<CharacterController>);
    ORVEL_DECLARE_FIELD_WITH(m_Collider, (.Private()), managed::Ref<Collider>);
    ORVEL_DECLARE_FIELD_WITH(m_Point, (.Private()), Vector3);
    ORVEL_DECLARE_FIELD_WITH(m_Normal, (.Private()), Vector3);
    ORVEL_DECLARE_FIELD_WITH(m_MoveDirection, (.Private()), Vector3);
    ORVEL_DECLARE_FIELD_WITH(m_MoveLength, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(m_Push, (.Private()), int32_t);

    CharacterController* get_controller() const { return m_Controller.Get(); }
    ORVEL_EXPOSE(get_controller);
    Collider* get_collider() const { return m_Collider.Get(); }
    ORVEL_EXPOSE(get_collider);
    Vector3 get_point() const { return m_Point; }
    ORVEL_EXPOSE(get_point);
    Vector3 get_normal() const { return m_Normal; }
    ORVEL_EXPOSE(get_normal);
    Vector3 get_moveDirection() const { return m_MoveDirection; }
    ORVEL_EXPOSE(get_moveDirection);
    float get_moveLength() const { return m_MoveLength; }
    ORVEL_EXPOSE(get_moveLength);
    managed::Ref<GameObject> get_gameObject();
    ORVEL_EXPOSE(get_gameObject);
    managed::Ref<Transform> get_transform();
    ORVEL_EXPOSE(get_transform);
};
} // namespace OrvelEngine
