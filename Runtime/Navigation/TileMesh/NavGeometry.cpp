#include "Runtime/Navigation/TileMesh/NavGeometry.h"

#include "Runtime/Navigation/TileMesh/NavMesh.h"

float navDistPtSegSqr2D(const float* pt, const float* p, const float* q, float& t)
{
    const float pqx = q[0] - p[0], pqz = q[2] - p[2];
    const float dx = pt[0] - p[0], dz = pt[2] - p[2];
    const float d = pqx * pqx + pqz * pqz;
    t = pqx * dx + pqz * dz;
    if (d > 0)
        t /= d;
    else
        t = 0;
    if (t < 0)
        t = 0;
    else if (t > 1)
        t = 1;
    const float ex = p[0] + t * pqx - pt[0], ez = p[2] + t * pqz - pt[2];
    return ex * ex + ez * ez;
}

bool navPointInConvexPoly(const float* pt, const float* verts, int count)
{
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const float* vi = &verts[i * 3];
        const float* vj = &verts[j * 3];
        if ((vi[2] - vj[2]) * (pt[0] - vj[0]) - (vi[0] - vj[0]) * (pt[2] - vj[2]) < 0)
            return false;
    }
    return true;
}

bool navPointAgainstPolyEdges(const float* pt, const float* verts, int count, float* edgeDist, float* edgeT)
{
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const float* vi = &verts[i * 3];
        const float* vj = &verts[j * 3];
        if (((vi[2] > pt[2]) != (vj[2] > pt[2])) &&
            (pt[0] < (vj[0] - vi[0]) * (pt[2] - vi[2]) / (vj[2] - vi[2]) + vi[0]))
            inside = !inside;
        edgeDist[j] = navDistPtSegSqr2D(pt, vj, vi, edgeT[j]);
    }
    return inside;
}

bool navClipSegmentByPoly(const float* p0, const float* p1, const float* verts, int count, float& tmin, float& tmax,
                          int& enterEdge, int& leaveEdge)
{
    tmin = 0;
    tmax = 1;
    enterEdge = -1;
    leaveEdge = -1;
    const float dirx = p1[0] - p0[0], dirz = p1[2] - p0[2];
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const float ex = verts[i * 3] - verts[j * 3], ez = verts[i * 3 + 2] - verts[j * 3 + 2];
        const float wx = p0[0] - verts[j * 3], wz = p0[2] - verts[j * 3 + 2];
        const float n = ez * wx - ex * wz;
        const float d = dirz * ex - dirx * ez;
        if (std::fabs(d) < 1e-8f)
        {
            if (n < 0)
                return false;
            continue;
        }
        const float t = n / d;
        if (d < 0)
        {
            if (t > tmin)
            {
                tmin = t;
                enterEdge = j;
                if (tmin > tmax)
                    return false;
            }
        }
        else if (t < tmax)
        {
            tmax = t;
            leaveEdge = j;
            if (tmax < tmin)
                return false;
        }
    }
    return true;
}

static void navProjectPoly(const float* axis, const float* verts, int count, float& lo, float& hi)
{
    lo = hi = axis[0] * verts[0] + axis[2] * verts[2];
    for (int i = 1; i < count; ++i)
    {
        const float d = axis[0] * verts[i * 3] + axis[2] * verts[i * 3 + 2];
        lo = d < lo ? d : lo;
        hi = d > hi ? d : hi;
    }
}

static bool navSeparatedOnEdgesOf(const float* edges, int edgeCount, const float* a, int countA, const float* b,
                                  int countB)
{
    for (int i = 0, j = edgeCount - 1; i < edgeCount; j = i++)
    {
        const float ex = edges[i * 3] - edges[j * 3], ez = edges[i * 3 + 2] - edges[j * 3 + 2];
        const float axis[3] = {ez, 0, -ex};
        float amin, amax, bmin, bmax;
        navProjectPoly(axis, a, countA, amin, amax);
        navProjectPoly(axis, b, countB, bmin, bmax);
        if (!(bmax >= amin + 0.0001f && amax - 0.0001f >= bmin))
            return true;
    }
    return false;
}

bool navConvexPolysOverlap(const float* a, int countA, const float* b, int countB)
{
    return !navSeparatedOnEdgesOf(a, countA, a, countA, b, countB) &&
           !navSeparatedOnEdgesOf(b, countB, a, countA, b, countB);
}

void navClosestPointOnTriangle(const float* p, const float* a, const float* b, const float* c, float* closest)
{
    float ab[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    float ac[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    float ap[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
    auto dot = [](const float* u, const float* v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; };
    const float d1 = dot(ab, ap), d2 = dot(ac, ap);
    if (d1 <= 0 && d2 <= 0)
        return navCopy(closest, a);
    float bp[3] = {p[0] - b[0], p[1] - b[1], p[2] - b[2]};
    const float d3 = dot(ab, bp), d4 = dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return navCopy(closest, b);
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
    {
        const float v = d1 / (d1 - d3);
        return navSet(closest, a[0] + v * ab[0], a[1] + v * ab[1], a[2] + v * ab[2]);
    }
    float cp[3] = {p[0] - c[0], p[1] - c[1], p[2] - c[2]};
    const float d5 = dot(ab, cp), d6 = dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return navCopy(closest, c);
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
    {
        const float w = d2 / (d2 - d6);
        return navSet(closest, a[0] + w * ac[0], a[1] + w * ac[1], a[2] + w * ac[2]);
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
    {
        const float w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        return navSet(closest, b[0] + w * (c[0] - b[0]), b[1] + w * (c[1] - b[1]), b[2] + w * (c[2] - b[2]));
    }
    const float denom = 1.0f / (va + vb + vc);
    const float v = vb * denom, w = vc * denom;
    navSet(closest, a[0] + ab[0] * v + ac[0] * w, a[1] + ab[1] * v + ac[1] * w, a[2] + ab[2] * v + ac[2] * w);
}

bool heightInTriangle(const float* pos, const float* a, const float* b, const float* c, float& height)
{
    const float e0[2] = {c[0] - a[0], c[2] - a[2]};
    const float e1[2] = {b[0] - a[0], b[2] - a[2]};
    const float e2[2] = {pos[0] - a[0], pos[2] - a[2]};
    const float d00 = e0[0] * e0[0] + e0[1] * e0[1];
    const float d01 = e0[0] * e1[0] + e0[1] * e1[1];
    const float d02 = e0[0] * e2[0] + e0[1] * e2[1];
    const float d11 = e1[0] * e1[0] + e1[1] * e1[1];
    const float d12 = e1[0] * e2[0] + e1[1] * e2[1];
    const float denom = d00 * d11 - d01 * d01;
    if (denom == 0)
        return false;
    const float u = (d11 * d02 - d01 * d12) / denom;
    const float v = (d00 * d12 - d01 * d02) / denom;
    if (u >= -0.0001f && v >= -0.0001f && u + v <= 1.0001f)
    {
        height = a[1] + u * (c[1] - a[1]) + v * (b[1] - a[1]);
        return true;
    }
    return false;
}
