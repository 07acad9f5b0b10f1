#pragma once
// OrvelEngine.Ray: origin, then direction, laid out as the engine's ray. The constructor normalises
// the direction (a length at or below 1e-5 gives the zero vector); the fields are not guarded.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvelEngine
{
struct Ray
{
    ORVEL_STRUCT(Ray)
    ORVEL_DECLARE_FIELD(m_Origin, Vector3);
    ORVEL_DECLARE_FIELD(m_Direction, Vector3);

    Ray() = default;
    Ray(Vector3 origin, Vector3 direction);

    Vector3 get_origin() const { return m_Origin; }
    ORVEL_EXPOSE(get_origin);
    Vector3 get_direction() const { return m_Direction; }
    ORVEL_EXPOSE(get_direction);
    Vector3 GetPoint(float distance) const;
    ORVEL_EXPOSE(GetPoint);
    managed::Ref<System::String> ToString() const;
};
} // namespace OrvelEngine
