#include "Runtime/Sprites/OutlinePath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
float OutlineCross(float ux, float uy, float vx, float vy) { return ux * vy - uy * vx; }

// k of the vertex triple: the signed doubled area of A, B, C taken as (C - A) x (B - A).
float OutlineTurnValue(const OutlineVertex& a, const OutlineVertex& b, const OutlineVertex& c)
{
    return (c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x);
}

// The unit right-hand normal of the edge from a to b; zero for an edge of no length.
void OutlineEdgeNormal(const OutlineVertex& a, const OutlineVertex& b, float& nx, float& ny)
{
    nx = b.y - a.y, ny = a.x - b.x;
    const float length = std::sqrt(nx * nx + ny * ny);
    if (length > 0.00001f)
        nx /= length, ny /= length;
    else
        nx = ny = 0.0f;
}

uint32_t OutlineFloatBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// Neighbour normals 90 degrees or more apart, parallel, or within 10 units in the last place of either.
bool OutlineNormalsRefuseMove(float d)
{
    const uint32_t bits = OutlineFloatBits(d);
    const int64_t fromOne = int64_t(bits) - int64_t(OutlineFloatBits(1.0f));
    return d < 0.0f || bits <= 10u || std::llabs(fromOne) <= 10 || bits == 0x80000000u;
}
} // namespace

int32_t OutlinePath::Wrap(int32_t i) const
{
    const int32_t n = Count();
    return n == 0 ? 0 : ((i % n) + n) % n;
}

void OutlinePath::Simplify(int32_t mode, float tolerance)
{
    vertices = base;
    const int32_t n = Count();
    if (n > 4)
    {
        const float t = std::clamp(tolerance, 0.0f, 1.0f);
        const int32_t target = static_cast<int32_t>(float(n) * (1.0f - t));
        if (mode == 1)
            RemoveVertices(target);
        else
            SplitVertices(target);
    }
    if (mode == 1 && kind == kOutlineOuter)
        ClipToBounds();
}

void OutlinePath::RemoveVertices(int32_t target)
{
    const int32_t bound = std::max(target, 5);
    recompute.clear();
    for (int32_t i = 0; i < Count(); ++i)
        recompute.push_back(i);
    for (;;)
    {
        const int32_t count = Count();
        for (int32_t i : recompute)
        {
            ComputeNormal(i);
            ComputeTurn(i);
        }
        for (int32_t i : recompute)
        {
            if (vertices[size_t(i)].turn == -1)
                ComputeMoveCost(i);
            else
                ComputeCutCost(i);
        }
        recompute.clear();
        // The count before the removal is compared, so the path may end one below the bound.
        if (!RemoveCheapestVertex() || count <= bound)
            break;
    }
}

void OutlinePath::ComputeNormal(int32_t i)
{
    if (Count() < 3)
        return;
    const OutlineVertex& a = vertices[size_t(Wrap(i - 1))];
    OutlineVertex& b = vertices[size_t(Wrap(i))];
    const OutlineVertex& c = vertices[size_t(Wrap(i + 1))];
    float e1x, e1y, e2x, e2y;
    OutlineEdgeNormal(a, b, e1x, e1y);
    OutlineEdgeNormal(b, c, e2x, e2y);
    const float sx = e1x + e2x, sy = e1y + e2y;
    const float l = std::sqrt(sx * sx + sy * sy);
    if (l > 0.00001f)
        b.nx = sx / l, b.ny = sy / l;
    else
        b.nx = b.ny = 0.0f;
}

void OutlinePath::ComputeTurn(int32_t i)
{
    if (Count() < 3)
        return;
    const OutlineVertex& a = vertices[size_t(Wrap(i - 1))];
    OutlineVertex& b = vertices[size_t(Wrap(i))];
    const OutlineVertex& c = vertices[size_t(Wrap(i + 1))];
    const float k = OutlineTurnValue(a, b, c);
    if (k > 0.0f)
        b.turn = 1;
    else if (k < 0.0f)
        b.turn = -1;
    else
    {
        float side = a.y - c.y;
        if (side == 0.0f)
            side = c.x - a.x;
        b.turn = side < 0.0f ? 1 : -1;
    }
}

void OutlinePath::ComputeCutCost(int32_t i)
{
    if (Count() < 3)
        return;
    OutlineVertex& b = vertices[size_t(Wrap(i))];
    const float k = OutlineTurnValue(vertices[size_t(Wrap(i - 1))], b, vertices[size_t(Wrap(i + 1))]);
    b.cost = k >= 0.0f ? k + 0.0f : -1.0f;
    b.move = 0.0f;
}

void OutlinePath::ComputeMoveCost(int32_t i)
{
    if (Count() < 5)
        return;
    const OutlineVertex& aa = vertices[size_t(Wrap(i - 2))];
    const OutlineVertex& a = vertices[size_t(Wrap(i - 1))];
    OutlineVertex& b = vertices[size_t(Wrap(i))];
    const OutlineVertex& c = vertices[size_t(Wrap(i + 1))];
    const OutlineVertex& cc = vertices[size_t(Wrap(i + 2))];
    b.cost = -1.0f;
    b.move = 0.0f;
    const float d = a.nx * c.nx + a.ny * c.ny;
    if (OutlineNormalsRefuseMove(d))
        return;
    // s solves E s^2 - F s + G = 0: the new edge A'C' passes through B.
    const float e = a.ny * c.nx - c.ny * a.nx;
    const float f = (a.ny * (a.x - c.x) - (a.y - c.y) * a.nx) + ((c.nx - a.nx) * (b.y - a.y) - (c.ny - a.ny) * (b.x - a.x));
    const float g = (a.x - c.x) * (b.y - a.y) - (a.y - c.y) * (b.x - a.x);
    float s;
    if (std::fabs(e) < 0.00001f)
    {
        if (std::fabs(f) <= 0.00001f)
            return;
        s = g / f;
        if (!(s > -1.0f))
            s = -1.0f;
    }
    else
    {
        const float discriminant = f * f - 4.0f * e * g;
        if (discriminant < 0.0f)
            return;
        const float root = std::sqrt(discriminant);
        const float r1 = (0.5f / e) * (f + root), r2 = (0.5f / e) * (f - root);
        s = (r1 > 0.0f && r2 > 0.0f) ? std::min(r1, r2) : std::max(r1, r2);
    }
    if (s < 0.0f)
        return;
    const float apx = a.x + s * a.nx, apy = a.y + s * a.ny;
    const float cpx = c.x + s * c.nx, cpy = c.y + s * c.ny;
    b.cost = OutlineCross(cpx - b.x, cpy - b.y, c.x - b.x, c.y - b.y) +
             OutlineCross(b.x - apx, b.y - apy, a.x - apx, a.y - apy) +
             OutlineCross(apx - aa.x, apy - aa.y, a.x - aa.x, a.y - aa.y) +
             OutlineCross(cc.x - cpx, cc.y - cpy, c.x - cpx, c.y - cpy);
    b.move = s;
}

int32_t OutlinePath::FindCheapestVertex() const
{
    int32_t best = -1;
    float bestValue = 0.0f;
    for (int32_t i = 0; i < Count(); ++i)
    {
        const OutlineVertex& v = vertices[size_t(i)];
        if (v.cost < 0.0f)
            continue;
        const float value = v.cost + v.error;
        if (best < 0 || value < bestValue)
            best = i, bestValue = value;
    }
    return best;
}

bool OutlinePath::RemoveCheapestVertex()
{
    const int32_t n = Count();
    if (n < 5)
        return false;
    for (int32_t attempt = 0; attempt <= n; ++attempt)
    {
        const int32_t i = FindCheapestVertex();
        if (i < 0)
            return false;
        OutlineVertex& b = vertices[size_t(i)];
        OutlineVertex& a = vertices[size_t(Wrap(i - 1))];
        OutlineVertex& c = vertices[size_t(Wrap(i + 1))];
        const OutlineVertex& aa = vertices[size_t(Wrap(i - 2))];
        const OutlineVertex& cc = vertices[size_t(Wrap(i + 2))];
        if (b.turn == -1)
        {
            const float apx = a.x + b.move * a.nx, apy = a.y + b.move * a.ny;
            const float cpx = c.x + b.move * c.nx, cpy = c.y + b.move * c.ny;
            if (SegmentCrossesPath(aa.x, aa.y, apx, apy) || SegmentCrossesPath(apx, apy, cpx, cpy) ||
                SegmentCrossesPath(cpx, cpy, cc.x, cc.y))
            {
                b.cost = -1.0f;
                continue;
            }
            a.x = apx, a.y = apy;
            c.x = cpx, c.y = cpy;
            a.error += b.cost;
            c.error += b.cost;
            recompute.push_back(Wrap(i - 2));
            recompute.push_back(Wrap(i - 1));
            recompute.push_back(Wrap(i + 1));
            recompute.push_back(Wrap(i + 2));
        }
        else
        {
            if (SegmentCrossesPath(a.x, a.y, c.x, c.y))
            {
                b.cost = -1.0f;
                continue;
            }
            a.error += b.cost;
            c.error += b.cost;
            recompute.push_back(Wrap(i - 1));
            recompute.push_back(Wrap(i + 1));
        }
        vertices.erase(vertices.begin() + i);
        for (int32_t& index : recompute)
            if (index > i)
                --index;
        return true;
    }
    return false;
}

bool OutlinePath::SegmentCrossesPath(float px, float py, float qx, float qy) const
{
    const int32_t n = Count();
    const float sx = qx - px, sy = qy - py;
    for (int32_t k = 1; k <= n; ++k)
    {
        const OutlineVertex& start = vertices[size_t(k - 1)];
        const OutlineVertex& end = vertices[size_t(k % n)];
        if ((start.x == px && start.y == py) || (end.x == qx && end.y == qy) || (start.x == qx && start.y == qy) ||
            (end.x == px && end.y == py))
            continue;
        const float ex = end.x - start.x, ey = end.y - start.y;
        const float denominator = OutlineCross(sx, sy, ex, ey);
        if (std::fabs(denominator) < 0.00001f)
            continue;
        const float ua = OutlineCross(ex, ey, px - start.x, py - start.y) / denominator;
        const float ub = OutlineCross(sx, sy, px - start.x, py - start.y) / denominator;
        if (ua >= 0.0f && ua <= 1.0f && ub >= 0.0f && ub <= 1.0f)
            return true;
    }
    return false;
}

int32_t OutlinePath::FarthestVertexFrom(int32_t i) const
{
    const OutlineVertex& from = vertices[size_t(Wrap(i))];
    int32_t best = 0;
    float bestDistance = -1.0f;
    for (int32_t k = 0; k < Count(); ++k)
    {
        const float dx = vertices[size_t(k)].x - from.x, dy = vertices[size_t(k)].y - from.y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (distance >= bestDistance)
            best = k, bestDistance = distance;
    }
    return best;
}

void OutlinePath::ComputeBounds()
{
    if (vertices.empty())
    {
        minX = minY = maxX = maxY = 0.0f;
        return;
    }
    minX = maxX = vertices[0].x;
    minY = maxY = vertices[0].y;
    for (const OutlineVertex& v : vertices)
    {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
    const float w = float(width), h = float(height);
    minX = std::min(std::max(minX, 0.0f), w);
    maxX = std::min(std::max(maxX, 0.0f), w);
    minY = std::min(std::max(minY, 0.0f), h);
    maxY = std::min(std::max(maxY, 0.0f), h);
}
