// The single-quad widgets' shared steps: the drawn box of a source image, the quad's colour and its corners.
#include <algorithm>
#include <cmath>

#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/PexaWidget.h"

using namespace OrvelEngine;

namespace
{
float QuadBlend(float a, float b, float t)
{
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

uint8_t QuadChannel(float v)
{
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f);
}
} // namespace

PexaWidget::Vector4 PexaWidget::SourceQuadBox(int32_t sourceWidth, int32_t sourceHeight)
{
    const Vector2 p = get_pivotFraction();
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float x0 = -p.x * w, y0 = -p.y * h;
    float x1 = x0 + w, y1 = y0 + h;
    // An odd source side leaves out its last pixel, so the quad's pixels stay whole.
    if ((sourceWidth & 1) != 0)
        x1 -= w / static_cast<float>(sourceWidth);
    if ((sourceHeight & 1) != 0)
        y1 -= h / static_cast<float>(sourceHeight);
    const Vector4 d = drawArea;
    return Vector4(d.x == 0.0f ? x0 : QuadBlend(x0, x1, d.x), d.y == 0.0f ? y0 : QuadBlend(y0, y1, d.y),
                   d.z == 1.0f ? x1 : QuadBlend(x0, x1, d.z), d.w == 1.0f ? y1 : QuadBlend(y0, y1, d.w));
}

Color32 PexaWidget::QuadColour(bool premultiplied)
{
    Color c(color.r, color.g, color.b, effectiveAlpha);
    if (premultiplied && c.a != 1.0f)
        c = PexaTools::Premultiply(c);
    return Color32(QuadChannel(c.r), QuadChannel(c.g), QuadChannel(c.b), QuadChannel(c.a));
}

void PexaWidget::AppendQuad(PexaList<Vector3>* verts, PexaList<Vector2>* uvs, PexaList<Color32>* cols, Vector4 box, Rect uv,
                            Color32 colour)
{
    managed::NullCheck(verts);
    managed::NullCheck(uvs);
    managed::NullCheck(cols);
    // A stored draw area or size that is not a number leaves no place to draw: no quad rather than one at NaN.
    if (!std::isfinite(box.x) || !std::isfinite(box.y) || !std::isfinite(box.z) || !std::isfinite(box.w))
        return;
    verts->Add(Vector3(box.x, box.y, 0.0f));
    verts->Add(Vector3(box.x, box.w, 0.0f));
    verts->Add(Vector3(box.z, box.w, 0.0f));
    verts->Add(Vector3(box.z, box.y, 0.0f));
    uvs->Add(Vector2(uv.get_xMin(), uv.get_yMin()));
    uvs->Add(Vector2(uv.get_xMin(), uv.get_yMax()));
    uvs->Add(Vector2(uv.get_xMax(), uv.get_yMax()));
    uvs->Add(Vector2(uv.get_xMax(), uv.get_yMin()));
    for (int i = 0; i < 4; ++i)
        cols->Add(colour);
}
