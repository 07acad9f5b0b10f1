// The native bodies behind OrvelEngine.NavMesh.CalculatePath (the nearest mesh points to both ends, the polygon
// path between them on the scene's navigation mesh and its corners) and OrvelEngine.NavMeshAgent.
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Navigation/NavMeshAsset.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"

namespace
{
constexpr int32_t kNavPathComplete = 0;
constexpr int32_t kNavPathPartial = 1;
constexpr int32_t kNavPathInvalid = 2;
constexpr int kNavBindingMaxPolys = 256;

int32_t NavMesh_CalculatePathCorners(const Vector3f* source, const Vector3f* target, int32_t areaMask,
                                     Vector3f* corners, int32_t capacity, int32_t* status)
{
    *status = kNavPathInvalid;
    NavMeshSettings* settings = GetNavMeshSettings();
    NavMesh* asset = settings ? settings->navMesh() : nullptr;
    dtNavMeshQuery* query = asset ? asset->runtimeQuery() : nullptr;
    if (!query || capacity <= 0)
        return 0;
    dtQueryFilter filter;
    for (float& cost : filter.areaCosts)
        cost = 1.0f;
    filter.includeMask = uint32_t(areaMask);
    const float start[3] = {source->x, source->y, source->z};
    const float end[3] = {target->x, target->y, target->z};
    const float extents[3] = {2.0f, 4.0f, 2.0f};
    dtPolygonRef startRef = 0, endRef = 0;
    float startPoint[3], endPoint[3];
    query->findNearestPoly(start, extents, &filter, &startRef, startPoint);
    query->findNearestPoly(end, extents, &filter, &endRef, endPoint);
    if (!startRef || !endRef || dtStatusFailed(query->beginPathSearch(startRef, endRef, startPoint, endPoint, &filter)))
        return 0;
    query->continuePathSearch(1 << 20, nullptr);
    dtPolygonRef path[kNavBindingMaxPolys];
    int count = 0;
    const dtStatusCode found = query->endPathSearch(path, &count, kNavBindingMaxPolys);
    if (dtStatusFailed(found) || count == 0)
        return 0;
    // A partial path ends at the point of its last polygon nearest the target.
    float goal[3] = {endPoint[0], endPoint[1], endPoint[2]};
    if (path[count - 1] != endRef)
        query->closestPointOnPolyWithHeight(path[count - 1], end, goal);
    float points[kNavBindingMaxPolys * 3];
    int cornerCount = 0;
    const int room = capacity < kNavBindingMaxPolys ? capacity : kNavBindingMaxPolys;
    if (dtStatusFailed(query->buildStraightPath(startPoint, goal, path, count, points, nullptr, nullptr, &cornerCount,
                                                room)))
        return 0;
    for (int i = 0; i < cornerCount; ++i)
        corners[i] = Vector3f(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
    *status = (found & kNavPartialResult) || path[count - 1] != endRef ? kNavPathPartial : kNavPathComplete;
    return cornerCount;
}

NavMeshAgent* AgentOf(ScriptingObjectPtr self) { return GetNativeOrThrow<NavMeshAgent>(self); }

bool NavMeshAgent_SetDestination(ScriptingObjectPtr self, const Vector3f* target)
{
    return AgentOf(self)->SetDestination(*target);
}

void NavMeshAgent_Get_Destination(ScriptingObjectPtr self, Vector3f* value) { *value = AgentOf(self)->GetDestination(); }

float NavMeshAgent_Get_RemainingDistance(ScriptingObjectPtr self) { return AgentOf(self)->GetRemainingDistance(); }

void NavMeshAgent_Get_Velocity(ScriptingObjectPtr self, Vector3f* value) { *value = AgentOf(self)->GetVelocity(); }

void NavMeshAgent_Stop(ScriptingObjectPtr self) { AgentOf(self)->SetStopped(true); }

void NavMeshAgent_Resume(ScriptingObjectPtr self) { AgentOf(self)->SetStopped(false); }

bool NavMeshAgent_Warp(ScriptingObjectPtr self, const Vector3f* target) { return AgentOf(self)->Warp(*target); }

void RegisterNavigationBindings()
{
    RegisterInternalCall("OrvelEngine.NavMesh::INTERNAL_CALL_CalculatePathCorners", &NavMesh_CalculatePathCorners);
    RegisterInternalCall("OrvelEngine.NavMeshAgent::INTERNAL_CALL_SetDestination", &NavMeshAgent_SetDestination);
    RegisterInternalCall("OrvelEngine.NavMeshAgent::INTERNAL_get_destination", &NavMeshAgent_Get_Destination);
    RegisterInternalCall("OrvelEngine.NavMeshAgent::get_remainingDistance", &NavMeshAgent_Get_RemainingDistance);
    RegisterInternalCall("OrvelEngine.NavMeshAgent::INTERNAL_get_velocity", &NavMeshAgent_Get_Velocity);
    RegisterInternalCall("OrvelEngine.NavMeshAgent::Stop", &NavMeshAgent_Stop);
    RegisterInternalCall("OrvelEngine.NavMeshAgent::Resume", &NavMeshAgent_Resume);
    RegisterInternalCall("OrvelEngine.NavMeshAgent::INTERNAL_CALL_Warp", &NavMeshAgent_Warp);
}

const bool s_NavigationBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterNavigationBindings);
    return true;
}();
} // namespace
