#include "ScriptAPI/Navigation/NavMesh.h"

#include "Platform/Managed/InternalCalls.h"

using managed::Ref;

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(NavMesh, System::Object, "OrvelEngine.dll", "OrvelEngine", "NavMesh")
{
    c.Sealed();
}

ORVEL_DEFINE_ENUM(NavMeshPathStatus, "OrvelEngine.dll", "OrvelEngine", "NavMeshPathStatus");

ORVEL_DEFINE_CLASS(NavMeshPath, System::Object, "OrvelEngine.dll", "OrvelEngine", "NavMeshPath")
{
    c.Sealed();
}

namespace
{
constexpr int32_t kNavMeshPathMaxCorners = 256;
}

bool NavMesh::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int32_t areaMask, NavMeshPath* path)
{
    if (path == nullptr)
        managed::RaiseNullReference();
    Vector3 corners[kNavMeshPathMaxCorners];
    int32_t status = int32_t(NavMeshPathStatus::PathInvalid);
    const int32_t count =
        ORVEL_ICALL(int32_t (*)(Vector3*, Vector3*, int32_t, Vector3*, int32_t, int32_t*),
                    "OrvelEngine.NavMesh::INTERNAL_CALL_CalculatePathCorners(OrvelEngine.Vector3&,OrvelEngine.Vector3&,"
                    "System.Int32,OrvelEngine.Vector3[],System.Int32,System.Int32&)")(
            &sourcePosition, &targetPosition, areaMask, corners, kNavMeshPathMaxCorners, &status);
    Ref<managed::Array<Vector3>> array = managed::Array<Vector3>::New(count > 0 ? count : 0);
    for (int32_t i = 0; i < count; ++i)
        (*array)[i] = corners[i];
    path->m_Corners = array;
    path->m_Status = NavMeshPathStatus(status);
    return count > 0;
}

Ref<managed::Array<Vector3>> NavMeshPath::get_corners() const
{
    const int32_t count = m_Corners ? m_Corners->get_Length() : 0;
    Ref<managed::Array<Vector3>> copy = managed::Array<Vector3>::New(count);
    for (int32_t i = 0; i < count; ++i)
        (*copy)[i] = (*m_Corners)[i];
    return copy;
}

void NavMeshPath::ClearCorners()
{
    m_Corners = managed::Array<Vector3>::New(0);
    m_Status = NavMeshPathStatus::PathInvalid;
}
} // namespace OrvelEngine
