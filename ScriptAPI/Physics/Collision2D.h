#pragma once
// OrvelEngine.Collision2D and OrvelEngine.ContactPoint2D: what a 2D collision message hands a script. The engine
// fills them field by field from its pair record, seen from the receiver: the other party's rigid body and
// collider, the contact points, and the receiver's velocity relative to the other's.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Physics/Physics2D.h"

namespace OrvelEngine
{
struct ContactPoint2D
{
    ORVEL_STRUCT(ContactPoint2D)
    ORVEL_DECLARE_FIELD_WITH(m_Point, (.Private()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(m_Normal, (.Private()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(m_Collider, (.Private()), managed::Ref<Collider2D>);
    ORVEL_DECLARE_FIELD_WITH(m_OtherCollider, (.Private()), managed::Ref<Collider2D>);

    Vector2 get_point() const { return m_Point; }
    ORVEL_EXPOSE(get_point);
    Vector2 get_normal() const { return m_Normal; }
    ORVEL_EXPOSE(get_normal);
    Collider2D* get_collider() const { return m_Collider.Get(); }
    ORVEL_EXPOSE(get_collider);
    Collider2D* get_otherCollider() const { return m_OtherCollider.Get(); }
    ORVEL_EXPOSE(get_otherCollider);
};
static_assert(sizeof(ContactPoint2D) == 32, "an element of the contacts array is 32 bytes");

class Collision2D : public System::Object
{
    ORVEL_CLASS(Collision2D)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Rigidbody, (.Private()), managed::Ref<Rigidbody2D>);
    ORVEL_DECLARE_FIELD_WITH(m_Collider, (.Private()), managed::Ref<Collider2D>);
    ORVEL_DECLARE_FIELD_WITH(m_Contacts, (.Private()), managed::Ref<managed::Array<ContactPoint2D>>);
    ORVEL_DECLARE_FIELD_WITH(m_RelativeVelocity, (.Private()), Vector2);

    void Ctor() {}
    Rigidbody2D* get_rigidbody() const { return m_Rigidbody.Get(); }
    ORVEL_EXPOSE(get_rigidbody);
    Collider2D* get_collider() const { return m_Collider.Get(); }
    ORVEL_EXPOSE(get_collider);
    managed::Array<ContactPoint2D>* get_contacts() const { return m_Contacts.Get(); }
    ORVEL_EXPOSE(get_contacts);
    Vector2 get_relativeVelocity() const { return m_RelativeVelocity; }
    ORVEL_EXPOSE(get_relativeVelocity);
};
} // namespace OrvelEngine
