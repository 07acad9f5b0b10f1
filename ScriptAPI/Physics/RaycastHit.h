#pragma once
// OrvelEngine.RaycastHit: one ray hit, laid out as the engine's 48-byte hit record (point, normal,
// face, distance, barycentric coordinates, then the collider). The collider is a script reference: the
// engine writes it field by field as the collider's wrapper.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Physics/Collider.h"

namespace OrvelEngine
{
struct RaycastHit
{
    ORVEL_STRUCT(RaycastHit)
    ORVEL_DECLARE_FIELD_WITH(m_Point, (.Private()), Vector3);
    ORVEL_DECLARE_FIELD_WITH(m_Normal, (.Private()), Vector3);
    ORVEL_DECLARE_FIELD_WITH(m_FaceID, (.Private()), uint32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Distance, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(m_UV, (.Private()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(m_Collider, (.Private()), managed::Ref<Collider>);

    Vector3 get_point() const { return m_Point; }
    ORVEL_EXPOSE(get_point);
    void set_point(Vector3 value) { m_Point = value; }
    ORVEL_EXPOSE(set_point);
    Vector3 get_normal() const { return m_Normal; }
    ORVEL_EXPOSE(get_normal);
    float get_distance() const { return m_Distance; }
    ORVEL_EXPOSE(get_distance);
    // The triangle of a mesh collider that was hit (0 for other shapes).
    int32_t get_triangleIndex() const { return int32_t(m_FaceID); }
    ORVEL_EXPOSE(get_triangleIndex);
    Collider* get_collider() const { return m_Collider.Get(); }
    ORVEL_EXPOSE(get_collider);
    // The collider's body; null for a miss, a destroyed collider or a static one.
    managed::Ref<Rigidbody> get_rigidbody() const;
    ORVEL_EXPOSE(get_rigidbody);
};
static_assert(sizeof(RaycastHit) == 48, "the hit is laid out as the engine's record");
} // namespace OrvelEngine
