#include "Platform/Occlusion/OcclusionDepth.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "Platform/Occlusion/OcclusionKit.h"

namespace occlusion
{
namespace
{
constexpr float kNearestW = 1e-4f;
constexpr float kPixelsPerUnit = kDepthSize * 0.5f;

struct ClipPoint
{
    float x, y, depth;
    bool inFront;
};

ClipPoint Project(const float m[16], const float p[3])
{
    float clip[4];
    for (int r = 0; r < 4; ++r)
        clip[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
    if (!(clip[3] > kNearestW))
        return {0, 0, 0, false};
    return {clip[0] / clip[3], clip[1] / clip[3], clip[2] / clip[3], true};
}

float Cross(float ax, float ay, float bx, float by) { return ax * by - ay * bx; }

// The pixel column (or row) of a coordinate, held to just outside the buffer (NaN goes before it).
int PixelOf(float ndc)
{
    const float pixel = std::floor((ndc + 1.0f) * kPixelsPerUnit);
    if (!(pixel >= -1.0f))
        return -1;
    return pixel > float(kDepthSize) ? kDepthSize : int(pixel);
}
float NdcOf(int pixelEdge) { return float(pixelEdge) / kPixelsPerUnit - 1.0f; }
} // namespace

DepthBuffer::DepthBuffer(void* storage, const float worldToClip[16])
{
    static_assert(kDepthHeaderSize + sizeof(float) * kDepthSize * kDepthSize == kDepthBufferSize,
                  "the header and the pixels fill the buffer");
    std::memcpy(m_Matrix, worldToClip, sizeof m_Matrix);
    std::memcpy(storage, m_Matrix, sizeof m_Matrix);
    m_Pixels = reinterpret_cast<float*>(static_cast<char*>(storage) + kDepthHeaderSize);
    std::fill(m_Pixels, m_Pixels + kDepthSize * kDepthSize, FLT_MAX);
}

DepthBuffer DepthBuffer::Existing(const void* storage)
{
    DepthBuffer buffer;
    std::memcpy(buffer.m_Matrix, storage, sizeof buffer.m_Matrix);
    // Box tests only read the pixels.
    buffer.m_Pixels = reinterpret_cast<float*>(const_cast<char*>(static_cast<const char*>(storage)) + kDepthHeaderSize);
    return buffer;
}

void DepthBuffer::DrawOccluder(const Box& box, const float eye[3])
{
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side)
        {
            // Only faces turned to the eye hide anything.
            const float at = side == 0 ? box.min[axis] : box.max[axis];
            if ((side == 0 && !(eye[axis] < at)) || (side == 1 && !(eye[axis] > at)))
                continue;
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            float corners[4][3];
            const float us[4] = {box.min[u], box.max[u], box.max[u], box.min[u]};
            const float vs[4] = {box.min[v], box.min[v], box.max[v], box.max[v]};
            for (int k = 0; k < 4; ++k)
            {
                corners[k][axis] = at;
                corners[k][u] = us[k];
                corners[k][v] = vs[k];
            }
            DrawFace(corners);
        }
}

void DepthBuffer::DrawFace(const float corners[4][3])
{
    ClipPoint points[4];
    for (int k = 0; k < 4; ++k)
    {
        points[k] = Project(m_Matrix, corners[k]);
        // A face crossing the eye's plane is left out: leaving out an occluder never hides too much.
        if (!points[k].inFront)
            return;
    }
    // Depth is affine over the projected plane: depth = a x + b y + c.
    const float e1x = points[1].x - points[0].x, e1y = points[1].y - points[0].y;
    const float e2x = points[2].x - points[0].x, e2y = points[2].y - points[0].y;
    const float area = Cross(e1x, e1y, e2x, e2y);
    if (!(std::fabs(area) > 1e-12f))
        return;
    const float d1 = points[1].depth - points[0].depth, d2 = points[2].depth - points[0].depth;
    const float a = (d1 * e2y - d2 * e1y) / area;
    const float b = (e1x * d2 - e2x * d1) / area;
    const float c = points[0].depth - a * points[0].x - b * points[0].y;
    const float orientation = area > 0.0f ? 1.0f : -1.0f;
    const auto inside = [&](float x, float y) {
        for (int k = 0; k < 4; ++k)
        {
            const ClipPoint& p = points[k];
            const ClipPoint& q = points[(k + 1) % 4];
            if (orientation * Cross(q.x - p.x, q.y - p.y, x - p.x, y - p.y) < 0.0f)
                return false;
        }
        return true;
    };
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const ClipPoint& p : points)
    {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int x0 = std::max(0, PixelOf(minX)), x1 = std::min(kDepthSize - 1, PixelOf(maxX));
    const int y0 = std::max(0, PixelOf(minY)), y1 = std::min(kDepthSize - 1, PixelOf(maxY));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            const float left = NdcOf(x), right = NdcOf(x + 1), bottom = NdcOf(y), top = NdcOf(y + 1);
            if (!inside(left, bottom) || !inside(right, bottom) || !inside(right, top) || !inside(left, top))
                continue;
            const float farthest = std::max(std::max(a * left + b * bottom, a * right + b * bottom),
                                            std::max(a * right + b * top, a * left + b * top)) +
                                   c;
            float& pixel = m_Pixels[y * kDepthSize + x];
            pixel = std::min(pixel, farthest);
        }
}

bool DepthBuffer::BoxVisible(const float min[3], const float max[3]) const
{
    float minX = FLT_MAX, maxX = -FLT_MAX, minY = FLT_MAX, maxY = -FLT_MAX, nearest = FLT_MAX;
    int behind = 0;
    for (int k = 0; k < 8; ++k)
    {
        const float corner[3] = {(k & 1) ? max[0] : min[0], (k & 2) ? max[1] : min[1], (k & 4) ? max[2] : min[2]};
        const ClipPoint p = Project(m_Matrix, corner);
        if (!p.inFront)
        {
            ++behind;
            continue;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        nearest = std::min(nearest, p.depth);
    }
    // Wholly behind the eye nothing is seen; reaching to the eye's plane it may be seen anywhere.
    if (behind == 8)
        return false;
    if (behind > 0)
        return true;
    if (!(maxX >= -1.0f && minX <= 1.0f && maxY >= -1.0f && minY <= 1.0f && nearest <= 1.0f))
        return false;
    const int x0 = std::max(0, PixelOf(minX)), x1 = std::min(kDepthSize - 1, PixelOf(maxX));
    const int y0 = std::max(0, PixelOf(minY)), y1 = std::min(kDepthSize - 1, PixelOf(maxY));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (nearest <= m_Pixels[y * kDepthSize + x])
                return true;
    return false;
}
} // namespace occlusion
