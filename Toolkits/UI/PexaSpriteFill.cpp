// The sprite's geometry: whole, nine-sliced, tiled, partly filled and per-edge quads, four vertices each.
#include <algorithm>
#include <cmath>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Mathf.h"
#include "Toolkits/UI/PexaGeom.h"
#include "Toolkits/UI/PexaSprite.h"

using namespace OrvelEngine;
using managed::Ref;
using namespace managed::literals;

namespace
{
bool PexaSpriteFillLive(Object* object)
{
    return Object::op_Implicit(object);
}

float PexaSpriteFillLerp(float a, float b, float t)
{
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

uint8_t PexaSpriteFillByte(float channel)
{
    return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f);
}

// The corner cut of one array around its corner (see CutRadially).
void PexaSpriteFillCutCorner(managed::Array<Vector2>& p, float c, float s, bool inv, int32_t corner)
{
    const int32_t i0 = corner, i1 = (corner + 1) % 4, i2 = (corner + 2) % 4, i3 = (corner + 3) % 4;
    if ((corner & 1) == 1)
    {
        if (s > c)
        {
            c /= s;
            s = 1.0f;
            if (inv)
            {
                p[i1].x = PexaSpriteFillLerp(p[i0].x, p[i2].x, c);
                p[i2].x = p[i1].x;
            }
        }
        else if (c > s)
        {
            s /= c;
            c = 1.0f;
            if (!inv)
            {
                p[i2].y = PexaSpriteFillLerp(p[i0].y, p[i2].y, s);
                p[i3].y = p[i2].y;
            }
        }
        else
        {
            c = s = 1.0f;
        }
        if (inv)
            p[i1].y = PexaSpriteFillLerp(p[i0].y, p[i2].y, s);
        else
            p[i3].x = PexaSpriteFillLerp(p[i0].x, p[i2].x, c);
        return;
    }
    if (c > s)
    {
        s /= c;
        c = 1.0f;
        if (!inv)
        {
            p[i1].y = PexaSpriteFillLerp(p[i0].y, p[i2].y, s);
            p[i2].y = p[i1].y;
        }
    }
    else if (s > c)
    {
        c /= s;
        s = 1.0f;
        if (inv)
        {
            p[i2].x = PexaSpriteFillLerp(p[i0].x, p[i2].x, c);
            p[i3].x = p[i2].x;
        }
    }
    else
    {
        c = s = 1.0f;
    }
    if (inv)
        p[i3].y = PexaSpriteFillLerp(p[i0].y, p[i2].y, s);
    else
        p[i1].x = PexaSpriteFillLerp(p[i0].x, p[i2].x, c);
}
} // namespace

Color32 PexaSprite::DrawColor()
{
    float r = color.r, g = color.g, b = color.b;
    const float a = effectiveAlpha;
    if (a != 1.0f && PexaSpriteFillLive(atlasValue.Get()) && atlasValue->get_premultipliedAlpha())
    {
        r *= a;
        g *= a;
        b *= a;
    }
    return Color32(PexaSpriteFillByte(r), PexaSpriteFillByte(g), PexaSpriteFillByte(b), PexaSpriteFillByte(a));
}

bool PexaSprite::AddQuad(PexaList<Vector3>* v, PexaList<Vector2>* u, PexaList<Color32>* c, float x0, float x1, float y0,
                         float y1, float ua, float ub, float va, float vb, Color32 colour)
{
    if (v->size >= kQuadLimit * 4)
    {
        if (!limitReported)
        {
            limitReported = true;
            Debug::LogError("PexaSprite: too many quads for one sprite, the rest is not drawn"_s, this);
        }
        return false;
    }
    v->Add(Vector3(x0, y0, 0.0f));
    v->Add(Vector3(x0, y1, 0.0f));
    v->Add(Vector3(x1, y1, 0.0f));
    v->Add(Vector3(x1, y0, 0.0f));
    u->Add(Vector2(ua, va));
    u->Add(Vector2(ua, vb));
    u->Add(Vector2(ub, vb));
    u->Add(Vector2(ub, va));
    for (int32_t i = 0; i < 4; ++i)
        c->Add(colour);
    return true;
}

bool PexaSprite::AddCorners(PexaList<Vector3>* v, PexaList<Vector2>* u, PexaList<Color32>* c, Color32 colour)
{
    if (v->size >= kQuadLimit * 4)
        return false;
    const Corners& p = *quadCorners;
    const Corners& t = *quadUVs;
    for (int32_t i = 0; i < 4; ++i)
    {
        v->Add(Vector3(p[i].x, p[i].y, 0.0f));
        u->Add(t[i]);
        c->Add(colour);
    }
    return true;
}

void PexaSprite::FillGeometry_Impl(PexaList<Vector3>* verts, PexaList<Vector2>* uvs, PexaList<Color32>* cols)
{
    managed::NullCheck(verts);
    Ref<Texture> tex = get_mainTexture();
    if (PexaSpriteFillLive(tex.Get()))
    {
        if (!cachedSprite)
            cachedSprite = PexaSpriteFillLive(atlasValue.Get()) ? atlasValue->GetSprite(spriteNameValue.Get()) : nullptr;
        if (!cachedSprite)
            return;
        const PexaAtlasSprite& s = *cachedSprite;
        const int32_t tw = tex->get_width(), th = tex->get_height();
        outerUV = PexaGeom::PixelsToUv(Rect(static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(s.width),
                                            static_cast<float>(s.height)),
                                       tw, th);
        innerUV = PexaGeom::PixelsToUv(Rect(static_cast<float>(s.x + s.borderLeft), static_cast<float>(s.y + s.borderTop),
                                            static_cast<float>(s.width - s.borderLeft - s.borderRight),
                                            static_cast<float>(s.height - s.borderTop - s.borderBottom)),
                                       tw, th);
    }
    switch (kindValue)
    {
    case PexaSpriteKind::Plain:
        FillPlain(verts, uvs, cols);
        break;
    case PexaSpriteKind::NineSlice:
        FillNineSlice(verts, uvs, cols);
        break;
    case PexaSpriteKind::Tiled:
        FillTiled(verts, uvs, cols);
        break;
    case PexaSpriteKind::Filled:
        FillPartly(verts, uvs, cols);
        break;
    case PexaSpriteKind::PerEdge:
        FillPerEdge(verts, uvs, cols);
        break;
    }
}

void PexaSprite::FillPlain(PexaList<Vector3>* v, PexaList<Vector2>* u, PexaList<Color32>* c)
{
    const Vector4 e = get_drawBox();
    const Vector4 t = get_uvExtents();
    AddQuad(v, u, c, e.x, e.z, e.y, e.w, t.x, t.z, t.y, t.w, DrawColor());
}

void PexaSprite::SliceStops(float (&x)[4], float (&y)[4], float (&u)[4], float (&v)[4])
{
    const Vector4 e = get_drawBox();
    const Vector4 b = get_borderInsets() * AtlasPixelSize();
    const Rect o = outerUV, i = innerUV;
    x[0] = e.x;
    x[3] = e.z;
    if (!get_mirroredX())
    {
        x[1] = x[0] + b.x;
        x[2] = x[3] - b.z;
        u[0] = o.get_xMin(), u[1] = i.get_xMin(), u[2] = i.get_xMax(), u[3] = o.get_xMax();
    }
    else
    {
        x[1] = x[0] + b.z;
        x[2] = x[3] - b.x;
        u[0] = o.get_xMax(), u[1] = i.get_xMax(), u[2] = i.get_xMin(), u[3] = o.get_xMin();
    }
    y[0] = e.y;
    y[3] = e.w;
    if (!get_mirroredY())
    {
        y[1] = y[0] + b.y;
        y[2] = y[3] - b.w;
        v[0] = o.get_yMin(), v[1] = i.get_yMin(), v[2] = i.get_yMax(), v[3] = o.get_yMax();
    }
    else
    {
        y[1] = y[0] + b.w;
        y[2] = y[3] - b.y;
        v[0] = o.get_yMax(), v[1] = i.get_yMax(), v[2] = i.get_yMin(), v[3] = o.get_yMin();
    }
}

void PexaSprite::FillNineSlice(PexaList<Vector3>* v, PexaList<Vector2>* u, PexaList<Color32>* c)
{
    if (!cachedSprite || !cachedSprite->get_hasBorder())
    {
        FillPlain(v, u, c);
        return;
    }
    float xs[4], ys[4], us[4], vs[4];
    SliceStops(xs, ys, us, vs);
    const Color32 colour = DrawColor();
    for (int32_t x = 0; x < 3; ++x)
        for (int32_t y = 0; y < 3; ++y)
        {
            if (x == 1 && y == 1 && centerType == PexaEdgeFill::Hidden)
                continue;
            AddQuad(v, u, c, xs[x], xs[x + 1], ys[y], ys[y + 1], us[x], us[x + 1], vs[y], vs[y + 1], colour);
        }
}

// A tile size of zero, below zero or NaN would never advance the loops: nothing is drawn then.
bool PexaSprite::TileSize(float& tw, float& th)
{
    Ref<Texture> tex = get_mainTexture();
    if (!PexaSpriteFillLive(tex.Get()))
        return false;
    const float pixel = AtlasPixelSize();
    tw = innerUV.width * static_cast<float>(tex->get_width()) * pixel;
    th = innerUV.height * static_cast<float>(tex->get_height()) * pixel;
    return true;
}

void PexaSprite::FillTiled(PexaList<Vector3>* v, PexaList<Vector2>* u, PexaList<Color32>* c)
{
    float tw = 0.0f, th = 0.0f;
    if (!TileSize(tw, th) || !(tw > 0.0f) || !(th > 0.0f))
        return;
    const Vector4 e = get_drawBox();
    // An empty box adds no quad per row, so the quad cap would never end the rows.
    if (!(e.z > e.x) || !(e.w > e.y))
        return;
    const Rect in = innerUV;
    const float ua = get_mirroredX() ? in.get_xMax() : in.get_xMin(), ub = get_mirroredX() ? in.get_xMin() : in.get_xMax();
    const float va = get_mirroredY() ? in.get_yMax() : in.get_yMin(), vb = get_mirroredY() ? in.get_yMin() : in.get_yMax();
    const Color32 colour = DrawColor();
    for (float y0 = e.y; y0 < e.w; y0 += th)
    {
        float y1 = y0 + th, vc = vb;
        if (y1 > e.w)
        {
            vc = PexaSpriteFillLerp(va, vb, (e.w - y0) / th);
            y1 = e.w;
        }
        for (float x0 = e.x; x0 < e.z; x0 += tw)
        {
            float x1 = x0 + tw, uc = ub;
            if (x1 > e.z)
            {
                uc = PexaSpriteFillLerp(ua, ub, (e.z - x0) / tw);
                x1 = e.z;
            }
            if (!AddQuad(v, u, c, x0, x1, y0, y1, ua, uc, va, vc, colour))
                return;
        }
    }
}

void PexaSprite::FillPartly(PexaList<Vector3>* v, PexaList<Vector2>* u, PexaList<Color32>* c)
{
    const float f = fillAmountValue;
    if (!(f >= 0.001f))
        return;
    const Vector4 e = get_drawBox();
    const Vector4 t = get_uvExtents();
    float x0 = e.x, y0 = e.y, x1 = e.z, y1 = e.w;
    float ua = t.x, va = t.y, ub = t.z, vb = t.w;
    if (fillShapeValue == PexaFillShape::Horizontal)
    {
        if (!invertValue)
        {
            x1 = x0 + (x1 - x0) * f;
            ub = ua + (ub - ua) * f;
        }
        else
        {
            x0 = x1 - (x1 - x0) * f;
            ua = ub - (ub - ua) * f;
        }
    }
    else if (fillShapeValue == PexaFillShape::Vertical)
    {
        if (!invertValue)
        {
            y1 = y0 + (y1 - y0) * f;
            vb = va + (vb - va) * f;
        }
        else
        {
            y0 = y1 - (y1 - y0) * f;
            va = vb - (vb - va) * f;
        }
    }
    Corners& p = *quadCorners;
    Corners& q = *quadUVs;
    const auto setCorners = [&](float ax, float ay, float bx, float by, float au, float av, float bu, float bv) {
        p[0] = Vector2(ax, ay), p[1] = Vector2(ax, by), p[2] = Vector2(bx, by), p[3] = Vector2(bx, ay);
        q[0] = Vector2(au, av), q[1] = Vector2(au, bv), q[2] = Vector2(bu, bv), q[3] = Vector2(bu, av);
    };
    setCorners(x0, y0, x1, y1, ua, va, ub, vb);
    const Color32 colour = DrawColor();
    const bool radial = fillShapeValue == PexaFillShape::QuarterCircle || fillShapeValue == PexaFillShape::HalfCircle ||
                        fillShapeValue == PexaFillShape::FullCircle;
    if (f >= 1.0f || !radial)
    {
        AddCorners(v, u, c, colour);
        return;
    }
    if (fillShapeValue == PexaFillShape::QuarterCircle)
    {
        if (CutRadially(quadCorners.Get(), quadUVs.Get(), f, invertValue, 0))
            AddCorners(v, u, c, colour);
        return;
    }
    if (fillShapeValue == PexaFillShape::HalfCircle)
    {
        for (int32_t side = 0; side < 2; ++side)
        {
            const float from = side == 0 ? 0.0f : 0.5f, to = side == 0 ? 0.5f : 1.0f;
            setCorners(PexaSpriteFillLerp(x0, x1, from), y0, PexaSpriteFillLerp(x0, x1, to), y1, PexaSpriteFillLerp(ua, ub, from),
                       va, PexaSpriteFillLerp(ua, ub, to), vb);
            const float amount = Mathf::Clamp01(f * 2.0f - static_cast<float>(invertValue ? 1 - side : side));
            if (CutRadially(quadCorners.Get(), quadUVs.Get(), amount, !invertValue, (side + 3) % 4))
                AddCorners(v, u, c, colour);
        }
        return;
    }
    for (int32_t corner = 0; corner < 4; ++corner)
    {
        const float fx0 = corner < 2 ? 0.0f : 0.5f, fx1 = corner < 2 ? 0.5f : 1.0f;
        const bool upper = corner == 1 || corner == 2;
        const float fy0 = upper ? 0.5f : 0.0f, fy1 = upper ? 1.0f : 0.5f;
        setCorners(PexaSpriteFillLerp(x0, x1, fx0), PexaSpriteFillLerp(y0, y1, fy0), PexaSpriteFillLerp(x0, x1, fx1),
                   PexaSpriteFillLerp(y0, y1, fy1), PexaSpriteFillLerp(ua, ub, fx0), PexaSpriteFillLerp(va, vb, fy0),
                   PexaSpriteFillLerp(ua, ub, fx1), PexaSpriteFillLerp(va, vb, fy1));
        const int32_t r = (corner + 2) % 4;
        const float amount = Mathf::Clamp01(f * 4.0f - static_cast<float>(invertValue ? r : 3 - r));
        if (CutRadially(quadCorners.Get(), quadUVs.Get(), amount, invertValue, r))
            AddCorners(v, u, c, colour);
    }
}

bool PexaSprite::CutRadially(Corners* corners, Corners* uvs, float amount, bool invert, int32_t corner)
{
    managed::NullCheck(corners);
    managed::NullCheck(uvs);
    if (!(amount >= 0.001f))
        return false;
    const bool inv = invert != ((corner & 1) == 1);
    if (amount > 0.999f && !inv)
        return true;
    float angle = Mathf::Clamp01(amount);
    if (inv)
        angle = 1.0f - angle;
    angle *= 1.5707964f;
    const float c = std::cos(angle), s = std::sin(angle);
    const int32_t at = ((corner % 4) + 4) % 4;
    PexaSpriteFillCutCorner(*corners, c, s, inv, at);
    PexaSpriteFillCutCorner(*uvs, c, s, inv, at);
    return true;
}

void PexaSprite::FillPerEdge(PexaList<Vector3>* v, PexaList<Vector2>* u, PexaList<Color32>* c)
{
    if (!cachedSprite || !cachedSprite->get_hasBorder())
    {
        FillPlain(v, u, c);
        return;
    }
    float tw = 0.0f, th = 0.0f;
    if (!TileSize(tw, th) || std::isnan(tw) || std::isnan(th))
        return;
    tw = std::max(tw, 1.0f);
    th = std::max(th, 1.0f);
    float xs[4], ys[4], us[4], vs[4];
    SliceStops(xs, ys, us, vs);
    const Color32 colour = DrawColor();
    // Tiles along x in one cell row, or along y in one cell column, or both for the centre.
    const auto tileX = [&](int32_t y, float y0, float y1, float v0, float v1) {
        for (float x0 = xs[1]; x0 < xs[2]; x0 += tw)
        {
            float x1 = x0 + tw, uc = us[2];
            if (x1 > xs[2])
            {
                uc = PexaSpriteFillLerp(us[1], us[2], (xs[2] - x0) / tw);
                x1 = xs[2];
            }
            if (!AddQuad(v, u, c, x0, x1, y0, y1, us[1], uc, v0, v1, colour))
                return false;
        }
        (void)y;
        return true;
    };
    for (int32_t x = 0; x < 3; ++x)
        for (int32_t y = 0; y < 3; ++y)
        {
            if (x == 1 && y == 1 && centerType == PexaEdgeFill::Hidden)
                continue;
            const bool cornerCell = x != 1 && y != 1;
            PexaEdgeFill rule = PexaEdgeFill::Stretched;
            if (!cornerCell)
            {
                if (x == 1 && y == 1)
                    rule = centerType;
                else if (x == 1)
                    rule = y == 0 ? bottomEdgeType : topEdgeType;
                else
                    rule = x == 0 ? leftEdgeType : rightEdgeType;
            }
            if (rule == PexaEdgeFill::Hidden)
                continue;
            if (rule == PexaEdgeFill::Stretched)
            {
                AddQuad(v, u, c, xs[x], xs[x + 1], ys[y], ys[y + 1], us[x], us[x + 1], vs[y], vs[y + 1], colour);
                continue;
            }
            if (x == 1 && y != 1)
            {
                if (!tileX(y, ys[y], ys[y + 1], vs[y], vs[y + 1]))
                    return;
                continue;
            }
            // A centre without width adds no quad per row, so the quad cap would never end the rows.
            if (x == 1 && !(xs[2] > xs[1]))
                continue;
            // Left or right edge, or the centre: rows along y.
            for (float y0 = ys[1]; y0 < ys[2]; y0 += th)
            {
                float y1 = y0 + th, vc = vs[2];
                if (y1 > ys[2])
                {
                    vc = PexaSpriteFillLerp(vs[1], vs[2], (ys[2] - y0) / th);
                    y1 = ys[2];
                }
                if (x != 1)
                {
                    if (!AddQuad(v, u, c, xs[x], xs[x + 1], y0, y1, us[x], us[x + 1], vs[1], vc, colour))
                        return;
                }
                else if (!tileX(y, y0, y1, vs[1], vc))
                {
                    return;
                }
            }
        }
}
