#include "Toolkits/UI/PexaSlider.h"

#include "ScriptAPI/Physics/Collider.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/UICamera.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_ENUM(PexaLegacyDirection, "Assembly-CSharp.dll", "", "PexaLegacyDirection");
ORVEL_DEFINE_CLASS(PexaSlider, PexaProgressBar, "Assembly-CSharp.dll", "", "PexaSlider") {}

namespace
{
bool PexaSliderLive(Object* object)
{
    return Object::op_Implicit(object);
}

bool PexaSliderHasCollider(Component* component)
{
    if (!PexaSliderLive(component))
        return false;
    Ref<Collider> collider = component->GetComponent<Collider>();
    return PexaSliderLive(collider.Get());
}

// Keys and controller axes move a slider through HandleKey, never through the pointer handlers.
bool PexaSliderPointerIgnored()
{
    return UICamera::inputKind == UICamera::InputKind::Controller;
}

constexpr int32_t kPexaSliderUpArrow = 273;
constexpr int32_t kPexaSliderDownArrow = 274;
constexpr int32_t kPexaSliderRightArrow = 275;
constexpr int32_t kPexaSliderLeftArrow = 276;
} // namespace

void PexaSlider::Ctor()
{
    legacyValue = 1.0f;
    legacyDirection = PexaLegacyDirection::Migrated;
    PexaProgressBar::Ctor();
}

void PexaSlider::MigrateLegacy_Impl()
{
    if (legacyDirection == PexaLegacyDirection::Migrated)
        return;
    rawValue = legacyValue;
    if (PexaSliderLive(legacyForeground.Get()))
    {
        Ref<PexaWidget> widget = legacyForeground->GetComponent<PexaWidget>();
        fillWidget = widget;
    }
    if (legacyDirection == PexaLegacyDirection::Horizontal)
        fillDirection = legacyInverted ? PexaFillDirection::FromRight : PexaFillDirection::FromLeft;
    else
        fillDirection = legacyInverted ? PexaFillDirection::FromTop : PexaFillDirection::FromBottom;
    legacyDirection = PexaLegacyDirection::Migrated;
}

void PexaSlider::AfterStart_Impl()
{
    Ref<GameObject> target = PexaSliderHasCollider(backWidget.Get()) ? backWidget->get_gameObject() : get_gameObject();
    Ref<PexaEventSink> sink = PexaEventSink::For(target.Get());
    Ref<PexaEventSink::FlagHandler> press = PexaEventSink::FlagHandler::Create<&PexaSlider::HandleBackPress>(this);
    Ref<PexaEventSink::DeltaHandler> drag = PexaEventSink::DeltaHandler::Create<&PexaSlider::HandleBackDrag>(this);
    sink->onPress = PexaEventSink::FlagHandler::Combine(sink->onPress.Get(), press.Get());
    sink->onDrag = PexaEventSink::DeltaHandler::Combine(sink->onDrag.Get(), drag.Get());
    if (!PexaSliderHasCollider(knob.Get()))
        return;
    if (PexaSliderLive(fillWidget.Get()))
    {
        Ref<Transform> fillTransform = fillWidget->get_cachedTransform();
        if (Object::op_Equality(knob.Get(), fillTransform.Get()))
            return;
    }
    Ref<GameObject> knobObject = knob->get_gameObject();
    ListenOnKnob(knobObject.Get());
}

void PexaSlider::ListenOnKnob(GameObject* go)
{
    Ref<PexaEventSink> sink = PexaEventSink::For(go);
    Ref<PexaEventSink::FlagHandler> press = PexaEventSink::FlagHandler::Create<&PexaSlider::HandleKnobPress>(this);
    Ref<PexaEventSink::DeltaHandler> drag = PexaEventSink::DeltaHandler::Create<&PexaSlider::HandleKnobDrag>(this);
    sink->onPress = PexaEventSink::FlagHandler::Combine(sink->onPress.Get(), press.Get());
    sink->onDrag = PexaEventSink::DeltaHandler::Combine(sink->onDrag.Get(), drag.Get());
}

// ---- Pointer and key handlers ----

void PexaSlider::HandleBackPress(GameObject*, bool isPressed)
{
    if (PexaSliderPointerIgnored())
        return;
    Ref<PexaSlider> keep(this);
    pickCamera = UICamera::eventCamera;
    set_value(ValueAtScreenPoint(UICamera::lastPointerPosition));
    if (!isPressed && released)
    {
        Ref<ReleaseNotify> notify = released;
        notify->Invoke();
    }
}

void PexaSlider::HandleBackDrag(GameObject*, Vector2)
{
    if (PexaSliderPointerIgnored())
        return;
    pickCamera = UICamera::eventCamera;
    set_value(ValueAtScreenPoint(UICamera::lastPointerPosition));
}

void PexaSlider::HandleKnobPress(GameObject*, bool isPressed)
{
    if (PexaSliderPointerIgnored())
        return;
    if (isPressed)
    {
        grabOffset = PexaSliderLive(fillWidget.Get()) ? get_value() - ValueAtScreenPoint(UICamera::lastPointerPosition) : 0.0f;
        return;
    }
    if (released)
    {
        Ref<ReleaseNotify> notify = released;
        notify->Invoke();
    }
}

void PexaSlider::HandleKnobDrag(GameObject*, Vector2)
{
    if (PexaSliderPointerIgnored())
        return;
    pickCamera = UICamera::eventCamera;
    set_value(grabOffset + ValueAtScreenPoint(UICamera::lastPointerPosition));
}

void PexaSlider::HandleKey(int32_t key)
{
    if (!get_enabled())
        return;
    const float step = stepCount > 1 ? 1.0f / static_cast<float>(stepCount - 1) : 0.125f;
    const bool horizontal = get_fillsHorizontally();
    const int32_t up = horizontal ? kPexaSliderRightArrow : kPexaSliderUpArrow;
    const int32_t down = horizontal ? kPexaSliderLeftArrow : kPexaSliderDownArrow;
    if (key == up)
        set_value(rawValue + step);
    else if (key == down)
        set_value(rawValue - step);
}

void PexaSlider::OnKey(int32_t key)
{
    HandleKey(key);
}
