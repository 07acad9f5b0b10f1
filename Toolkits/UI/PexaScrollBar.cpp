#include "Toolkits/UI/PexaScrollBar.h"

#include <algorithm>
#include <cmath>

#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Physics/Collider.h"
#include "Toolkits/UI/PexaTools.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaScrollBar, PexaSlider, "Assembly-CSharp.dll", "", "PexaScrollBar") {}

namespace
{
bool PexaScrollBarLive(Object* object)
{
    return Object::op_Implicit(object);
}

// Half the handle's length as a fraction of the track.
float PexaScrollBarHalfHandle(float handleSize)
{
    return std::clamp(handleSize, 0.0f, 1.0f) * 0.5f;
}
} // namespace

void PexaScrollBar::Ctor()
{
    handleSize = 1.0f;
    legacyBarDirection = PexaLegacyDirection::Migrated;
    PexaSlider::Ctor();
}

void PexaScrollBar::MigrateLegacy_Impl()
{
    if (legacyBarDirection == PexaLegacyDirection::Migrated)
        return;
    rawValue = legacyScroll;
    // Older vertical bars counted from the top.
    if (legacyBarDirection == PexaLegacyDirection::Horizontal)
        fillDirection = legacyInverted ? PexaFillDirection::FromRight : PexaFillDirection::FromLeft;
    else
        fillDirection = legacyInverted ? PexaFillDirection::FromBottom : PexaFillDirection::FromTop;
    legacyBarDirection = PexaLegacyDirection::Migrated;
}

void PexaScrollBar::AfterStart_Impl()
{
    PexaSlider::AfterStart_Impl();
    Ref<PexaWidget> handle = fillWidget;
    if (!PexaScrollBarLive(handle.Get()))
        return;
    Ref<Collider> collider = handle->GetComponent<Collider>();
    Ref<GameObject> handleObject = handle->get_gameObject();
    Ref<GameObject> own = get_gameObject();
    if (!PexaScrollBarLive(collider.Get()) || Object::op_Equality(handleObject.Get(), own.Get()))
        return;
    ListenOnKnob(handleObject.Get());
    handle->fitCollider = true;
}

void PexaScrollBar::set_handleSize(float value)
{
    if (std::isnan(value))
        return;
    const float v = std::clamp(value, 0.0f, 1.0f);
    if (v == handleSize)
        return;
    handleSize = v;
    dirty = true;
    if (!PexaTools::GetActive(this))
        return;
    Ref<PexaScrollBar> keep(this);
    if (onChange)
        ReportChange();
    Refresh();
}

void PexaScrollBar::Refresh_Impl()
{
    Ref<PexaWidget> handle = fillWidget;
    if (!PexaScrollBarLive(handle.Get()))
    {
        PexaSlider::Refresh_Impl();
        return;
    }
    dirty = false;
    const float h = PexaScrollBarHalfHandle(handleSize);
    const float c = Mathf::Lerp(h, 1.0f - h, get_value());
    const float a = c - h;
    const float b = c + h;
    const bool reversed = get_fillsReversed();
    if (get_fillsHorizontally())
        handle->set_drawArea(reversed ? Vector4(1.0f - b, 0.0f, 1.0f - a, 1.0f) : Vector4(a, 0.0f, b, 1.0f));
    else
        handle->set_drawArea(reversed ? Vector4(0.0f, 1.0f - b, 1.0f, 1.0f - a) : Vector4(0.0f, a, 1.0f, b));
    if (!PexaScrollBarLive(knob.Get()))
        return;
    const Vector4 box = handle->get_drawBox();
    Transform* t = handle->get_cachedTransform();
    PlaceKnob(t->TransformPoint(Vector3(Mathf::Lerp(box.x, box.z, 0.5f), Mathf::Lerp(box.y, box.w, 0.5f), 0.0f)));
}

float PexaScrollBar::ValueAtLocalPoint_Impl(Vector2 localPoint)
{
    if (!PexaScrollBarLive(fillWidget.Get()))
        return PexaSlider::ValueAtLocalPoint_Impl(localPoint);
    const float h = PexaScrollBarHalfHandle(handleSize);
    Ref<PexaRect::Points> quad = fillWidget->get_localQuad();
    const bool horizontal = get_fillsHorizontally();
    const float start = horizontal ? (*quad)[0].x : (*quad)[0].y;
    const float end = horizontal ? (*quad)[2].x : (*quad)[1].y;
    const float point = horizontal ? localPoint.x : localPoint.y;
    const float low = Mathf::Lerp(start, end, h);
    const float high = Mathf::Lerp(start, end, 1.0f - h);
    if (high == low)
        return get_value();
    const float f = get_fillsReversed() ? (high - point) / (high - low) : (point - low) / (high - low);
    return std::isfinite(f) ? f : get_value();
}
