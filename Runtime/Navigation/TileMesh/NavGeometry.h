#pragma once
// Small vector helpers and the x, z plane geometry shared by the mesh and its queries.
#include <cmath>

constexpr float kNavFloatMax = 3.402823e38f;

inline void navCopy(float* d, const float* s) { d[0] = s[0]; d[1] = s[1]; d[2] = s[2]; }
inline void navSet(float* d, float x, float y, float z) { d[0] = x; d[1] = y; d[2] = z; }
inline void navLerp(float* d, const float* a, const float* b, float t)
{
    d[0] = a[0] + (b[0] - a[0]) * t;
    d[1] = a[1] + (b[1] - a[1]) * t;
    d[2] = a[2] + (b[2] - a[2]) * t;
}
inline float navDistSqr(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    return dx * dx + dy * dy + dz * dz;
}
inline float navDist(const float* a, const float* b) { return std::sqrt(navDistSqr(a, b)); }
inline float navDist2DSqr(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dz = b[2] - a[2];
    return dx * dx + dz * dz;
}
inline bool navNearlyEqual(const float* a, const float* b, float limitSqr) { return navDistSqr(a, b) < limitSqr; }
// Twice the signed area of (a, b, c) in x, z, with the sign convention of the corner search.
inline float navTriArea2D(const float* a, const float* b, const float* c)
{
    return (c[0] - a[0]) * (b[2] - a[2]) - (b[0] - a[0]) * (c[2] - a[2]);
}

// Squared x, z distance of pt to segment p -> q; t receives the clamped segment parameter.
float navDistPtSegSqr2D(const float* pt, const float* p, const float* q, float& t);
// Convex point test: points on an edge count as inside.
bool navPointInConvexPoly(const float* pt, const float* verts, int count);
// Even-odd crossing test that also gives every edge's squared distance and parameter.
bool navPointAgainstPolyEdges(const float* pt, const float* verts, int count, float* edgeDist, float* edgeT);
// Clips segment p0 -> p1 against a convex polygon.
bool navClipSegmentByPoly(const float* p0, const float* p1, const float* verts, int count, float& tmin, float& tmax,
                          int& enterEdge, int& leaveEdge);
bool navConvexPolysOverlap(const float* a, int countA, const float* b, int countB);
void navClosestPointOnTriangle(const float* p, const float* a, const float* b, const float* c, float* closest);
