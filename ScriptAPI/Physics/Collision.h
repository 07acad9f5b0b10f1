#pragma once
// OrvelEngine.Collision and OrvelEngine.ContactPoint: what a collision message hands its receiver. The engine
// fills them field by field from its contact record: the other party's body and collider, its velocity
// relative to the receiver, and the contact points with their normals as the receiver sees them.
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Physics/Rigidbody.h"

namespace OrvelEngine
{
class GameObject;
class Transform;

struct ContactPoint
{
    ORVEL_STRUCT(ContactPoint)
    ORVEL_DECLARE_FIELD_WITH(m_Point, (.Private()), Vector3);
    ORVEL_DECLARE_FIELD_WITH(m_Normal, (.Private()), Vector3);
    ORVEL_DECLARE_FIELD_WITH(m_ThisCollider, (.Private()), managed::Ref<Collider>);
    ORVEL_DECLARE_FIELD_WITH(m_OtherCollider, (.Private()), managed::Ref<Collider>);

    Vector3 get_point() const { return m_Point; }
    ORVEL_EXPOSE(get_point);
    Vector3 get_normal() const { return m_Normal; }
    ORVEL_EXPOSE(get_normal);
    Collider* get_thisCollider() const { return m_ThisCollider.Get(); }
    ORVEL_EXPOSE(get_thisCollider);
    Collider* get_otherCollider() const { return m_OtherCollider.Get(); }
    ORVEL_EXPOSE(get_otherCollider);
};

class Collision : public System::Object
{
    ORVEL_CLASS(Collision)
public:
    ORVEL_DECLARE_FIELD_WITH(m_RelativeVelocity, (.Private()), Vector3);
    ORVEL_DECLARE_FIELD_WITH(m_Rigidbody, (.Private()), managed::Ref<Rigidbody>);
    ORVEL_DECLARE_FIELD_WITH(m_Collider, (.Private()), managed::Ref<Collider>);
    ORVEL_DECLARE_FIELD_WITH(m_Contacts, (.Private()), managed::Ref<managed::Array<ContactPoint>>);

    Vector3 get_relativeVelocity() const { return m_RelativeVelocity; }
    ORVEL_EXPOSE(get_relativeVelocity);
    Rigidbody* get_rigidbody() const { return m_Rigidbody.Get(); }
    ORVEL_EXPOSE(get_rigidbody);
    Collider* get_collider() const { return m_Collider.Get(); }
    ORVEL_EXPOSE(get_collider);
    managed::Array<ContactPoint>* get_contacts() const { return m_Contacts.Get(); }
    ORVEL_EXPOSE(get_contacts);
    // The other party's body's transform, else its collider's.
    managed::Ref<Transform> get_transform();
    ORVEL_EXPOSE(get_transform);
    // The other party's body's game object, else its collider's.
    managed::Ref<GameObject> get_gameObject();
    ORVEL_EXPOSE(get_gameObject);
};
} // namespace OrvelEngine
