#include "Runtime/Physics2D/PolygonDecomposition2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "Platform/Tess/Tesselator.h"

namespace
{
constexpr float kPathWeld = 2.5e-5f;
constexpr float kFarLimit = 1e12f;
constexpr float kHullWeld = 0.0025f;
constexpr float kEdgeMinimum = 1.4210855e-14f;
constexpr float kAreaMinimum = 1.1920929e-7f;
constexpr int kMaxVertices = 8;

float DistanceSquared(const Vector2f& a, const Vector2f& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

float Cross(const Vector2f& o, const Vector2f& a, const Vector2f& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// A piece as tessellator vertex indices, counter-clockwise.
using Piece = std::vector<int>;

bool StrictlyConvex(const Piece& piece, const float* vertices)
{
    const size_t n = piece.size();
    for (size_t i = 0; i < n; i++)
    {
        const Vector2f o(vertices[piece[i] * 2], vertices[piece[i] * 2 + 1]);
        const Vector2f a(vertices[piece[(i + 1) % n] * 2], vertices[piece[(i + 1) % n] * 2 + 1]);
        const Vector2f b(vertices[piece[(i + 2) % n] * 2], vertices[piece[(i + 2) % n] * 2 + 1]);
        if (!(Cross(o, a, b) > 0.0f))
            return false;
    }
    return true;
}

// Merges the triangle into the piece across a shared edge when the result stays convex and small enough.
bool MergeTriangle(Piece& piece, const int triangle[3], const float* vertices)
{
    if (piece.size() >= static_cast<size_t>(kMaxVertices))
        return false;
    const size_t n = piece.size();
    for (size_t i = 0; i < n; i++)
    {
        const int a = piece[i];
        const int b = piece[(i + 1) % n];
        // The triangle shares the edge a-b in the opposite direction (b-a) when both are counter-clockwise.
        for (int k = 0; k < 3; k++)
            if (triangle[k] == b && triangle[(k + 1) % 3] == a)
            {
                Piece merged = piece;
                merged.insert(merged.begin() + static_cast<std::ptrdiff_t>(i + 1), triangle[(k + 2) % 3]);
                if (!StrictlyConvex(merged, vertices))
                    return false;
                piece = std::move(merged);
                return true;
            }
    }
    return false;
}
} // namespace

size_t TransformPath2D(const std::vector<Vector2f>& path, const float m[6], std::vector<Vector2f>& out)
{
    out.clear();
    for (const Vector2f& p : path)
    {
        const Vector2f mapped(m[0] * p.x + m[1] * p.y + m[2], m[3] * p.x + m[4] * p.y + m[5]);
        if (!std::isfinite(mapped.x) || !std::isfinite(mapped.y) ||
            mapped.x * mapped.x + mapped.y * mapped.y > kFarLimit)
        {
            out.clear();
            return 0;
        }
        if (out.empty() || DistanceSquared(mapped, out.back()) > kPathWeld)
            out.push_back(mapped);
    }
    return out.size();
}

bool ValidateConvexPolygon2D(const Vector2f* points, size_t count)
{
    if (count < 3 || count > static_cast<size_t>(kMaxVertices))
        return false;
    Vector2f kept[kMaxVertices];
    size_t keptCount = 0;
    for (size_t i = 0; i < count; i++)
    {
        bool far = true;
        for (size_t k = 0; k < keptCount && far; k++)
            far = DistanceSquared(points[i], kept[k]) >= kHullWeld;
        if (far)
            kept[keptCount++] = points[i];
    }
    if (keptCount < 3)
        return false;
    size_t start = 0;
    for (size_t i = 1; i < keptCount; i++)
        if (kept[i].x > kept[start].x || (kept[i].x == kept[start].x && kept[i].y < kept[start].y))
            start = i;
    size_t hull[kMaxVertices];
    size_t hullCount = 0;
    size_t current = start;
    for (;;)
    {
        if (hullCount == static_cast<size_t>(kMaxVertices))
            return false;
        hull[hullCount++] = current;
        size_t candidate = 0;
        for (size_t j = 1; j < keptCount; j++)
        {
            if (candidate == current)
            {
                candidate = j;
                continue;
            }
            const Vector2f r(kept[candidate].x - kept[current].x, kept[candidate].y - kept[current].y);
            const Vector2f v(kept[j].x - kept[current].x, kept[j].y - kept[current].y);
            const float c = r.x * v.y - r.y * v.x;
            if (c < 0.0f || (c == 0.0f && v.x * v.x + v.y * v.y > r.x * r.x + r.y * r.y))
                candidate = j;
        }
        current = candidate;
        if (current == start)
            break;
    }
    if (hullCount < 3)
        return false;
    float area = 0.0f;
    for (size_t i = 0; i < hullCount; i++)
    {
        const Vector2f& a = kept[hull[i]];
        const Vector2f& b = kept[hull[(i + 1) % hullCount]];
        if (!(DistanceSquared(a, b) > kEdgeMinimum))
            return false;
        area += 0.5f * (a.x * b.y - a.y * b.x);
    }
    return std::isfinite(area) && area > kAreaMinimum;
}

void DecomposePolygonPaths2D(const std::vector<std::vector<Vector2f>>& paths, const float matrix[6], float radius,
                             std::vector<b2PolygonShape>& out)
{
    out.clear();
    TESStesselator* tess = tessNewTess(nullptr);
    if (tess == nullptr)
        return;
    int contours = 0;
    std::vector<Vector2f> mapped;
    for (const std::vector<Vector2f>& path : paths)
    {
        if (path.size() < 3)
            continue;
        TransformPath2D(path, matrix, mapped);
        tessAddContour(tess, 2, mapped.data(), sizeof(Vector2f), static_cast<int>(mapped.size()));
        contours++;
    }
    if (contours == 0 || tessTesselate(tess, TESS_WINDING_ODD, TESS_POLYGONS, 3, 2, nullptr) == 0)
    {
        tessDeleteTess(tess);
        return;
    }
    const int elementCount = tessGetElementCount(tess);
    const TESSindex* elements = tessGetElements(tess);
    const TESSreal* vertices = tessGetVertices(tess);
    // Each triangle joins the most recent piece it can be merged into, else starts a piece.
    std::vector<Piece> pieces;
    for (int e = 0; e < elementCount; e++)
    {
        int triangle[3] = {elements[e * 3], elements[e * 3 + 1], elements[e * 3 + 2]};
        if (triangle[0] < 0 || triangle[1] < 0 || triangle[2] < 0)
            continue;
        const Vector2f a(vertices[triangle[0] * 2], vertices[triangle[0] * 2 + 1]);
        const Vector2f b(vertices[triangle[1] * 2], vertices[triangle[1] * 2 + 1]);
        const Vector2f c(vertices[triangle[2] * 2], vertices[triangle[2] * 2 + 1]);
        if (Cross(a, b, c) < 0.0f)
            std::swap(triangle[1], triangle[2]);
        bool merged = false;
        for (size_t p = pieces.size(); p-- > 0 && !merged;)
            merged = MergeTriangle(pieces[p], triangle, vertices);
        if (!merged)
            pieces.push_back(Piece{triangle[0], triangle[1], triangle[2]});
    }
    for (const Piece& piece : pieces)
    {
        Vector2f kept[kMaxVertices];
        size_t count = 0;
        for (int index : piece)
        {
            const Vector2f v(vertices[index * 2], vertices[index * 2 + 1]);
            if (count == 0 || DistanceSquared(v, kept[count - 1]) > kPathWeld)
                kept[count++] = v;
        }
        if (count < 3 || !ValidateConvexPolygon2D(kept, count))
            continue;
        b2Vec2 points[kMaxVertices];
        for (size_t i = 0; i < count; i++)
            points[i] = b2Vec2(kept[i].x, kept[i].y);
        b2PolygonShape& shape = out.emplace_back();
        shape.Set(points, static_cast<int32>(count));
        shape.m_radius = radius;
    }
    tessDeleteTess(tess);
}

std::vector<Vector2f> MakeRegularPolygon2D(int count, float radius, const Vector2f& center)
{
    std::vector<Vector2f> points;
    for (int i = 0; i < count; i++)
    {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        points.emplace_back(center.x + radius * std::cos(angle), center.y + radius * std::sin(angle));
    }
    return points;
}
