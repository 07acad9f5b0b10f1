#include "Runtime/Navigation/TileMesh/WallBoundary.h"

#include <cstring>

#include "Runtime/Navigation/TileMesh/NavGeometry.h"

namespace
{
constexpr float kBoundaryResetCenter = 3.402823e38f;
constexpr int kBoundaryPolys = 16;
constexpr int kSegmentsPerPoly = 18;
} // namespace

void WallBoundary::Reset()
{
    navSet(m_Center, kBoundaryResetCenter, kBoundaryResetCenter, kBoundaryResetCenter);
    m_SegmentCount = 0;
}

void WallBoundary::Insert(const float* start, const float* end, float distSqr)
{
    int at;
    if (m_SegmentCount == 0)
        at = 0;
    else if (distSqr >= m_Segments[m_SegmentCount - 1].distSqr)
    {
        if (m_SegmentCount >= kMaxSegments)
            return;
        at = m_SegmentCount;
    }
    else
    {
        at = 0;
        while (at < m_SegmentCount && distSqr > m_Segments[at].distSqr)
            ++at;
        const int moved = m_SegmentCount - at - (m_SegmentCount >= kMaxSegments ? 1 : 0);
        if (moved > 0)
            std::memmove(&m_Segments[at + 1], &m_Segments[at], sizeof(WallSegment) * size_t(moved));
    }
    WallSegment& segment = m_Segments[at];
    navCopy(segment.start, start);
    navCopy(segment.end, end);
    segment.distSqr = distSqr;
    if (m_SegmentCount < kMaxSegments)
        ++m_SegmentCount;
}

void WallBoundary::Update(dtPolygonRef ref, const float* point, float range, dtNavMeshQuery* query,
                          const dtQueryFilter* filter)
{
    if (!ref)
    {
        Reset();
        return;
    }
    navCopy(m_Center, point);
    dtPolygonRef polys[kBoundaryPolys];
    int polyCount = 0;
    query->collectNeighbourhood(ref, point, filter, polys, nullptr, &polyCount, kBoundaryPolys, range);
    m_SegmentCount = 0;
    const dtNavMesh* mesh = query->mesh();
    for (int p = 0; p < polyCount; ++p)
    {
        float segments[kSegmentsPerPoly * 6];
        dtPolygonRef neighbours[kSegmentsPerPoly];
        int segmentCount = 0;
        query->collectWallSegments(polys[p], filter, segments, neighbours, &segmentCount, kSegmentsPerPoly);
        for (int s = 0; s < segmentCount; ++s)
        {
            if (neighbours[s])
            {
                const dtMeshTile* tile = nullptr;
                const dtPoly* poly = nullptr;
                if (!dtStatusFailed(mesh->resolvePolyRef(neighbours[s], &tile, &poly)) &&
                    (poly->flags & filter->includeMask) != 0)
                    continue;
            }
            const float* start = segments + s * 6;
            float t;
            const float distSqr = navDistPtSegSqr2D(point, start, start + 3, t);
            if (distSqr <= range * range)
                Insert(start, start + 3, distSqr);
        }
    }
}
