// Corner points along a polygon corridor (string pulling through the portals).
#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"

namespace
{
constexpr float kCorridorSamePointSqr = 1.0f / (1 << 28);

struct CorridorOutput
{
    float* points;
    uint8_t* flags;
    dtPolygonRef* refs;
    int count;
    int capacity;

    // Appends a corner, or only retags the last one when they coincide; success without 0x10 means go on.
    dtStatusCode append(const float* pos, uint8_t flag, dtPolygonRef ref)
    {
        if (count > 0 && navNearlyEqual(&points[(count - 1) * 3], pos, kCorridorSamePointSqr))
        {
            if (flags)
                flags[count - 1] = flag;
            if (refs)
                refs[count - 1] = ref;
            return kInProgressMarker;
        }
        navCopy(&points[count * 3], pos);
        if (flags)
            flags[count] = flag;
        if (refs)
            refs[count] = ref;
        ++count;
        if (flag == kNavStraightPathEnd || count >= capacity)
            return kNavSuccess | (count >= capacity ? kNavBufferTooSmall : 0);
        return kInProgressMarker;
    }
    static constexpr dtStatusCode kInProgressMarker = kNavInProgress;
};
} // namespace

dtStatusCode dtNavMeshQuery::buildStraightPath(const float* startPos, const float* endPos, const dtPolygonRef* path,
                                               int pathCount, float* points, uint8_t* flags, dtPolygonRef* refs,
                                               int* count, int capacity) const
{
    *count = 0;
    if (!path || pathCount <= 0 || !path[0] || capacity <= 0)
        return kNavFailure | kNavInvalidParam;
    CorridorOutput out{points, flags, refs, 0, capacity};
    dtStatusCode status = out.append(startPos, kNavStraightPathStart, path[0]);
    if (status != CorridorOutput::kInProgressMarker)
    {
        *count = out.count;
        return status;
    }
    float apex[3], portalLeft[3], portalRight[3];
    navCopy(apex, startPos);
    navCopy(portalLeft, startPos);
    navCopy(portalRight, startPos);
    int apexIndex = 0, leftIndex = 0, rightIndex = 0;
    uint8_t leftType = kNavPolyGround, rightType = kNavPolyGround;
    dtPolygonRef leftRef = path[0], rightRef = path[0];
    for (int i = 0; i < pathCount; ++i)
    {
        float left[3], right[3];
        uint8_t fromType = kNavPolyGround, toType = kNavPolyGround;
        if (i + 1 < pathCount)
        {
            if (dtStatusFailed(portalPointsOf(path[i], path[i + 1], left, right, &fromType, &toType)))
            {
                // The corridor breaks here: end at the closest point of the last good polygon.
                float closest[3];
                if (dtStatusFailed(closestPointOnPolyEdge(path[i], endPos, closest)))
                {
                    *count = out.count;
                    return kNavFailure | kNavInvalidParam;
                }
                status = out.append(closest, 0, path[i]);
                *count = out.count;
                return kNavSuccess | kNavPartialResult | (out.count >= capacity ? kNavBufferTooSmall : 0);
            }
            if (i == 0)
            {
                float t;
                if (navDistPtSegSqr2D(apex, left, right, t) < 1e-6f)
                    continue;
            }
        }
        else
        {
            navCopy(left, endPos);
            navCopy(right, endPos);
            toType = kNavPolyGround;
        }
        const dtPolygonRef nextRef = i + 1 < pathCount ? path[i + 1] : 0;
        if (navTriArea2D(apex, portalRight, right) <= 0.0f)
        {
            if (navNearlyEqual(apex, portalRight, kCorridorSamePointSqr) || navTriArea2D(apex, portalLeft, right) > 0.0f)
            {
                navCopy(portalRight, right);
                rightRef = nextRef;
                rightType = toType;
                rightIndex = i;
            }
            else
            {
                navCopy(apex, portalLeft);
                apexIndex = leftIndex;
                const uint8_t flag = !leftRef ? kNavStraightPathEnd
                                     : leftType == kNavPolyOffMesh ? kNavStraightPathOffMesh
                                                                   : 0;
                status = out.append(apex, flag, leftRef);
                if (status != CorridorOutput::kInProgressMarker)
                {
                    *count = out.count;
                    return status;
                }
                navCopy(portalLeft, apex);
                navCopy(portalRight, apex);
                leftIndex = rightIndex = apexIndex;
                i = apexIndex;
                continue;
            }
        }
        if (navTriArea2D(apex, portalLeft, left) >= 0.0f)
        {
            if (navNearlyEqual(apex, portalLeft, kCorridorSamePointSqr) || navTriArea2D(apex, portalRight, left) < 0.0f)
            {
                navCopy(portalLeft, left);
                leftRef = nextRef;
                leftType = toType;
                leftIndex = i;
            }
            else
            {
                navCopy(apex, portalRight);
                apexIndex = rightIndex;
                const uint8_t flag = !rightRef ? kNavStraightPathEnd
                                     : rightType == kNavPolyOffMesh ? kNavStraightPathOffMesh
                                                                    : 0;
                status = out.append(apex, flag, rightRef);
                if (status != CorridorOutput::kInProgressMarker)
                {
                    *count = out.count;
                    return status;
                }
                navCopy(portalLeft, apex);
                navCopy(portalRight, apex);
                leftIndex = rightIndex = apexIndex;
                i = apexIndex;
                continue;
            }
        }
    }
    // The end replaces a last point that already lies on it.
    if (out.count > 0 && navNearlyEqual(&points[(out.count - 1) * 3], endPos, kCorridorSamePointSqr))
        --out.count;
    if (out.count < capacity)
    {
        navCopy(&points[out.count * 3], endPos);
        if (flags)
            flags[out.count] = kNavStraightPathEnd;
        if (refs)
            refs[out.count] = 0;
        ++out.count;
    }
    *count = out.count;
    return kNavSuccess | (out.count >= capacity ? kNavBufferTooSmall : 0);
}
