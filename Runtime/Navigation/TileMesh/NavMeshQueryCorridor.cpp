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
            return kNavSuccess | (count >= capacity ? kNavBufferTooSmall : 0u);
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
    // The funnel's two sides: 0 the right, 1 the left, each with the polygon after its point.
    struct FunnelSide
    {
        float point[3];
        dtPolygonRef ref;
        uint8_t type;
        int index;
    };
    float apex[3];
    navCopy(apex, startPos);
    int apexIndex = 0;
    FunnelSide sides[2];
    for (FunnelSide& side : sides)
    {
        navCopy(side.point, startPos);
        side.ref = path[0];
        side.type = kNavPolyGround;
        side.index = 0;
    }
    for (int i = 0; i < pathCount; ++i)
    {
        float next[2][3];
        uint8_t fromType = kNavPolyGround, toType = kNavPolyGround;
        if (i + 1 < pathCount)
        {
            if (dtStatusFailed(portalPointsOf(path[i], path[i + 1], next[1], next[0], &fromType, &toType)))
            {
                // The corridor breaks here: end at the closest point of the last good polygon.
                float closest[3];
                if (dtStatusFailed(closestPointOnPolyEdge(path[i], endPos, closest)))
                {
                    *count = out.count;
                    return kNavFailure | kNavInvalidParam;
                }
                out.append(closest, 0, path[i]);
                *count = out.count;
                return kNavSuccess | kNavPartialResult | (out.count >= capacity ? kNavBufferTooSmall : 0u);
            }
            float t;
            if (i == 0 && navDistPtSegSqr2D(apex, next[1], next[0], t) < 1e-6f)
                continue;
        }
        else
        {
            navCopy(next[0], endPos);
            navCopy(next[1], endPos);
            toType = kNavPolyGround;
        }
        const dtPolygonRef nextRef = i + 1 < pathCount ? path[i + 1] : 0;
        bool restarted = false;
        for (int s = 0; s < 2 && !restarted; ++s)
        {
            const float sign = s == 0 ? 1.0f : -1.0f;
            FunnelSide& side = sides[s];
            const FunnelSide& other = sides[1 - s];
            if (sign * navTriArea2D(apex, side.point, next[s]) > 0.0f)
                continue;
            if (navNearlyEqual(apex, side.point, kCorridorSamePointSqr) ||
                sign * navTriArea2D(apex, other.point, next[s]) > 0.0f)
            {
                navCopy(side.point, next[s]);
                side.ref = nextRef;
                side.type = toType;
                side.index = i;
                continue;
            }
            // The other side becomes a corner and the funnel restarts from it.
            navCopy(apex, other.point);
            apexIndex = other.index;
            const uint8_t flag = !other.ref                    ? kNavStraightPathEnd
                                 : other.type == kNavPolyOffMesh ? kNavStraightPathOffMesh
                                                                 : 0;
            status = out.append(apex, flag, other.ref);
            if (status != CorridorOutput::kInProgressMarker)
            {
                *count = out.count;
                return status;
            }
            for (FunnelSide& reset : sides)
            {
                navCopy(reset.point, apex);
                reset.index = apexIndex;
            }
            i = apexIndex;
            restarted = true;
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
    return kNavSuccess | (out.count >= capacity ? kNavBufferTooSmall : 0u);
}
