#pragma once
// OrvelEngine.RaycastHit2D: one 2D ray hit, laid out as the engine's 40-byte record (centroid, point, normal,
// distance, fraction, then the collider). The collider is a script reference the engine writes field by field.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Physics/Collider2D.h"

namespace OrvelEngine
{
class Transform;

struct RaycastHit2D
{
    ORVEL_STRUCT(RaycastHit2D)
    ORVEL_DECLARE_FIELD_WITH(m_Centroid, (.Private()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(m_Point, (.Private()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(m_Normal, (.Private()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(m_Distance, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(m_Fraction, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(m_Collider, (.Private()), managed::Ref<Collider2D>);

    Vector2 get_point() const { return m_Point; }
    ORVEL_EXPOSE(get_point);
    Vector2 get_normal() const { return m_Normal; }
    ORVEL_EXPOSE(get_normal);
    float get_fraction() const { return m_Fraction; }
    ORVEL_EXPOSE(get_fraction);
    Collider2D* get_collider() const { return m_Collider.Get(); }
    ORVEL_EXPOSE(get_collider);
    // The collider's body; null for a miss, a destroyed collider or one on the static ground.
    managed::Ref<Rigidbody2D> get_rigidbody() const;
    ORVEL_EXPOSE(get_rigidbody);
    // The body's transform when the collider hangs on one, else the collider's own; null for a miss.
    managed::Ref<Transform> get_transform() const;
    ORVEL_EXPOSE(get_transform);
};
static_assert(sizeof(RaycastHit2D) == 40, "the hit is laid out as the engine's record");
} // namespace OrvelEngine
