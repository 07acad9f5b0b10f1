// The image's alpha hit test, its native size and the sizes it gives the layout.
#include <cmath>

#include "Platform/Managed/Exception.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/OrvelException.h"
#include "ScriptAPI/RectTransformUtility.h"
#include "ScriptAPI/Sprites/DataUtility.h"
#include "ScriptAPI/Texture2D.h"
#include "ScriptAPI/UI/UiImage.h"

namespace OrvelEngine::UI
{
using managed::Ref;

namespace imagehit
{
constexpr char kUnreadableOpening[] = "Using the alpha hit test of an image needs its texture readable: ";
constexpr char kUnreadableClosing[] = " (the hit is taken as it stands).";

float InverseLerp(float a, float b, float x)
{
    if (a == b)
        return 0.0f;
    return Mathf::Clamp01((x - a) / (b - a));
}

float Repeat(float x, float n)
{
    return x - std::floor(x / n) * n;
}

float Component(Vector2 v, int32_t axis)
{
    return axis == 0 ? v.x : v.y;
}

void SetComponent(Vector2& v, int32_t axis, float value)
{
    (axis == 0 ? v.x : v.y) = value;
}
} // namespace imagehit

bool UiImage::AcceptsRaycastAt(Vector2 screenPoint, Camera* eventCamera)
{
    Ref<UiImage> keep(this);
    if (!(hitAlphaThreshold < 1.0f))
        return true;
    Ref<Sprite> shown = get_DisplayedSprite();
    if (!OrvelEngine::Object::op_Implicit(shown.Get()))
        return true;
    Ref<RectTransform> rect = get_RectTransform();
    Vector2 local(0.0f, 0.0f);
    RectTransformUtility::ScreenPointToLocalPoint(rect.Get(), screenPoint, eventCamera, local);
    const Rect r = PixelSnappedRect();
    const Vector2 pivot = rect->get_pivot();
    local.x += pivot.x * r.width;
    local.y += pivot.y * r.height;
    local = MapToSprite(local, r);
    const Rect tr = shown->get_textureRect();
    Ref<Texture2D> texture = shown->get_texture();
    if (!OrvelEngine::Object::op_Implicit(texture.Get()) || tr.width <= 0.0f || tr.height <= 0.0f)
        return true;
    const Vector2 normalised(local.x / tr.width, local.y / tr.height);
    const float u = Mathf::Lerp(tr.x, tr.get_xMax(), normalised.x) / float(texture->get_width());
    const float v = Mathf::Lerp(tr.y, tr.get_yMax(), normalised.y) / float(texture->get_height());
    try
    {
        return texture->GetPixelBilinear(u, v).a >= hitAlphaThreshold;
    }
    catch (const managed::ManagedException& failure)
    {
        if (managed::As<OrvelException>(failure.Object()) == nullptr)
            throw;
        Ref<System::String> message = System::String::Concat(System::String::New(imagehit::kUnreadableOpening).Get(),
                                                              failure.Object()->get_Message().Get(),
                                                              System::String::New(imagehit::kUnreadableClosing).Get());
        Debug::LogError(message.Get(), this);
        return true;
    }
}

Vector2 UiImage::MapToSprite(Vector2 local, Rect rect)
{
    // The own sprite lays the image out; with none (a displayed sprite alone), the displayed one does.
    Ref<Sprite> laid = sprite;
    if (!OrvelEngine::Object::op_Implicit(laid.Get()))
        laid = get_DisplayedSprite();
    if (!OrvelEngine::Object::op_Implicit(laid.Get()))
        return local;
    const Rect sr = laid->get_rect();
    if (kind == UiImageKind::Simple || kind == UiImageKind::Filled)
        return Vector2(local.x * sr.width / rect.width, local.y * sr.height / rect.height);
    const Vector4 border = laid->get_border();
    const Vector4 fitted = FitBorders(border / GeometryPixelRatio(), rect);
    const float fittedLow[2] = {fitted.x, fitted.y}, fittedHigh[2] = {fitted.z, fitted.w};
    const float borderLow[2] = {border.x, border.y}, borderHigh[2] = {border.z, border.w};
    const Vector2 size = rect.get_size(), spriteSize = sr.get_size();
    for (int32_t axis = 0; axis < 2; ++axis)
    {
        const float at = imagehit::Component(local, axis), extent = imagehit::Component(size, axis);
        const float spriteExtent = imagehit::Component(spriteSize, axis);
        if (at <= fittedLow[axis])
            continue;
        if (extent - at <= fittedHigh[axis])
            imagehit::SetComponent(local, axis, at - (extent - spriteExtent));
        else if (kind == UiImageKind::Sliced)
        {
            const float t = imagehit::InverseLerp(fittedLow[axis], extent - fittedHigh[axis], at);
            imagehit::SetComponent(local, axis, Mathf::Lerp(borderLow[axis], spriteExtent - borderHigh[axis], t));
        }
        else
        {
            const float tile = spriteExtent - borderLow[axis] - borderHigh[axis];
            // A sprite all border has no middle to repeat: the point stays on the low border's edge.
            const float inTile = tile > 0.0f ? imagehit::Repeat(at - fittedLow[axis], tile) : 0.0f;
            imagehit::SetComponent(local, axis, inTile + borderLow[axis]);
        }
    }
    return local;
}

void UiImage::ResizeToNativeSize_Impl()
{
    Ref<UiImage> keep(this);
    Ref<Sprite> shown = get_DisplayedSprite();
    if (!OrvelEngine::Object::op_Implicit(shown.Get()))
        return;
    const float ratio = GeometryPixelRatio();
    const Rect r = shown->get_rect();
    Ref<RectTransform> rect = get_RectTransform();
    rect->set_anchorMax(rect->get_anchorMin());
    rect->set_sizeDelta(Vector2(r.width / ratio, r.height / ratio));
    MarkAllDirty();
}

float UiImage::PreferredSize(int32_t axis)
{
    Ref<Sprite> shown = get_DisplayedSprite();
    if (!OrvelEngine::Object::op_Implicit(shown.Get()))
        return 0.0f;
    const float ratio = GeometryPixelRatio();
    if (kind == UiImageKind::Sliced || kind == UiImageKind::Tiled)
        return imagehit::Component(Sprites::DataUtility::GetMinSize(shown.Get()), axis) / ratio;
    return imagehit::Component(shown->get_rect().get_size(), axis) / ratio;
}

float UiImage::get_preferredWidth()
{
    return PreferredSize(0);
}

float UiImage::get_preferredHeight()
{
    return PreferredSize(1);
}
} // namespace OrvelEngine::UI
