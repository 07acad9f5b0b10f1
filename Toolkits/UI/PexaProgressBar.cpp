#include "Toolkits/UI/PexaProgressBar.h"

#include <algorithm>
#include <cmath>

#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/Plane.h"
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Physics/Collider.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaTools.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_ENUM(PexaFillDirection, "Assembly-CSharp.dll", "", "PexaFillDirection");
ORVEL_DEFINE_CLASS(PexaProgressBar, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaProgressBar") {}

namespace
{
bool PexaProgressBarLive(Object* object)
{
    return Object::op_Implicit(object);
}

// Sets the widget's alpha; its collider, when it has one, takes hits only while the widget can be seen.
void PexaProgressBarFadeWidget(PexaWidget* widget, float alpha)
{
    widget->set_alpha(alpha);
    Ref<Collider> collider = widget->GetComponent<Collider>();
    if (PexaProgressBarLive(collider.Get()))
        collider->set_enabled(widget->get_alpha() > 0.001f);
}

// Clears `current` when the handlers end, also when one raises.
struct PexaProgressBarCurrentScope
{
    explicit PexaProgressBarCurrentScope(PexaProgressBar* bar) { PexaProgressBar::current = bar; }
    ~PexaProgressBarCurrentScope() { PexaProgressBar::current = nullptr; }
    PexaProgressBarCurrentScope(const PexaProgressBarCurrentScope&) = delete;
    PexaProgressBarCurrentScope& operator=(const PexaProgressBarCurrentScope&) = delete;
};
} // namespace

void PexaProgressBar::Ctor()
{
    rawValue = 1.0f;
    fillDirection = PexaFillDirection::FromLeft;
    onChange = managed::New<EventDelegate::List>();
}

Transform* PexaProgressBar::OwnTransform()
{
    if (!PexaProgressBarLive(cachedTransform.Get()))
        cachedTransform = get_transform();
    return cachedTransform.Get();
}

void PexaProgressBar::ReportChange()
{
    Ref<PexaProgressBar> keep(this);
    Ref<EventDelegate::List> handlers = onChange;
    PexaProgressBarCurrentScope scope(this);
    EventDelegate::Execute(handlers.Get());
}

// ---- Value ----

float PexaProgressBar::get_value()
{
    if (stepCount > 1)
    {
        const float steps = static_cast<float>(stepCount - 1);
        return Mathf::Round(rawValue * steps) / steps;
    }
    return rawValue;
}

void PexaProgressBar::set_value(float value)
{
    // A value that is not a number would stay stored and poison every later step.
    if (std::isnan(value))
        return;
    const float v = std::clamp(value, 0.0f, 1.0f);
    if (v == rawValue)
        return;
    const float before = get_value();
    rawValue = v;
    if (std::fabs(before - get_value()) <= 0.001f)
        return;
    Ref<PexaProgressBar> keep(this);
    Refresh();
    if (PexaTools::GetActive(this) && EventDelegate::IsValid(onChange.Get()))
        ReportChange();
}

void PexaProgressBar::set_fillDirection(PexaFillDirection value)
{
    if (fillDirection == value)
        return;
    fillDirection = value;
    Refresh();
}

void PexaProgressBar::set_fillWidget(PexaWidget* value)
{
    if (Object::op_Equality(fillWidget.Get(), value))
        return;
    fillWidget = value;
    dirty = true;
}

void PexaProgressBar::set_backWidget(PexaWidget* value)
{
    if (Object::op_Equality(backWidget.Get(), value))
        return;
    backWidget = value;
    dirty = true;
}

float PexaProgressBar::get_alpha()
{
    if (PexaProgressBarLive(fillWidget.Get()))
        return fillWidget->get_alpha();
    if (PexaProgressBarLive(backWidget.Get()))
        return backWidget->get_alpha();
    return 1.0f;
}

void PexaProgressBar::set_alpha(float value)
{
    Ref<PexaWidget> fill = fillWidget;
    Ref<PexaWidget> back = backWidget;
    if (PexaProgressBarLive(fill.Get()))
        PexaProgressBarFadeWidget(fill.Get(), value);
    if (PexaProgressBarLive(back.Get()))
        PexaProgressBarFadeWidget(back.Get(), value);
    if (PexaProgressBarLive(knob.Get()))
    {
        Ref<PexaWidget> knobWidget = knob->GetComponent<PexaWidget>();
        if (PexaProgressBarLive(knobWidget.Get()))
            PexaProgressBarFadeWidget(knobWidget.Get(), value);
    }
}

// ---- Drawing the value ----

void PexaProgressBar::MigrateLegacy_Impl() {}

void PexaProgressBar::AfterStart_Impl() {}

void PexaProgressBar::Refresh_Impl()
{
    dirty = false;
    const float v = get_value();
    Ref<PexaWidget> fill = fillWidget;
    if (PexaProgressBarLive(fill.Get()))
    {
        PexaSprite* sprite = managed::As<PexaSprite>(fill.Get());
        if (sprite != nullptr && sprite->get_kind() == PexaSpriteKind::Filled)
        {
            sprite->set_fillShape(get_fillsHorizontally() ? PexaFillShape::Horizontal : PexaFillShape::Vertical);
            sprite->set_invert(get_fillsReversed());
            sprite->set_fillAmount(v);
        }
        else
        {
            switch (fillDirection)
            {
            case PexaFillDirection::FromRight: fill->set_drawArea(Vector4(1.0f - v, 0.0f, 1.0f, 1.0f)); break;
            case PexaFillDirection::FromBottom: fill->set_drawArea(Vector4(0.0f, 0.0f, 1.0f, v)); break;
            case PexaFillDirection::FromTop: fill->set_drawArea(Vector4(0.0f, 1.0f - v, 1.0f, 1.0f)); break;
            default: fill->set_drawArea(Vector4(0.0f, 0.0f, v, 1.0f)); break;
            }
        }
    }
    Ref<PexaWidget> track = PexaProgressBarLive(fill.Get()) ? fill : backWidget;
    if (!PexaProgressBarLive(knob.Get()) || !PexaProgressBarLive(track.Get()))
        return;
    // The widget's corners inside its border, in world space.
    Ref<PexaRect::Points> quad = track->get_localQuad();
    Vector3 c[4] = {(*quad)[0], (*quad)[1], (*quad)[2], (*quad)[3]};
    const Vector4 border = track->get_borderInsets();
    c[0].x += border.x;
    c[1].x += border.x;
    c[2].x -= border.z;
    c[3].x -= border.z;
    c[0].y += border.y;
    c[3].y += border.y;
    c[1].y -= border.w;
    c[2].y -= border.w;
    Transform* t = track->get_cachedTransform();
    for (Vector3& corner : c)
        corner = t->TransformPoint(corner);
    const bool horizontal = get_fillsHorizontally();
    const Vector3 a = horizontal ? Vector3::Lerp(c[0], c[1], 0.5f) : Vector3::Lerp(c[0], c[3], 0.5f);
    const Vector3 b = horizontal ? Vector3::Lerp(c[2], c[3], 0.5f) : Vector3::Lerp(c[1], c[2], 0.5f);
    PlaceKnob(Vector3::Lerp(a, b, get_fillsReversed() ? 1.0f - v : v));
}

void PexaProgressBar::PlaceKnob(Vector3 worldPoint)
{
    Ref<Transform> k = knob;
    if (!PexaProgressBarLive(k.Get()))
        return;
    Ref<Transform> parent = k->get_parent();
    if (PexaProgressBarLive(parent.Get()))
    {
        Vector3 q = parent->InverseTransformPoint(worldPoint);
        q = Vector3(Mathf::Round(q.x), Mathf::Round(q.y), 0.0f);
        if (Vector3::Distance(k->get_localPosition(), q) > 0.001f)
            k->set_localPosition(q);
    }
    else if (Vector3::Distance(k->get_position(), worldPoint) > 0.00001f)
    {
        k->set_position(worldPoint);
    }
}

// ---- Points to values ----

float PexaProgressBar::ValueAtScreenPoint(Vector2 screenPoint)
{
    Transform* t = OwnTransform();
    const Plane plane(t->get_rotation() * Vector3(0.0f, 0.0f, -1.0f), t->get_position());
    if (!PexaProgressBarLive(pickCamera.Get()))
    {
        Ref<GameObject> go = get_gameObject();
        pickCamera = PexaTools::CameraSeeingLayer(go->get_layer());
    }
    // No camera sees the bar: there is no point on it.
    if (!PexaProgressBarLive(pickCamera.Get()))
        return get_value();
    const Ray ray = pickCamera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    float distance = 0.0f;
    if (!plane.Raycast(ray, distance))
        return get_value();
    const Vector3 local = t->InverseTransformPoint(ray.GetPoint(distance));
    return ValueAtLocalPoint(Vector2(local.x, local.y));
}

float PexaProgressBar::ValueAtLocalPoint_Impl(Vector2 localPoint)
{
    if (!PexaProgressBarLive(fillWidget.Get()))
        return get_value();
    Ref<PexaRect::Points> quad = fillWidget->get_localQuad();
    const Vector3 c0 = (*quad)[0];
    const Vector3 c2 = (*quad)[2];
    const float f = get_fillsHorizontally() ? (localPoint.x - c0.x) / (c2.x - c0.x) : (localPoint.y - c0.y) / (c2.y - c0.y);
    // A fill without extent (or a point at infinity) has no value under it.
    if (!std::isfinite(f))
        return get_value();
    return get_fillsReversed() ? 1.0f - f : f;
}

// ---- Engine messages ----

void PexaProgressBar::Start()
{
    Ref<PexaProgressBar> keep(this);
    MigrateLegacy();
    if (Application::get_isPlaying())
    {
        if (!PexaProgressBarLive(fillWidget.Get()))
        {
            Ref<System::String> text = System::String::New("PexaProgressBar: no fill widget is set, the bar is disabled");
            Debug::LogWarning(text.Get(), this);
            set_enabled(false);
            return;
        }
        if (PexaProgressBarLive(backWidget.Get()))
            backWidget->fitCollider = true;
        AfterStart();
        if (onChange)
            ReportChange();
    }
    Refresh();
}

void PexaProgressBar::Update()
{
    if (dirty)
        Refresh();
}

void PexaProgressBar::OnValidate()
{
    const bool active = PexaTools::GetActive(this);
    if (active)
    {
        MigrateLegacy();
        dirty = true;
    }
    rawValue = std::isnan(rawValue) ? 0.0f : std::clamp(rawValue, 0.0f, 1.0f);
    stepCount = std::clamp(stepCount, 0, 20);
    if (active)
        Refresh();
}
