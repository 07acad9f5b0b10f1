// The outline's shape steps around simplification: straightening traced steps into segments, growing along
// the normals, clipping to the bounds and dropping collinear vertices.
#include <cmath>
#include <cstdlib>

#include "Runtime/Sprites/OutlinePath.h"
#include "Runtime/Sprites/OutlineSteps.h"

namespace
{
enum ShapeClipSide
{
    kShapeClipLeft,
    kShapeClipRight,
    kShapeClipBottom,
    kShapeClipTop,
};

bool ShapeInside(const OutlineVertex& v, ShapeClipSide side, float bound)
{
    switch (side)
    {
    case kShapeClipLeft: return v.x >= bound;
    case kShapeClipRight: return v.x <= bound;
    case kShapeClipBottom: return v.y >= bound;
    default: return v.y <= bound;
    }
}

// The segment's crossing of a side, from the float32 slope in double precision.
OutlineVertex ShapeIntersection(const OutlineVertex& p1, const OutlineVertex& p2, ShapeClipSide side, float bound)
{
    const float m = (p2.y - p1.y) / (p2.x - p1.x);
    const double intercept = double(p1.y) - double(p1.x) * double(m);
    OutlineVertex point;
    if (side == kShapeClipLeft || side == kShapeClipRight)
    {
        point.x = bound;
        point.y = static_cast<float>(intercept + double(m) * double(bound));
    }
    else
    {
        point.y = bound;
        point.x = std::isfinite(m) ? static_cast<float>((double(bound) - intercept) / double(m)) : p1.x;
    }
    return point;
}

void ShapeClipAgainst(std::vector<OutlineVertex>& points, ShapeClipSide side, float bound)
{
    const std::vector<OutlineVertex> input = points;
    points.clear();
    const size_t n = input.size();
    for (size_t k = 0; k < n; ++k)
    {
        const OutlineVertex& start = input[k];
        const OutlineVertex& end = input[(k + 1) % n];
        const bool startInside = ShapeInside(start, side, bound);
        if (ShapeInside(end, side, bound))
        {
            if (!startInside)
                points.push_back(ShapeIntersection(end, start, side, bound));
            points.push_back(end);
        }
        else if (startInside)
            points.push_back(ShapeIntersection(start, end, side, bound));
    }
}

bool ShapeRedundant(const OutlineVertex& p, const OutlineVertex& a, const OutlineVertex& b)
{
    return OutlineDistanceToSegment(p, a, b) <= 0.0001f;
}
} // namespace

float OutlineDistanceToSegment(const OutlineVertex& p, const OutlineVertex& s, const OutlineVertex& q)
{
    const float dx = q.x - s.x, dy = q.y - s.y;
    const float length2 = dx * dx + dy * dy;
    const float t = length2 > 0.0f ? ((p.x - s.x) * dx + (p.y - s.y) * dy) / length2 : 0.0f;
    if (t <= 0.0f)
        return std::sqrt((p.x - s.x) * (p.x - s.x) + (p.y - s.y) * (p.y - s.y));
    if (t >= 1.0f)
        return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y));
    const float cx = s.x + t * dx - p.x, cy = s.y + t * dy - p.y;
    return std::sqrt(cx * cx + cy * cy);
}

void OutlinePath::ClipToBounds()
{
    ShapeClipAgainst(vertices, kShapeClipLeft, minX);
    ShapeClipAgainst(vertices, kShapeClipRight, maxX);
    ShapeClipAgainst(vertices, kShapeClipBottom, minY);
    ShapeClipAgainst(vertices, kShapeClipTop, maxY);
}

void OutlinePath::SplitSpan(int32_t from, int32_t to, std::vector<int32_t>& kept) const
{
    const int32_t n = Count();
    for (;;)
    {
        if (to == from || to == (from + 1) % n)
            break;
        const float dx = vertices[size_t(to)].x - vertices[size_t(from)].x;
        const float dy = vertices[size_t(to)].y - vertices[size_t(from)].y;
        int32_t farthest = from;
        float largest = -1.0f;
        for (int32_t k = from;; k = (k + 1) % n)
        {
            const float d = std::fabs(dx * (vertices[size_t(k)].y - vertices[size_t(from)].y) -
                                      dy * (vertices[size_t(k)].x - vertices[size_t(from)].x));
            if (d > largest)
                largest = d, farthest = k;
            if (k == to)
                break;
        }
        if (largest <= std::fmax(std::fabs(dx), std::fabs(dy)) * 0.5f)
            break;
        SplitSpan(from, farthest, kept);
        from = farthest;
    }
    kept.push_back(to);
}

void OutlinePath::Straighten(float growth)
{
    const int32_t n = Count();
    if (n < 3)
        return;
    std::vector<int32_t> starts{0};
    int32_t runLabel = -1;
    uint32_t seen = 0;  // one bit per label
    for (int32_t i = 0; i < n; ++i)
    {
        const OutlineVertex& a = vertices[size_t(i)];
        const OutlineVertex& b = vertices[size_t((i + 1) % n)];
        if (a.x == b.x && a.y == b.y)
            continue;
        const int32_t label = OutlineStepLabel(a.x, a.y, b.x, b.y);
        if (runLabel < 0)
        {
            runLabel = label;
            seen = 1u << label;
            continue;
        }
        const bool near = label == runLabel || label == (runLabel + 1) % 8 || label == (runLabel + 7) % 8;
        const uint32_t withLabel = seen | (1u << label);
        if (near && __builtin_popcount(withLabel) <= 2)
        {
            seen = withLabel;
            continue;
        }
        if (i != 0)
            starts.push_back(i);
        seen = 0;
        runLabel = -1;
    }
    std::vector<int32_t> kept;
    const size_t m = starts.size();
    for (size_t k = 0; k < m; ++k)
        SplitSpan(starts[k], starts[(k + 1) % m], kept);
    std::vector<OutlineVertex> straight;
    straight.reserve(kept.size());
    for (int32_t index : kept)
        straight.push_back(vertices[size_t(index)]);
    vertices.swap(straight);
    for (int32_t i = 0; i < Count(); ++i)
        ComputeNormal(i);
    for (OutlineVertex& v : vertices)
    {
        v.x += v.nx * growth;
        v.y += v.ny * growth;
    }
}

void RemoveCollinearVertices(std::vector<OutlineVertex>& vertices)
{
    for (size_t i = 0; i < vertices.size(); ++i)
        while (i + 2 < vertices.size() && ShapeRedundant(vertices[i + 1], vertices[i], vertices[i + 2]))
            vertices.erase(vertices.begin() + std::ptrdiff_t(i + 1));
    if (vertices.size() >= 3 && ShapeRedundant(vertices.front(), vertices.back(), vertices[1]))
        vertices.erase(vertices.begin());
    if (vertices.size() >= 3 && ShapeRedundant(vertices.back(), vertices[vertices.size() - 2], vertices.front()))
        vertices.pop_back();
}
