#include "ScriptAPI/UI/UiRawImage.h"

#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/UI/UiComponentAttributes.h"

namespace OrvelEngine::UI
{
using managed::Ref;

namespace
{
inline constexpr char kFormerTextureName[] = "m_Tex";
} // namespace

ORVEL_DEFINE_CLASS(UiRawImage, UiMaskableGraphic, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiRawImage")
{
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kRawImageMenu>);
}

void UiRawImage::OrvelFormerTextureName(System::Object* attribute)
{
    uiattributes::FormerName<kFormerTextureName>(attribute);
}

void UiRawImage::Ctor()
{
    uvWindow = Rect(0.0f, 0.0f, 1.0f, 1.0f);
    UiMaskableGraphic::Ctor();
}

void UiRawImage::set_Texture(Texture* value)
{
    if (OrvelEngine::Object::op_Equality(texture.Get(), value))
        return;
    texture = value;
    MarkVerticesDirty();
    MarkMaterialDirty();
}

void UiRawImage::set_UvWindow(Rect value)
{
    if (uvWindow.x == value.x && uvWindow.y == value.y && uvWindow.width == value.width &&
        uvWindow.height == value.height)
        return;
    uvWindow = value;
    MarkVerticesDirty();
}

Ref<Texture> UiRawImage::get_MainTexture_Impl()
{
    if (OrvelEngine::Object::op_Implicit(texture.Get()))
        return texture;
    return whiteTexture;
}

void UiRawImage::WindowTexels(Texture* shown, int32_t& width, int32_t& height)
{
    width = Mathf::RoundToInt(float(shown->get_width()) * uvWindow.width);
    height = Mathf::RoundToInt(float(shown->get_height()) * uvWindow.height);
}

void UiRawImage::ResizeToNativeSize_Impl()
{
    Ref<Texture> shown = get_MainTexture();
    if (!OrvelEngine::Object::op_Implicit(shown.Get()))
        return;
    int32_t w = 0, h = 0;
    WindowTexels(shown.Get(), w, h);
    Ref<RectTransform> rect = get_RectTransform();
    managed::NullCheck(rect.Get())->set_anchorMax(rect->get_anchorMin());
    rect->set_sizeDelta(Vector2(float(w), float(h)));
}

void UiRawImage::FillVertices_Impl(UiVertexList* vertices)
{
    Ref<Texture> shown = get_MainTexture();
    if (!OrvelEngine::Object::op_Implicit(shown.Get()))
        return;
    int32_t w = 0, h = 0;
    WindowTexels(shown.Get(), w, h);
    // The padded counts in floats: a window that saturates the count must not overflow it.
    const float paddedW = (w & 1) == 0 ? float(w) : float(w) + 1.0f;
    const float paddedH = (h & 1) == 0 ? float(h) : float(h) + 1.0f;
    Ref<RectTransform> rect = get_RectTransform();
    const Rect r = managed::NullCheck(rect.Get())->get_rect();
    const Vector2 pivot = rect->get_pivot();
    const float x0 = (0.0f - pivot.x) * r.width, y0 = (0.0f - pivot.y) * r.height;
    const float x1 = (float(w) / paddedW - pivot.x) * r.width;
    const float y1 = (float(h) / paddedH - pivot.y) * r.height;
    const float u0 = uvWindow.x, v0 = uvWindow.y, u1 = uvWindow.x + uvWindow.width, v1 = uvWindow.y + uvWindow.height;
    vertices->Clear();
    UIVertex vertex = TemplateVertex();
    const float corners[4][4] = {{x0, y0, u0, v0}, {x0, y1, u0, v1}, {x1, y1, u1, v1}, {x1, y0, u1, v0}};
    for (const auto& corner : corners)
    {
        vertex.position = Vector3(corner[0], corner[1], 0.0f);
        vertex.uv0 = Vector2(corner[2], corner[3]);
        vertices->Add(vertex);
    }
}
} // namespace OrvelEngine::UI
