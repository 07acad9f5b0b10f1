#include "Toolkits/UI/PexaSprite.h"

#include <algorithm>

#include "Platform/Managed/Arithmetic.h"
#include "ScriptAPI/Math/Mathf.h"
#include "Toolkits/UI/PexaGeom.h"
#include "Toolkits/UI/PexaPanel.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_ENUM(PexaSpriteKind, "Assembly-CSharp.dll", "", "PexaSpriteKind");
ORVEL_DEFINE_ENUM(PexaFillShape, "Assembly-CSharp.dll", "", "PexaFillShape");
ORVEL_DEFINE_ENUM(PexaMirror, "Assembly-CSharp.dll", "", "PexaMirror");
ORVEL_DEFINE_ENUM(PexaEdgeFill, "Assembly-CSharp.dll", "", "PexaEdgeFill");
ORVEL_DEFINE_CLASS(PexaSprite, PexaWidget, "Assembly-CSharp.dll", "", "PexaSprite") {}

namespace
{
bool PexaSpriteLive(Object* object)
{
    return Object::op_Implicit(object);
}

float PexaSpriteLerp(float a, float b, float t)
{
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

int32_t PexaSpriteMod(int32_t a, int32_t m)
{
    const int32_t r = a % m;
    return r < 0 ? r + m : r;
}
} // namespace

void PexaSprite::Ctor()
{
    kindValue = PexaSpriteKind::Plain;
    fillShapeValue = PexaFillShape::FullCircle;
    fillAmountValue = 1.0f;
    mirror = PexaMirror::None;
    legacyCenterFlag = true;
    centerType = PexaEdgeFill::Stretched;
    leftEdgeType = PexaEdgeFill::Stretched;
    rightEdgeType = PexaEdgeFill::Stretched;
    bottomEdgeType = PexaEdgeFill::Stretched;
    topEdgeType = PexaEdgeFill::Stretched;
    if (!quadCorners)
    {
        quadCorners = Corners::New(4);
        quadUVs = Corners::New(4);
    }
    PexaWidget::Ctor();
}

// ---- Properties ----

void PexaSprite::set_atlas(PexaAtlas* value)
{
    if (Object::op_Equality(atlasValue.Get(), value))
        return;
    Ref<PexaSprite> keep(this);
    // Out of its panel's batches, and free to join the panel again: the new atlas may draw with another material,
    // and a widget that keeps its panel would never be added back.
    DetachFromPanel();
    atlasValue = value;
    spriteResolved = false;
    cachedSprite = nullptr;
    if (System::String::IsNullOrEmpty(spriteNameValue.Get()) && PexaSpriteLive(value))
    {
        Ref<PexaAtlas::List<PexaAtlasSprite>> sprites = value->get_sprites();
        if (sprites && sprites->get_Count() > 0)
        {
            Ref<PexaAtlasSprite> first = sprites->get_Item(0);
            AssignSprite(first.Get());
        }
    }
    if (!System::String::IsNullOrEmpty(spriteNameValue.Get()))
    {
        Ref<System::String> name = spriteNameValue;
        spriteNameValue = Ref<System::String>(System::String::Empty());
        set_spriteName(name.Get());
        MarkChanged();
    }
}

void PexaSprite::set_spriteName(System::String* value)
{
    if (System::String::IsNullOrEmpty(value))
    {
        if (System::String::IsNullOrEmpty(spriteNameValue.Get()))
            return;
        spriteNameValue = Ref<System::String>(System::String::Empty());
    }
    else
    {
        if (System::String::Equals(spriteNameValue.Get(), value))
            return;
        spriteNameValue = value;
    }
    cachedSprite = nullptr;
    isChanged = true;
    spriteResolved = false;
}

void PexaSprite::set_kind(PexaSpriteKind value)
{
    if (kindValue == value)
        return;
    kindValue = value;
    MarkChanged();
}

void PexaSprite::set_fillShape(PexaFillShape value)
{
    if (fillShapeValue == value)
        return;
    fillShapeValue = value;
    isChanged = true;
}

void PexaSprite::set_fillAmount(float value)
{
    const float clamped = Mathf::Clamp01(value);  // NaN stays NaN here and draws nothing below
    if (fillAmountValue == clamped)
        return;
    fillAmountValue = clamped;
    isChanged = true;
}

void PexaSprite::set_invert(bool value)
{
    if (invertValue == value)
        return;
    invertValue = value;
    isChanged = true;
}

bool PexaSprite::get_drawCenter()
{
    return centerType != PexaEdgeFill::Hidden;
}

void PexaSprite::set_drawCenter(bool value)
{
    if (get_drawCenter() == value)
        return;
    centerType = value ? PexaEdgeFill::Stretched : PexaEdgeFill::Hidden;
    MarkChanged();
}

void PexaSprite::ResetAtlasOfRelatedSprites(PexaAtlas* atlas)
{
    Ref<managed::Array<Object>> found = Object::FindObjectsOfType(managed::TypeOfClass<PexaSprite>());
    if (!found)
        return;
    for (int32_t i = 0; i < found->get_Length(); ++i)
    {
        Ref<PexaSprite> sprite = managed::As<PexaSprite>((*found)[i]);
        if (!PexaSpriteLive(sprite.Get()) || !PexaAtlas::CheckIfRelated(sprite->atlasValue.Get(), atlas))
            continue;
        Ref<PexaAtlas> same = sprite->atlasValue;
        sprite->set_atlas(nullptr);
        sprite->set_atlas(same.Get());
    }
}

// ---- Sprite resolution ----

bool PexaSprite::get_hasSprite()
{
    return ResolveSprite() != nullptr;
}

Ref<PexaAtlasSprite> PexaSprite::ResolveSprite()
{
    if (!spriteResolved)
        cachedSprite = nullptr;
    else if (cachedSprite)
        return cachedSprite;
    if (!PexaSpriteLive(atlasValue.Get()))
        return nullptr;
    if (!System::String::IsNullOrEmpty(spriteNameValue.Get()))
    {
        Ref<PexaAtlasSprite> found = atlasValue->GetSprite(spriteNameValue.Get());
        if (!found)
            return nullptr;
        AssignSprite(found.Get());
        return found;
    }
    Ref<PexaAtlas::List<PexaAtlasSprite>> sprites = atlasValue->get_sprites();
    if (!sprites || sprites->get_Count() == 0)
        return nullptr;
    Ref<PexaAtlasSprite> first = sprites->get_Item(0);
    if (!first)
        return nullptr;
    AssignSprite(first.Get());
    spriteNameValue = first->name;
    return first;
}

void PexaSprite::AssignSprite(PexaAtlasSprite* sprite)
{
    isChanged = true;
    spriteResolved = true;
    if (sprite != nullptr)
    {
        cachedSprite = sprite;
        spriteNameValue = sprite->name;
        return;
    }
    spriteNameValue = cachedSprite ? cachedSprite->name : Ref<System::String>(System::String::Empty());
    cachedSprite = nullptr;
}

// ---- Extents and sizes ----

Ref<Material> PexaSprite::get_material_Impl()
{
    return PexaSpriteLive(atlasValue.Get()) ? atlasValue->get_atlasMaterial() : nullptr;
}

float PexaSprite::AtlasPixelSize()
{
    return PexaSpriteLive(atlasValue.Get()) ? atlasValue->get_pixelScale() : 1.0f;
}

PexaWidget::Vector4 PexaSprite::get_borderInsets_Impl()
{
    if (kindValue != PexaSpriteKind::NineSlice && kindValue != PexaSpriteKind::PerEdge)
        return PexaWidget::get_borderInsets_Impl();
    Ref<PexaAtlasSprite> s = ResolveSprite();
    if (!s)
        return Vector4(0.0f, 0.0f, 0.0f, 0.0f);
    return Vector4(static_cast<float>(s->borderLeft), static_cast<float>(s->borderBottom), static_cast<float>(s->borderRight),
                   static_cast<float>(s->borderTop));
}

int32_t PexaSprite::MinimumSize(float near, float far, int32_t padNear, int32_t padFar)
{
    int32_t w = Mathf::RoundToInt(near + far);
    if (cachedSprite)
        w = managed::ConvToInt32(static_cast<double>(w) + padNear + padFar);
    return std::max(2, w + PexaSpriteMod(w, 2));
}

int32_t PexaSprite::get_minimumWidth_Impl()
{
    if (kindValue != PexaSpriteKind::NineSlice && kindValue != PexaSpriteKind::PerEdge)
        return PexaWidget::get_minimumWidth_Impl();
    const Vector4 b = get_borderInsets() * AtlasPixelSize();
    Ref<PexaAtlasSprite> s = ResolveSprite();
    return MinimumSize(b.x, b.z, s ? s->paddingLeft : 0, s ? s->paddingRight : 0);
}

int32_t PexaSprite::get_minimumHeight_Impl()
{
    if (kindValue != PexaSpriteKind::NineSlice && kindValue != PexaSpriteKind::PerEdge)
        return PexaWidget::get_minimumHeight_Impl();
    const Vector4 b = get_borderInsets() * AtlasPixelSize();
    Ref<PexaAtlasSprite> s = ResolveSprite();
    return MinimumSize(b.y, b.w, s ? s->paddingBottom : 0, s ? s->paddingTop : 0);
}

void PexaSprite::SnapToPixels_Impl()
{
    Ref<PexaAtlasSprite> s = ResolveSprite();
    if (!s)
        return;
    PexaWidget::SnapToPixels_Impl();
    if (kindValue != PexaSpriteKind::Plain && kindValue != PexaSpriteKind::Filled)
        return;
    Ref<Texture> tex = get_mainTexture();
    if (!PexaSpriteLive(tex.Get()))
        return;
    const float pixel = AtlasPixelSize();
    const int32_t x = Mathf::RoundToInt(pixel * (static_cast<float>(s->width) + s->paddingLeft + s->paddingRight));
    const int32_t y = Mathf::RoundToInt(pixel * (static_cast<float>(s->height) + s->paddingTop + s->paddingBottom));
    SetDimensions(x + PexaSpriteMod(x, 2), y + PexaSpriteMod(y, 2));
}

PexaWidget::Vector4 PexaSprite::get_drawBox_Impl()
{
    const Vector2 p = get_pivotFraction();
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    float x0 = -p.x * w, y0 = -p.y * h, x1 = w - p.x * w, y1 = h - p.y * h;
    Ref<PexaAtlasSprite> s = spriteResolved ? cachedSprite : nullptr;
    if (s && kindValue != PexaSpriteKind::Tiled)
    {
        float pL = static_cast<float>(s->paddingLeft), pR = static_cast<float>(s->paddingRight);
        float pT = static_cast<float>(s->paddingTop), pB = static_cast<float>(s->paddingBottom);
        const int32_t u = s->paddingLeft + s->paddingRight + s->width;
        const int32_t v = s->paddingTop + s->paddingBottom + s->height;
        float sx = 1.0f, sy = 1.0f;
        if (u > 0 && v > 0 && (kindValue == PexaSpriteKind::Plain || kindValue == PexaSpriteKind::Filled))
        {
            sx = w / static_cast<float>(u);
            sy = h / static_cast<float>(v);
            pR += static_cast<float>(PexaSpriteMod(u, 2));
            pT += static_cast<float>(PexaSpriteMod(v, 2));
        }
        if (!get_mirroredX())
        {
            x0 += sx * pL;
            x1 -= sx * pR;
        }
        else
        {
            x0 += sx * pR;
            x1 -= sx * pL;
        }
        if (!get_mirroredY())
        {
            y0 += sy * pB;
            y1 -= sy * pT;
        }
        else
        {
            y0 += sy * pT;
            y1 -= sy * pB;
        }
    }
    const Vector4 b = get_borderInsets() * AtlasPixelSize();
    const float bw = b.x + b.z, bh = b.y + b.w;
    const Vector4 a = drawArea;
    return Vector4(PexaSpriteLerp(x0, x1 - bw, a.x), PexaSpriteLerp(y0, y1 - bh, a.y), PexaSpriteLerp(x0 + bw, x1, a.z),
                   PexaSpriteLerp(y0 + bh, y1, a.w));
}

PexaWidget::Vector4 PexaSprite::get_uvExtents()
{
    const Rect o = outerUV;
    switch (mirror)
    {
    case PexaMirror::MirrorX:
        return Vector4(o.get_xMax(), o.get_yMin(), o.get_xMin(), o.get_yMax());
    case PexaMirror::MirrorY:
        return Vector4(o.get_xMin(), o.get_yMax(), o.get_xMax(), o.get_yMin());
    case PexaMirror::MirrorXY:
        return Vector4(o.get_xMax(), o.get_yMax(), o.get_xMin(), o.get_yMin());
    default:
        return Vector4(o.get_xMin(), o.get_yMin(), o.get_xMax(), o.get_yMax());
    }
}

// ---- Life cycle ----

void PexaSprite::Initialise_Impl()
{
    if (!legacyCenterFlag)
    {
        legacyCenterFlag = true;
        centerType = PexaEdgeFill::Hidden;
    }
    PexaWidget::Initialise_Impl();
}

void PexaSprite::AfterAnchorUpdate_Impl()
{
    PexaWidget::AfterAnchorUpdate_Impl();
    if (isChanged || !spriteResolved)
    {
        spriteResolved = true;
        cachedSprite = nullptr;
        isChanged = true;
    }
}
