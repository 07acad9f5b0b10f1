#include "Tools/SampleBundle/SampleCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace samplecanvas
{
namespace
{
constexpr int32_t kCanvasSamples = 4;  // per side of a pixel

uint8_t CanvasMix(uint8_t under, uint8_t over, float weight)
{
    return uint8_t(std::lround(float(under) + (float(over) - float(under)) * weight));
}
} // namespace

Canvas::Canvas(int32_t width, int32_t height)
    : m_Width(width), m_Height(height), m_Pixels(size_t(width) * size_t(height) * 4, 0)
{
}

void Canvas::Put(int32_t x, int32_t y, Rgba colour)
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return;
    uint8_t* p = &m_Pixels[(size_t(y) * size_t(m_Width) + size_t(x)) * 4];
    p[0] = colour.r, p[1] = colour.g, p[2] = colour.b, p[3] = colour.a;
}

void Canvas::Blend(int32_t x, int32_t y, Rgba colour, float coverage)
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height || coverage <= 0.0f)
        return;
    uint8_t* p = &m_Pixels[(size_t(y) * size_t(m_Width) + size_t(x)) * 4];
    const float over = float(colour.a) / 255.0f * std::min(coverage, 1.0f);
    const float under = float(p[3]) / 255.0f;
    const float alpha = over + under * (1.0f - over);
    if (alpha <= 0.0f)
        return;
    // Straight alpha: the colour is the weighted mean of what shows of each layer.
    const float weight = over / alpha;
    p[0] = CanvasMix(p[0], colour.r, weight);
    p[1] = CanvasMix(p[1], colour.g, weight);
    p[2] = CanvasMix(p[2], colour.b, weight);
    p[3] = uint8_t(std::lround(alpha * 255.0f));
}

void Canvas::Fill(int32_t x, int32_t y, int32_t width, int32_t height, const Shape& shape, Rgba colour)
{
    for (int32_t py = 0; py < height; ++py)
        for (int32_t px = 0; px < width; ++px)
        {
            int32_t hits = 0;
            for (int32_t sy = 0; sy < kCanvasSamples; ++sy)
                for (int32_t sx = 0; sx < kCanvasSamples; ++sx)
                    hits += shape(float(px) + (float(sx) + 0.5f) / kCanvasSamples,
                                  float(py) + (float(sy) + 0.5f) / kCanvasSamples)
                                ? 1
                                : 0;
            if (hits != 0)
                Blend(x + px, y + py, colour, float(hits) / float(kCanvasSamples * kCanvasSamples));
        }
}

void Canvas::Paint(int32_t x, int32_t y, int32_t width, int32_t height, const std::function<Rgba(float, float)>& colourAt)
{
    for (int32_t py = 0; py < height; ++py)
        for (int32_t px = 0; px < width; ++px)
            Blend(x + px, y + py, colourAt(float(px) + 0.5f, float(py) + 0.5f));
}

std::vector<uint8_t> Canvas::BottomUp() const
{
    std::vector<uint8_t> rows(m_Pixels.size());
    const size_t rowBytes = size_t(m_Width) * 4;
    for (int32_t y = 0; y < m_Height; ++y)
        memcpy(&rows[size_t(m_Height - 1 - y) * rowBytes], &m_Pixels[size_t(y) * rowBytes], rowBytes);
    return rows;
}

Shape Ellipse(float cx, float cy, float rx, float ry)
{
    return [=](float x, float y) {
        const float dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0f;
    };
}

Shape Disc(float cx, float cy, float r)
{
    return Ellipse(cx, cy, r, r);
}

Shape Ring(float cx, float cy, float inner, float outer)
{
    return [=](float x, float y) {
        const float d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d2 <= outer * outer && d2 >= inner * inner;
    };
}

Shape Polygon(std::vector<float> xy)
{
    return [points = std::move(xy)](float x, float y) {
        bool inside = false;
        const size_t n = points.size() / 2;
        for (size_t i = 0, j = n - 1; i < n; j = i++)
        {
            const float xi = points[2 * i], yi = points[2 * i + 1], xj = points[2 * j], yj = points[2 * j + 1];
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
                inside = !inside;
        }
        return inside;
    };
}

Shape Segment(float x0, float y0, float x1, float y1, float halfWidth)
{
    return [=](float x, float y) {
        const float dx = x1 - x0, dy = y1 - y0;
        const float length2 = dx * dx + dy * dy;
        const float t = length2 > 0.0f ? std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0f, 1.0f) : 0.0f;
        const float ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
        return ex * ex + ey * ey <= halfWidth * halfWidth;
    };
}

Shape RoundedRect(float left, float top, float width, float height, float radius)
{
    return [=](float x, float y) {
        const float cx = std::clamp(x, left + radius, left + width - radius);
        const float cy = std::clamp(y, top + radius, top + height - radius);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius && x >= left && x <= left + width &&
               y >= top && y <= top + height;
    };
}

Shape Star(float cx, float cy, float outer, float inner, int32_t points)
{
    std::vector<float> xy;
    const float step = 3.14159265f / float(points);
    for (int32_t i = 0; i < 2 * points; ++i)
    {
        const float r = i % 2 == 0 ? outer : inner;
        const float angle = -3.14159265f / 2.0f + step * float(i);
        xy.push_back(cx + r * std::cos(angle));
        xy.push_back(cy + r * std::sin(angle));
    }
    return Polygon(std::move(xy));
}

Shape Union(Shape a, Shape b)
{
    return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) || b(x, y); };
}

Shape Minus(Shape a, Shape b)
{
    return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) && !b(x, y); };
}

Shape Intersect(Shape a, Shape b)
{
    return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) && b(x, y); };
}
} // namespace samplecanvas
