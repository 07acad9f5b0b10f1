#include "Runtime/Meshes/CameraFacingStrip.h"

#include <cmath>

#include "Runtime/Image/ColorConversion.h"

uint32_t SampleColorTable(const uint32_t* table, uint32_t a)
{
    uint32_t k = a >> 16;
    // t = 1 lands exactly on the last entry; keep the pair inside the table.
    if (k > 3)
        k = 3;
    const uint32_t f = (a >> 8) & 255u;
    const uint32_t c0 = table[k], c1 = table[k + 1];
    const uint32_t mask = 0x00FF00FFu;
    const uint32_t redBlue = ((c0 & mask) + ((((c1 & mask) - (c0 & mask)) * f) >> 8)) & mask;
    const uint32_t greenAlpha = ((c0 & 0xFF00FF00u) + f * (((c1 >> 8) & mask) - ((c0 >> 8) & mask))) & 0xFF00FF00u;
    return redBlue | greenAlpha;
}

void GrowStripBounds(StripBounds& bounds, const Vector3f& point)
{
    const float p[3] = {point.x, point.y, point.z};
    for (int axis = 0; axis < 3; ++axis)
    {
        bounds.min[axis] = p[axis] < bounds.min[axis] ? p[axis] : bounds.min[axis];
        bounds.max[axis] = p[axis] > bounds.max[axis] ? p[axis] : bounds.max[axis];
    }
}

namespace
{
uint32_t LerpPackedColor(const LineParameters& parameters, float t)
{
    if (parameters.colorTable != nullptr)
    {
        // Truncation of a value in [0, 262143]; t outside [0, 1] cannot occur for i in 0..count-1.
        return SampleColorTable(parameters.colorTable, static_cast<uint32_t>(t * 262143.0f));
    }
    const ColorRGBA32 s = parameters.m_StartColor, e = parameters.m_EndColor;
    const float u = 1.0f - t;
    const ColorRGBAf color(u * (s.r / 255.0f) + t * (e.r / 255.0f), u * (s.g / 255.0f) + t * (e.g / 255.0f),
                           u * (s.b / 255.0f) + t * (e.b / 255.0f), u * (s.a / 255.0f) + t * (e.a / 255.0f));
    return ColorRGBAfToColorRGBA32(color).GetUInt32();
}
} // namespace

void BuildCameraFacingStrip(const LineParameters& parameters, const Vector3f* points, int count)
{
    if (count < 2 || parameters.output == nullptr)
        return;
    StripVertex* out = parameters.output;
    const Matrix4x4f& m = parameters.matrix;
    const float last = float(count - 1);
    Vector3f current = m.MultiplyPoint3(points[0]);
    Vector3f direction(0, 0, 0);
    for (int i = 0; i < count; ++i)
    {
        const Vector3f q = current;
        if (i + 1 < count)
        {
            const Vector3f next = m.MultiplyPoint3(points[i + 1]);
            direction = q - next;
            current = next;
        }
        // The last point keeps the direction of the one before it.
        float sx = q.y * direction.z - q.z * direction.y;
        float sy = q.z * direction.x - q.x * direction.z;
        const float length = std::sqrt(sx * sx + sy * sy);
        if (length != 0.0f)
        {
            sx /= length;
            sy /= length;
        }
        const float t = float(i) / last;
        const float h = ((1.0f - t) * parameters.startWidth + t * parameters.endWidth) * 0.5f;
        const uint32_t color = LerpPackedColor(parameters, t);
        out[2 * i] = StripVertex{q.x - h * sx, q.y - h * sy, q.z, color, t, 1.0f};
        out[2 * i + 1] = StripVertex{q.x + h * sx, q.y + h * sy, q.z, color, t, 0.0f};
        if (parameters.bounds != nullptr)
            GrowStripBounds(*parameters.bounds, points[i]);
    }
    if (parameters.bounds != nullptr)
        GrowStripBounds(*parameters.bounds, points[count - 1]);
}
