#pragma once
// OrvelEngine.NavMeshPath: the corners of a path the navigation mesh computed and how far it reached.
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvelEngine
{
enum class NavMeshPathStatus : int32_t
{
    PathComplete = 0,
    PathPartial = 1,
    PathInvalid = 2,
};
ORVEL_DECLARE_ENUM(NavMeshPathStatus);

class NavMeshPath : public System::Object
{
    ORVEL_CLASS(NavMeshPath)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Corners, (.Private()), managed::Ref<managed::Array<Vector3>>);
    ORVEL_DECLARE_FIELD_WITH(m_Status, (.Private()), NavMeshPathStatus);

    void Ctor() { m_Status = NavMeshPathStatus::PathInvalid; }
    // A copy of the corners (empty before a path was calculated).
    managed::Ref<managed::Array<Vector3>> get_corners() const;
    ORVEL_EXPOSE(get_corners);
    NavMeshPathStatus get_status() const { return m_Status; }
    ORVEL_EXPOSE(get_status);
    void ClearCorners();
    ORVEL_EXPOSE(ClearCorners);
};
} // namespace OrvelEngine
