#include "ScriptAPI/UI/UiImage.h"

#include <algorithm>
#include <cmath>

#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Sprites/DataUtility.h"
#include "ScriptAPI/UI/UiComponentAttributes.h"
#include "ScriptAPI/UI/UiLayoutInterfaces.h"

namespace OrvelEngine::UI
{
namespace
{
inline constexpr char kFormerSpriteName[] = "m_Frame";
constexpr float kDefaultPixelsPerUnit = 100.0f;
} // namespace

ORVEL_DEFINE_ENUM(UiImageKind, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiImageKind");
ORVEL_DEFINE_ENUM(UiFillShape, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiFillShape");

ORVEL_DEFINE_CLASS(UiImage, UiMaskableGraphic, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiImage")
{
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kImageMenu>);
    c.Implements(IUiRaycastFilter::Class());
    c.Implements(IUiLayoutElement::Class());
}

void UiImage::OrvelFormerSpriteName(System::Object* attribute)
{
    uiattributes::FormerName<kFormerSpriteName>(attribute);
}

void UiImage::Ctor()
{
    kind = UiImageKind::Simple;
    drawCentre = true;
    fillShape = UiFillShape::RadialFull;
    fillFraction = 1.0f;
    clockwise = true;
    hitAlphaThreshold = 1.0f;
    UiMaskableGraphic::Ctor();
}

UiImage::Corners* UiImage::Scratch(managed::Ref<Corners>& slot)
{
    if (slot == nullptr)
        slot = Corners::New(4);
    return slot.Get();
}

void UiImage::set_Sprite(Sprite* value)
{
    if (OrvelEngine::Object::op_Equality(sprite.Get(), value) && (sprite == nullptr) == (value == nullptr))
        return;
    sprite = value;
    MarkAllDirty();
}

managed::Ref<Sprite> UiImage::get_DisplayedSprite()
{
    if (OrvelEngine::Object::op_Implicit(spriteOverride.Get()))
        return spriteOverride;
    return sprite;
}

void UiImage::set_DisplayedSprite(Sprite* value)
{
    if (OrvelEngine::Object::op_Equality(spriteOverride.Get(), value) &&
        (spriteOverride == nullptr) == (value == nullptr))
        return;
    spriteOverride = value;
    MarkAllDirty();
}

void UiImage::set_Kind(UiImageKind value)
{
    if (kind == value)
        return;
    kind = value;
    MarkVerticesDirty();
}

void UiImage::set_KeepAspect(bool value)
{
    if (keepAspect == value)
        return;
    keepAspect = value;
    MarkVerticesDirty();
}

void UiImage::set_DrawCentre(bool value)
{
    if (drawCentre == value)
        return;
    drawCentre = value;
    MarkVerticesDirty();
}

void UiImage::set_FillShape(UiFillShape value)
{
    if (fillShape == value)
        return;
    fillShape = value;
    MarkVerticesDirty();
    fillStart = 0;
}

void UiImage::set_FillFraction(float value)
{
    value = std::clamp(value, 0.0f, 1.0f);
    if (fillFraction == value)
        return;
    fillFraction = value;
    MarkVerticesDirty();
}

void UiImage::set_Clockwise(bool value)
{
    if (clockwise == value)
        return;
    clockwise = value;
    MarkVerticesDirty();
}

void UiImage::set_FillStart(int32_t value)
{
    if (fillStart == value)
        return;
    fillStart = value;
    MarkVerticesDirty();
}

bool UiImage::get_HasBorder()
{
    managed::Ref<Sprite> shown = get_DisplayedSprite();
    if (!OrvelEngine::Object::op_Implicit(shown.Get()))
        return false;
    return shown->get_border().get_sqrMagnitude() > 0.0f;
}

float UiImage::get_SpritePixelRatio()
{
    float spritePixelsPerUnit = kDefaultPixelsPerUnit;
    if (OrvelEngine::Object::op_Implicit(sprite.Get()))
        spritePixelsPerUnit = sprite->get_pixelsPerUnit();
    float referencePixelsPerUnit = kDefaultPixelsPerUnit;
    managed::Ref<Canvas> canvas = get_Canvas();
    if (OrvelEngine::Object::op_Implicit(canvas.Get()))
        referencePixelsPerUnit = canvas->get_referencePixelsPerUnit();
    return spritePixelsPerUnit / referencePixelsPerUnit;
}

float UiImage::GeometryPixelRatio()
{
    const float ratio = get_SpritePixelRatio();
    return std::isfinite(ratio) && ratio > 0.0f ? ratio : 1.0f;
}

void UiImage::OnBeforeSerialize() {}

void UiImage::OnAfterDeserialize()
{
    if (fillStart < 0)
        fillStart = 0;
    else if ((fillShape == UiFillShape::Horizontal || fillShape == UiFillShape::Vertical) && fillStart > 1)
        fillStart = 0;
    else if (fillStart > 3)
        fillStart = 0;
    fillFraction = std::clamp(fillFraction, 0.0f, 1.0f);
}

void UiImage::Awake_Impl()
{
    // The stored fill values are read before the first wake: repair them here, once per load.
    OnAfterDeserialize();
    UiMaskableGraphic::Awake_Impl();
}

managed::Ref<Texture> UiImage::get_MainTexture_Impl()
{
    managed::Ref<Sprite> shown = get_DisplayedSprite();
    if (!OrvelEngine::Object::op_Implicit(shown.Get()))
        return whiteTexture;
    return shown->get_texture();
}

void UiImage::FillVertices_Impl(UiVertexList* vertices)
{
    managed::Ref<Sprite> shown = get_DisplayedSprite();
    if (!OrvelEngine::Object::op_Implicit(shown.Get()))
    {
        UiMaskableGraphic::FillVertices_Impl(vertices);
        return;
    }
    switch (kind)
    {
    case UiImageKind::Simple: BuildSimple(vertices, keepAspect); break;
    case UiImageKind::Sliced: BuildSliced(vertices); break;
    case UiImageKind::Tiled: BuildTiled(vertices); break;
    case UiImageKind::Filled: BuildFilled(vertices, keepAspect); break;
    }
}

Vector4 UiImage::DrawingBounds(bool keep)
{
    managed::Ref<Sprite> shown = get_DisplayedSprite();
    const bool hasSprite = OrvelEngine::Object::op_Implicit(shown.Get());
    const Vector4 padding = hasSprite ? Sprites::DataUtility::GetPadding(shown.Get()) : Vector4(0, 0, 0, 0);
    Vector2 size(0.0f, 0.0f);
    if (hasSprite)
    {
        const Rect spriteRect = shown->get_rect();
        size = Vector2(spriteRect.width, spriteRect.height);
    }
    Rect r = PixelSnappedRect();
    const int32_t w = Mathf::RoundToInt(size.x);
    const int32_t h = Mathf::RoundToInt(size.y);
    // A sprite of no pixels has no margins to keep (the insets would divide by zero).
    const Vector4 a = (w > 0 && h > 0) ? Vector4(padding.x / float(w), padding.y / float(h), (float(w) - padding.z) / float(w),
                                                 (float(h) - padding.w) / float(h))
                                       : Vector4(0.0f, 0.0f, 1.0f, 1.0f);
    if (keep && size.x * size.x + size.y * size.y > 0.0f && size.y != 0.0f && r.height != 0.0f)
    {
        const float spriteRatio = size.x / size.y;
        const float rectRatio = r.width / r.height;
        managed::Ref<RectTransform> rect = get_RectTransform();
        const Vector2 pivot = rect->get_pivot();
        if (spriteRatio > rectRatio)
        {
            const float oldHeight = r.height;
            r.height = r.width * (1.0f / spriteRatio);
            r.y += (oldHeight - r.height) * pivot.y;
        }
        else
        {
            const float oldWidth = r.width;
            r.width = r.height * spriteRatio;
            r.x += (oldWidth - r.width) * pivot.x;
        }
    }
    return Vector4(r.x + r.width * a.x, r.y + r.height * a.y, r.x + r.width * a.z, r.y + r.height * a.w);
}

void UiImage::BuildSimple(UiVertexList* vertices, bool keep)
{
    const Vector4 v = DrawingBounds(keep);
    managed::Ref<Sprite> shown = get_DisplayedSprite();
    const Vector4 uv = OrvelEngine::Object::op_Implicit(shown.Get()) ? Sprites::DataUtility::GetOuterUV(shown.Get())
                                                                     : Vector4(0, 0, 0, 0);
    AppendQuad(vertices, TemplateVertex(), Vector2(v.x, v.y), Vector2(v.z, v.w), Vector2(uv.x, uv.y), Vector2(uv.z, uv.w));
}

void UiImage::AppendQuad(UiVertexList* vertices, UIVertex vertex, Vector2 posMin, Vector2 posMax, Vector2 uvMin,
                         Vector2 uvMax)
{
    const float corners[4][4] = {{posMin.x, posMin.y, uvMin.x, uvMin.y},
                                 {posMin.x, posMax.y, uvMin.x, uvMax.y},
                                 {posMax.x, posMax.y, uvMax.x, uvMax.y},
                                 {posMax.x, posMin.y, uvMax.x, uvMin.y}};
    for (const auto& corner : corners)
    {
        vertex.position = Vector3(corner[0], corner[1], 0.0f);
        vertex.uv0 = Vector2(corner[2], corner[3]);
        vertices->Add(vertex);
    }
}

Vector4 UiImage::FitBorders(Vector4 border, Rect rect)
{
    const float sizes[2] = {rect.width, rect.height};
    float* pairs[2][2] = {{&border.x, &border.z}, {&border.y, &border.w}};
    for (int axis = 0; axis < 2; ++axis)
    {
        const float sum = *pairs[axis][0] + *pairs[axis][1];
        if (sum != 0.0f && sizes[axis] < sum)
        {
            const float scale = sizes[axis] / sum;
            *pairs[axis][0] *= scale;
            *pairs[axis][1] *= scale;
        }
    }
    return border;
}

void UiImage::BuildSliced(UiVertexList* vertices)
{
    if (!get_HasBorder())
    {
        BuildSimple(vertices, false);
        return;
    }
    managed::Ref<Sprite> shown = get_DisplayedSprite();
    const Vector4 outer = Sprites::DataUtility::GetOuterUV(shown.Get());
    const Vector4 inner = Sprites::DataUtility::GetInnerUV(shown.Get());
    const Vector4 padding = Sprites::DataUtility::GetPadding(shown.Get());
    const Vector4 border = shown->get_border();
    const Rect r = PixelSnappedRect();
    const float ratio = GeometryPixelRatio();
    const Vector4 b = FitBorders(border / ratio, r);
    const Vector4 p = padding / ratio;
    Corners& edges = *Scratch(sliceEdges);
    Corners& uvs = *Scratch(sliceUvs);
    edges[0] = Vector2(p.x, p.y);
    edges[3] = Vector2(r.width - p.z, r.height - p.w);
    edges[1] = Vector2(b.x, b.y);
    edges[2] = Vector2(r.width - b.z, r.height - b.w);
    for (int32_t i = 0; i < 4; ++i)
        edges[i] = Vector2(edges[i].x + r.x, edges[i].y + r.y);
    uvs[0] = Vector2(outer.x, outer.y);
    uvs[1] = Vector2(inner.x, inner.y);
    uvs[2] = Vector2(inner.z, inner.w);
    uvs[3] = Vector2(outer.z, outer.w);
    const UIVertex vertex = TemplateVertex();
    for (int32_t x = 0; x < 3; ++x)
        for (int32_t y = 0; y < 3; ++y)
        {
            if (!drawCentre && x == 1 && y == 1)
                continue;
            AppendQuad(vertices, vertex, Vector2(edges[x].x, edges[y].y), Vector2(edges[x + 1].x, edges[y + 1].y),
                       Vector2(uvs[x].x, uvs[y].y), Vector2(uvs[x + 1].x, uvs[y + 1].y));
        }
}
} // namespace OrvelEngine::UI
