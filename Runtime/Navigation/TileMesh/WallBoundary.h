#pragma once
// The wall segments near one agent, cached between frames and refreshed when the agent has moved a quarter of
// its query range.
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"

struct WallSegment
{
    float start[3];
    float end[3];
    float distSqr;
};

class WallBoundary
{
public:
    static constexpr int kMaxSegments = 8;

    void Reset();
    void Update(dtPolygonRef ref, const float* point, float range, dtNavMeshQuery* query, const dtQueryFilter* filter);

    const float* Center() const { return m_Center; }
    int SegmentCount() const { return m_SegmentCount; }
    const WallSegment& Segment(int i) const { return m_Segments[i]; }

private:
    void Insert(const float* start, const float* end, float distSqr);

    float m_Center[3];
    WallSegment m_Segments[kMaxSegments];
    int32_t m_SegmentCount;
};
