#include "Toolkits/UI/PexaTooltip.h"

#include <algorithm>
#include <cmath>

#include "Platform/Managed/Arithmetic.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Screen.h"
#include "Toolkits/UI/PexaClock.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/UILabel.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaTooltip, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaTooltip") {}

namespace
{
bool TooltipLive(Object* o)
{
    return Object::op_Implicit(o);
}

// The nearest whole number, halves to even.
float TooltipNearest(float v)
{
    return Mathf::Round(v);
}

float TooltipLerp(float a, float b, float t)
{
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
} // namespace

void PexaTooltip::Ctor()
{
    fadeSpeed = 10.0f;
    scaleTransition = 1;
}

void PexaTooltip::ShowText(System::String* text)
{
    if (Ref<PexaTooltip> tip = instance; TooltipLive(tip.Get()))
        tip->SetText(text);
}

bool PexaTooltip::get_isVisible()
{
    Ref<PexaTooltip> tip = instance;
    return TooltipLive(tip.Get()) && tip->target == 1.0f;
}

void PexaTooltip::Awake()
{
    instance = this;
}

void PexaTooltip::OnDestroy()
{
    if (instance.Get() == this)
        instance = nullptr;
}

void PexaTooltip::Start()
{
    cachedTransform = get_transform();
    widgets = GetComponentsInChildren<PexaWidget>(true);
    anchorPos = cachedTransform->get_localPosition();
    if (!TooltipLive(viewCamera.Get()))
        viewCamera = PexaTools::CameraSeeingLayer(get_gameObject()->get_layer());
    SetAlpha(0.0f);
}

void PexaTooltip::SetText_Impl(System::String* text)
{
    Ref<PexaTooltip> keep(this);
    Ref<UILabel> label = textLabel;
    if (!TooltipLive(label.Get()) || System::String::IsNullOrEmpty(text))
    {
        target = 0.0f;
        return;
    }
    target = 1.0f;
    label->set_text(text);
    anchorPos = Input::get_mousePosition();
    FitBackground();
    if (Ref<Camera> eye = viewCamera; TooltipLive(eye.Get()))
        PlaceThroughCamera(eye.Get());
    else
        PlaceOnScreen();
}

void PexaTooltip::FitBackground()
{
    Ref<PexaSprite> frame = background;
    if (!TooltipLive(frame.Get()) || frame->get_anchored())
        return;
    Ref<UILabel> label = textLabel;
    Ref<Transform> labelTransform = label->get_transform();
    const Vector3 o = labelTransform->get_localPosition();
    const Vector3 s = labelTransform->get_localScale();
    const Vector2 e = label->get_TextExtent();
    size = Vector3(e.x * s.x, e.y * s.y, 0.0f);
    const PexaWidget::Vector4 b = frame->get_borderInsets();  // left, bottom, right, top
    size.x += b.x + b.z + (o.x - b.x) * 2.0f;
    size.y += b.y + b.w + (-o.y - b.y) * 2.0f;
    frame->set_width(managed::ConvToInt32(TooltipNearest(size.x)));
    frame->set_height(managed::ConvToInt32(TooltipNearest(size.y)));
}

void PexaTooltip::PlaceOnScreen()
{
    const float w = static_cast<float>(Screen::get_width()), h = static_cast<float>(Screen::get_height());
    if (anchorPos.x + size.x > w)
        anchorPos.x = w - size.x;
    if (anchorPos.y - size.y < 0.0f)
        anchorPos.y = size.y;
    anchorPos.x -= w * 0.5f;
    anchorPos.y -= h * 0.5f;
}

void PexaTooltip::PlaceThroughCamera(Camera* eye)
{
    const float w = static_cast<float>(Screen::get_width()), h = static_cast<float>(Screen::get_height());
    if (w <= 0.0f || h <= 0.0f)
        return;
    anchorPos.x = std::clamp(anchorPos.x / w, 0.0f, 1.0f);
    anchorPos.y = std::clamp(anchorPos.y / h, 0.0f, 1.0f);
    Ref<Transform> self = cachedTransform != nullptr ? cachedTransform : get_transform();
    Ref<Transform> parent = self->get_parent();
    const float parentScale = TooltipLive(parent.Get()) ? parent->get_lossyScale().y : 1.0f;
    const float activeSize = eye->get_orthographicSize() / parentScale;
    const float ratio = (h * 0.5f) / activeSize;
    // A camera or parent of no size leaves no room to keep: the pointer's place as it is.
    if (std::isfinite(ratio))
    {
        anchorPos.x = std::min(anchorPos.x, 1.0f - ratio * size.x / w);
        anchorPos.y = std::max(anchorPos.y, ratio * size.y / h);
    }
    self->set_position(eye->ViewportToWorldPoint(anchorPos));
    Vector3 local = self->get_localPosition();
    local.x = TooltipNearest(local.x);
    local.y = TooltipNearest(local.y);
    anchorPos = local;
    self->set_localPosition(local);
}

void PexaTooltip::Update()
{
    if (shown == target)
        return;
    Ref<PexaTooltip> keep(this);
    shown = TooltipLerp(shown, target, PexaClock::get_deltaTime() * fadeSpeed);
    if (std::fabs(shown - target) < 0.001f)
        shown = target;
    SetAlpha(shown * shown);
    if (scaleTransition == 0)
        return;
    Ref<Transform> self = cachedTransform != nullptr ? cachedTransform : get_transform();
    const Vector3 offset(size.x * 0.25f, -size.y * 0.25f, size.z * 0.25f);
    self->set_localScale(Vector3(1.0f, 1.0f, 1.0f) * (1.5f - shown * 0.5f));
    const Vector3 from = anchorPos - offset;
    self->set_localPosition(Vector3(TooltipLerp(from.x, anchorPos.x, shown), TooltipLerp(from.y, anchorPos.y, shown),
                                    TooltipLerp(from.z, anchorPos.z, shown)));
}

void PexaTooltip::SetAlpha_Impl(float alpha)
{
    Ref<managed::Array<PexaWidget>> list = widgets;
    if (list == nullptr)
        return;
    for (int32_t i = 0; i < list->get_Length(); ++i)
    {
        Ref<PexaWidget> w = (*list)[i];
        if (!TooltipLive(w.Get()))
            continue;
        PexaWidget::Color c = w->get_color();
        c.a = alpha;
        w->set_color(c);
    }
}
