#include "Runtime/Sprites/OutlineTracer.h"

#include <algorithm>
#include <cmath>

#include "Platform/Tess/Tesselator.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Sprites/OutlineSteps.h"

namespace
{
// The automatic detail's factor: the float32 nearest to 1 / 2457.6.
constexpr float kTracerAutoDetailFactor = 0.00040690103f;

} // namespace

void OutlineTracer::BuildGrids(const ColorRGBA32* pixels, int32_t width, int32_t height, int32_t alphaThreshold,
                               uint32_t extrude)
{
    const size_t count = size_t(width) * size_t(height);
    // City-block distance to the nearest opaque pixel, two passes over one table.
    std::vector<uint32_t> distance(count);
    const uint32_t far = uint32_t(width) + uint32_t(height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            const size_t i = size_t(x) + size_t(y) * size_t(width);
            uint32_t d = uint32_t(pixels[i].a) > uint32_t(alphaThreshold) ? 0u : far;
            if (y > 0)
                d = std::min(d, distance[i - size_t(width)] + 1);
            if (x > 0)
                d = std::min(d, distance[i - 1] + 1);
            distance[i] = d;
        }
    for (int32_t y = height - 1; y >= 0; --y)
        for (int32_t x = width - 1; x >= 0; --x)
        {
            const size_t i = size_t(x) + size_t(y) * size_t(width);
            uint32_t d = distance[i];
            if (y + 1 < height)
                d = std::min(d, distance[i + size_t(width)] + 1);
            if (x + 1 < width)
                d = std::min(d, distance[i + 1] + 1);
            distance[i] = d;
        }
    m_Mask = CornerGrid(width + 1, height + 1);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (distance[size_t(x) + size_t(y) * size_t(width)] <= extrude)
            {
                m_Mask.Set(x, y);
                m_Mask.Set(x + 1, y);
                m_Mask.Set(x, y + 1);
                m_Mask.Set(x + 1, y + 1);
            }
    m_Work = m_Mask;
}

float OutlineTracer::WalkContour(int32_t startX, int32_t startY, std::vector<OutlineVertex>& contour) const
{
    int32_t px = startX - 1, py = startY, cx = startX, cy = startY;
    float area = 0.0f;
    // Every step visits a new corner of a finite grid; the bound only guards against a malformed grid.
    const uint64_t limit = uint64_t(m_Work.Width()) * uint64_t(m_Work.Height()) * 8 + 8;
    for (uint64_t step = 0; step < limit; ++step)
    {
        OutlineVertex point;
        point.x = float(cx), point.y = float(cy);
        contour.push_back(point);
        const int32_t first = OutlineStepLabel(float(px), float(py), float(cx), float(cy));
        bool found = false;
        int32_t nx = 0, ny = 0;
        for (int32_t i = 0; i < 8 && !found; ++i)
        {
            const int32_t d = (first + i) % 8;
            nx = cx + kOutlineStepX[d], ny = cy + kOutlineStepY[d];
            found = m_Work.Test(nx, ny);
        }
        if (!found || (px == cx && py == cy))
            break;
        area += (float(cx) * float(ny) - float(cy) * float(nx)) / 2.0f;
        if (nx == startX && ny == startY)
            break;
        px = cx, py = cy, cx = nx, cy = ny;
    }
    return area;
}

void OutlineTracer::ToggleInterior(const std::vector<OutlineVertex>& q)
{
    const size_t n = q.size();
    if (n == 0)
        return;
    const int32_t xRef = int32_t(q[0].x);
    int32_t yPrev = int32_t(q[n - 1].y);
    size_t j = 0;
    int32_t xCur = int32_t(q[0].x), yCur = int32_t(q[0].y);
    for (;;)
    {
        bool rowChange = false;
        while (j + 1 < n)
        {
            const int32_t qx = int32_t(q[j + 1].x), qy = int32_t(q[j + 1].y);
            if (qy != yCur)
            {
                rowChange = true;
                break;
            }
            ++j;
            if ((qx > xCur && yPrev < yCur) || (qx < xCur && yCur < yPrev))
                xCur = qx;
        }
        const int32_t lo = std::min(xRef, xCur), hi = std::max(xRef, xCur);
        for (int32_t x = lo; x < hi; ++x)
            m_Work.Toggle(x, yCur);
        // A run that returns to the row it came from leaves that row as it was.
        if (rowChange && yPrev != yCur && int32_t(q[j + 1].y) == yPrev && lo < hi)
            for (int32_t x = lo; x < hi; ++x)
                m_Work.Toggle(x, yCur);
        if (!rowChange)
        {
            for (const OutlineVertex& p : q)
                m_Work.Clear(int32_t(p.x), int32_t(p.y));
            return;
        }
        ++j;
        xCur = int32_t(q[j].x);
        yPrev = yCur;
        yCur = int32_t(q[j].y);
    }
}

void OutlineTracer::TraceContours(const ColorRGBA32* pixels, int32_t width, int32_t height, int32_t alphaThreshold,
                                  uint32_t extrude, std::vector<TracedContour>& contours)
{
    contours.clear();
    BuildGrids(pixels, width, height, alphaThreshold, extrude);
    int32_t sx = 0, sy = 0;
    while (m_Work.FindFirst(sx, sy))
    {
        TracedContour contour;
        contour.kind = m_Mask.Test(sx, sy) ? kOutlineOuter : kOutlineHole;
        float area = WalkContour(sx, sy, contour.points);
        ToggleInterior(contour.points);
        // A walk that clears nothing would find the same corner again.
        if (m_Work.Test(sx, sy))
            m_Work.Clear(sx, sy);
        if (std::fabs(area) < 4.0f)
            continue;
        if ((contour.kind == kOutlineOuter && area < 0.0f) || (contour.kind == kOutlineHole && area > 0.0f))
            std::reverse(contour.points.begin(), contour.points.end());
        contour.area = std::fabs(area);
        contours.push_back(std::move(contour));
    }
}

void OutlineTracer::Trace(const ColorRGBA32* pixels, int32_t width, int32_t height, int32_t alphaThreshold, bool holes,
                          uint32_t extrude, int32_t mode, float tolerance, float growth)
{
    m_Paths.clear();
    std::vector<TracedContour> contours;
    TraceContours(pixels, width, height, alphaThreshold, extrude, contours);
    float totalArea = 0.0f;
    for (TracedContour& contour : contours)
    {
        if (contour.kind == kOutlineHole &&
            (!holes || (tolerance < 0.0f && contour.area < float(width) * float(height) * 0.25f)))
            continue;
        OutlinePath path;
        path.width = width, path.height = height;
        path.kind = contour.kind;
        path.area = contour.area;
        path.vertices = std::move(contour.points);
        path.Straighten(growth);
        path.ComputeBounds();
        path.base = path.vertices;
        totalArea += contour.kind == kOutlineOuter ? contour.area : -contour.area;
        m_Paths.push_back(std::move(path));
    }
    if (tolerance < 0.0f)
    {
        float weight = 0.0f;
        for (const OutlinePath& path : m_Paths)
            weight += path.kind == kOutlineHole ? 2.0f : float(path.Count() - 2);
        tolerance = weight > 0.0f ? std::clamp(1.0f - kTracerAutoDetailFactor * totalArea / weight, 0.0f, 1.0f) : 0.0f;
    }
    for (OutlinePath& path : m_Paths)
    {
        path.Simplify(mode, tolerance);
        for (OutlineVertex& v : path.vertices)
        {
            v.x = std::floor(v.x + 0.5f);
            v.y = std::floor(v.y + 0.5f);
        }
    }
}

bool OutlineTracer::Triangulate(std::vector<Vector2f>& points, std::vector<int32_t>& indices) const
{
    if (m_Paths.empty())
        return true;
    points.clear();
    indices.clear();
    TESStesselator* tess = tessNewTess(nullptr);
    if (tess == nullptr)
        return false;
    for (const OutlinePath& path : m_Paths)
    {
        std::vector<OutlineVertex> contour = path.vertices;
        RemoveCollinearVertices(contour);
        if (!contour.empty())
            tessAddContour(tess, 2, &contour[0].x, sizeof(OutlineVertex), static_cast<int>(contour.size()));
    }
    const bool ok = tessTesselate(tess, TESS_WINDING_NONZERO, TESS_POLYGONS, 3, 2, nullptr) != 0;
    const TESSreal* vertices = tessGetVertices(tess);
    const TESSindex* elements = tessGetElements(tess);
    const int vertexCount = tessGetVertexCount(tess);
    const int elementCount = tessGetElementCount(tess);
    for (int e = 0; ok && e < elementCount; ++e)
        for (int k = 0; k < 3; ++k)
        {
            const TESSindex index = elements[e * 3 + k];
            if (index < 0 || index >= vertexCount)
                continue;
            const float x = vertices[index * 2], y = vertices[index * 2 + 1];
            size_t found = 0;
            while (found < points.size() &&
                   !(std::fabs(points[found].x - x) <= 0.00001f && std::fabs(points[found].y - y) <= 0.00001f))
                ++found;
            if (found == points.size())
                points.emplace_back(x, y);
            indices.push_back(static_cast<int32_t>(found));
        }
    for (Vector2f& p : points)
    {
        p.x = std::floor(p.x + 0.5f);
        p.y = std::floor(p.y + 0.5f);
    }
    tessDeleteTess(tess);
    return ok;
}

bool OutlineTracer::GetBounds(Rectf& rect) const
{
    if (m_Paths.empty())
        return false;
    float minX = m_Paths[0].minX, minY = m_Paths[0].minY, maxX = m_Paths[0].maxX, maxY = m_Paths[0].maxY;
    for (const OutlinePath& path : m_Paths)
    {
        minX = std::min(minX, path.minX), minY = std::min(minY, path.minY);
        maxX = std::max(maxX, path.maxX), maxY = std::max(maxY, path.maxY);
    }
    rect = Rectf(minX, minY, maxX - minX, maxY - minY);
    return true;
}
