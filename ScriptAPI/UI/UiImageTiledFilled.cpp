// The tiled and filled kinds of the image: repeated centre and edges, and the linear and radial reveals.
#include <algorithm>
#include <cmath>

#include "ScriptAPI/Sprites/DataUtility.h"
#include "ScriptAPI/UI/UiImage.h"

namespace OrvelEngine::UI
{
namespace
{
float Clamp01(float t)
{
    return std::clamp(t, 0.0f, 1.0f);
}

float LerpClamped(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}

// The tile count over a span: at least one, at most the cap (plus one for float rounding at the last edge).
int32_t TileCount(float span, float tile)
{
    if (!(span > 0.0f) || !(tile > 0.0f))
        return 0;
    const float count = std::ceil(span / tile);
    return static_cast<int32_t>(std::clamp(count, 1.0f, float(UiImage::kMaxTilesPerAxis + 1)));
}

// One tile's far edge and uv on an axis, clipped to the region's end.
void ClipTile(float start, float tile, float regionMax, float uvMin, float uvMax, float& end, float& uv)
{
    end = start + tile;
    uv = uvMax;
    if (end > regionMax)
    {
        uv = uvMin + (uvMax - uvMin) * (regionMax - start) / (end - start);
        end = regionMax;
    }
}
} // namespace

void UiImage::BuildTiled(UiVertexList* vertices)
{
    managed::Ref<Sprite> shown = get_DisplayedSprite();
    Vector4 outer(0, 0, 0, 0), inner(0, 0, 0, 0), border(0, 0, 0, 0);
    Vector2 spriteSize(100.0f, 100.0f);
    if (OrvelEngine::Object::op_Implicit(shown.Get()))
    {
        outer = Sprites::DataUtility::GetOuterUV(shown.Get());
        inner = Sprites::DataUtility::GetInnerUV(shown.Get());
        border = shown->get_border();
        const Rect spriteRect = shown->get_rect();
        spriteSize = Vector2(spriteRect.width, spriteRect.height);
    }
    const Rect r = PixelSnappedRect();
    const float ratio = GeometryPixelRatio();
    float tileWidth = (spriteSize.x - border.x - border.z) / ratio;
    float tileHeight = (spriteSize.y - border.y - border.w) / ratio;
    const Vector4 b = FitBorders(border / ratio, r);
    const Vector2 uvMin(inner.x, inner.y), uvMax(inner.z, inner.w);
    const float xMin = b.x, xMax = r.width - b.z, yMin = b.y, yMax = r.height - b.w;
    const float cap = float(kMaxTilesPerAxis);
    if ((xMax - xMin) > tileWidth * cap || (yMax - yMin) > tileHeight * cap)
    {
        tileWidth = (xMax - xMin) / cap;
        tileHeight = (yMax - yMin) / cap;
    }
    // Tiles are stepped by index (counts taken once): a float sum stops growing when the region starts far off
    // and its tile is tiny.
    const int32_t columns = TileCount(xMax - xMin, tileWidth);
    const int32_t rows = TileCount(yMax - yMin, tileHeight);
    const UIVertex vertex = TemplateVertex();
    const Vector2 p(r.x, r.y);
    auto place = [&p](float x, float y) { return Vector2(x + p.x, y + p.y); };
    float x2 = 0.0f, y2 = 0.0f, clippedX = 0.0f, clippedY = 0.0f;
    if (drawCentre && yMin < yMax)
        for (int32_t row = 0; row < rows; ++row)
        {
            const float y1 = yMin + tileHeight * float(row);
            if (!(y1 < yMax))
                break;
            ClipTile(y1, tileHeight, yMax, uvMin.y, uvMax.y, y2, clippedY);
            for (int32_t column = 0; column < columns; ++column)
            {
                const float x1 = xMin + tileWidth * float(column);
                if (!(x1 < xMax))
                    break;
                ClipTile(x1, tileWidth, xMax, uvMin.x, uvMax.x, x2, clippedX);
                AppendQuad(vertices, vertex, place(x1, y1), place(x2, y2), uvMin, Vector2(clippedX, clippedY));
            }
        }
    if (!get_HasBorder())
        return;
    if (yMin < yMax)
        for (int32_t row = 0; row < rows; ++row)
        {
            const float y1 = yMin + tileHeight * float(row);
            if (!(y1 < yMax))
                break;
            ClipTile(y1, tileHeight, yMax, uvMin.y, uvMax.y, y2, clippedY);
            AppendQuad(vertices, vertex, place(0, y1), place(xMin, y2), Vector2(outer.x, uvMin.y),
                       Vector2(uvMin.x, clippedY));
            AppendQuad(vertices, vertex, place(xMax, y1), place(r.width, y2), Vector2(uvMax.x, uvMin.y),
                       Vector2(outer.z, clippedY));
        }
    if (xMin < xMax)
        for (int32_t column = 0; column < columns; ++column)
        {
            const float x1 = xMin + tileWidth * float(column);
            if (!(x1 < xMax))
                break;
            ClipTile(x1, tileWidth, xMax, uvMin.x, uvMax.x, x2, clippedX);
            AppendQuad(vertices, vertex, place(x1, 0), place(x2, yMin), Vector2(uvMin.x, outer.y),
                       Vector2(clippedX, uvMin.y));
            AppendQuad(vertices, vertex, place(x1, yMax), place(x2, r.height), Vector2(uvMin.x, uvMax.y),
                       Vector2(clippedX, outer.w));
        }
    AppendQuad(vertices, vertex, place(0, 0), place(xMin, yMin), Vector2(outer.x, outer.y), Vector2(uvMin.x, uvMin.y));
    AppendQuad(vertices, vertex, place(xMax, 0), place(r.width, yMin), Vector2(uvMax.x, outer.y),
               Vector2(outer.z, uvMin.y));
    AppendQuad(vertices, vertex, place(0, yMax), place(xMin, r.height), Vector2(outer.x, uvMax.y),
               Vector2(uvMin.x, outer.w));
    AppendQuad(vertices, vertex, place(xMax, yMax), place(r.width, r.height), Vector2(uvMax.x, uvMax.y),
               Vector2(outer.z, outer.w));
}

void UiImage::AppendFillQuad(UiVertexList* vertices, const UIVertex& templateVertex)
{
    Corners& positions = *Scratch(fillPositions);
    Corners& uvs = *Scratch(fillUvs);
    UIVertex vertex = templateVertex;
    for (int32_t i = 0; i < 4; ++i)
    {
        vertex.position = Vector3(positions[i].x, positions[i].y, 0.0f);
        vertex.uv0 = uvs[i];
        vertices->Add(vertex);
    }
}

void UiImage::BuildFilled(UiVertexList* vertices, bool keep)
{
    if (fillFraction < 0.001f)
        return;
    const Vector4 v = DrawingBounds(keep);
    float x0 = v.x, y0 = v.y, x1 = v.z, y1 = v.w;
    managed::Ref<Sprite> shown = get_DisplayedSprite();
    const Vector4 outer = OrvelEngine::Object::op_Implicit(shown.Get()) ? Sprites::DataUtility::GetOuterUV(shown.Get())
                                                                        : Vector4(0, 0, 0, 0);
    float tx0 = outer.x, ty0 = outer.y, tx1 = outer.z, ty1 = outer.w;
    // A strip of the fraction along one axis: from its high edge when the start is 1, else from its low edge.
    const auto cutLinear = [this](float& low, float& high, float& uvLow, float& uvHigh) {
        const float f = (uvHigh - uvLow) * fillFraction;
        if (fillStart == 1)
        {
            low = high - (high - low) * fillFraction;
            uvLow = uvHigh - f;
        }
        else
        {
            high = low + (high - low) * fillFraction;
            uvHigh = uvLow + f;
        }
    };
    if (fillShape == UiFillShape::Horizontal)
        cutLinear(x0, x1, tx0, tx1);
    else if (fillShape == UiFillShape::Vertical)
        cutLinear(y0, y1, ty0, ty1);
    Corners& positions = *Scratch(fillPositions);
    Corners& uvs = *Scratch(fillUvs);
    auto setQuad = [&](float fxa, float fxb, float fya, float fyb) {
        positions[0] = Vector2(LerpClamped(x0, x1, fxa), LerpClamped(y0, y1, fya));
        positions[1] = Vector2(LerpClamped(x0, x1, fxa), LerpClamped(y0, y1, fyb));
        positions[2] = Vector2(LerpClamped(x0, x1, fxb), LerpClamped(y0, y1, fyb));
        positions[3] = Vector2(LerpClamped(x0, x1, fxb), LerpClamped(y0, y1, fya));
        uvs[0] = Vector2(LerpClamped(tx0, tx1, fxa), LerpClamped(ty0, ty1, fya));
        uvs[1] = Vector2(LerpClamped(tx0, tx1, fxa), LerpClamped(ty0, ty1, fyb));
        uvs[2] = Vector2(LerpClamped(tx0, tx1, fxb), LerpClamped(ty0, ty1, fyb));
        uvs[3] = Vector2(LerpClamped(tx0, tx1, fxb), LerpClamped(ty0, ty1, fya));
    };
    setQuad(0.0f, 1.0f, 0.0f, 1.0f);
    const UIVertex vertex = TemplateVertex();
    if (fillFraction < 1.0f && fillShape == UiFillShape::RadialQuarter)
    {
        if (CutRadial(&positions, &uvs, fillFraction, clockwise, fillStart))
            AppendFillQuad(vertices, vertex);
        return;
    }
    if (fillFraction < 1.0f && fillShape == UiFillShape::RadialHalf)
    {
        for (int32_t side = 0; side < 2; ++side)
        {
            const int32_t even = fillStart > 1 ? 1 : 0;
            if (fillStart == 0 || fillStart == 2)
                side == even ? setQuad(0.0f, 0.5f, 0.0f, 1.0f) : setQuad(0.5f, 1.0f, 0.0f, 1.0f);
            else
                side == even ? setQuad(0.0f, 1.0f, 0.5f, 1.0f) : setQuad(0.0f, 1.0f, 0.0f, 0.5f);
            const float amount = clockwise ? Clamp01(fillFraction * 2.0f - float(side))
                                           : Clamp01(fillFraction * 2.0f - float(1 - side));
            if (CutRadial(&positions, &uvs, amount, clockwise, (side + fillStart + 3) % 4))
                AppendFillQuad(vertices, vertex);
        }
        return;
    }
    if (fillFraction < 1.0f && fillShape == UiFillShape::RadialFull)
    {
        for (int32_t corner = 0; corner < 4; ++corner)
        {
            const bool left = corner < 2;
            const bool bottom = corner == 0 || corner == 3;
            setQuad(left ? 0.0f : 0.5f, left ? 0.5f : 1.0f, bottom ? 0.0f : 0.5f, bottom ? 0.5f : 1.0f);
            const int32_t k = (corner + fillStart) % 4;
            const float amount = clockwise ? Clamp01(fillFraction * 4.0f - float(k))
                                           : Clamp01(fillFraction * 4.0f - float(3 - k));
            if (CutRadial(&positions, &uvs, amount, clockwise, (corner + 2) % 4))
                AppendFillQuad(vertices, vertex);
        }
        return;
    }
    AppendFillQuad(vertices, vertex);
}

bool UiImage::CutRadial(Corners* positions, Corners* uvs, float fraction, bool isClockwise, int32_t corner)
{
    if (fraction < 0.001f)
        return false;
    bool inverted = isClockwise;
    if ((corner & 1) == 1)
        inverted = !inverted;
    if (fraction > 0.999f && !inverted)
        return true;
    float angle = Clamp01(fraction);
    if (inverted)
        angle = 1.0f - angle;
    angle *= 1.5707964f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    CutCorner(positions, c, s, inverted, corner);
    CutCorner(uvs, c, s, inverted, corner);
    return true;
}

void UiImage::CutCorner(Corners* points, float c, float s, bool inverted, int32_t corner)
{
    Corners& p = *managed::NullCheck(points);
    const int32_t i0 = corner, i1 = (corner + 1) % 4, i2 = (corner + 2) % 4, i3 = (corner + 3) % 4;
    if ((corner & 1) == 1)
    {
        if (s > c)
        {
            c /= s;
            s = 1.0f;
            if (inverted)
            {
                p[i1] = Vector2(LerpClamped(p[i0].x, p[i2].x, c), p[i1].y);
                p[i2] = Vector2(p[i1].x, p[i2].y);
            }
        }
        else if (c > s)
        {
            s /= c;
            c = 1.0f;
            if (!inverted)
            {
                p[i2] = Vector2(p[i2].x, LerpClamped(p[i0].y, p[i2].y, s));
                p[i3] = Vector2(p[i3].x, p[i2].y);
            }
        }
        else
        {
            c = 1.0f;
            s = 1.0f;
        }
        if (!inverted)
            p[i3] = Vector2(LerpClamped(p[i0].x, p[i2].x, c), p[i3].y);
        else
            p[i1] = Vector2(p[i1].x, LerpClamped(p[i0].y, p[i2].y, s));
        return;
    }
    if (c > s)
    {
        s /= c;
        c = 1.0f;
        if (!inverted)
        {
            p[i1] = Vector2(p[i1].x, LerpClamped(p[i0].y, p[i2].y, s));
            p[i2] = Vector2(p[i2].x, p[i1].y);
        }
    }
    else if (s > c)
    {
        c /= s;
        s = 1.0f;
        if (inverted)
        {
            p[i2] = Vector2(LerpClamped(p[i0].x, p[i2].x, c), p[i2].y);
            p[i3] = Vector2(p[i2].x, p[i3].y);
        }
    }
    else
    {
        c = 1.0f;
        s = 1.0f;
    }
    if (inverted)
        p[i3] = Vector2(p[i3].x, LerpClamped(p[i0].y, p[i2].y, s));
    else
        p[i1] = Vector2(LerpClamped(p[i0].x, p[i2].x, c), p[i1].y);
}
} // namespace OrvelEngine::UI
