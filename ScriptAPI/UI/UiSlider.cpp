#include "ScriptAPI/UI/UiSlider.h"

#include <cmath>

#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/RectTransformUtility.h"
#include "ScriptAPI/UI/UiAxisStep.h"
#include "ScriptAPI/UI/UiComponentAttributes.h"
#include "ScriptAPI/UI/UiControlMath.h"
#include "ScriptAPI/UI/UiEventHandlers.h"
#include "ScriptAPI/UI/UiPropertySetter.h"

namespace OrvelEngine::UI
{
using managed::Ref;

ORVEL_DEFINE_ENUM(UiSliderDirection, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiSliderDirection");

ORVEL_DEFINE_CLASS(UiSliderValueEvent, Events::EngineEvent<float>, "OrvelEngine.UI.dll", "OrvelEngine.UI",
                   "UiSliderValueEvent")
{
    c.Serializable();
}

ORVEL_DEFINE_CLASS(UiSlider, UiSelectable, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiSlider")
{
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kSliderMenu>);
    c.Attribute<RequiredComponentsAttribute>(&uiattributes::RequiresRectTransform);
    for (const managed::ClassRecord* handler :
         {IUiPotentialDragHandler::Class(), IUiDragHandler::Class(), IUiCanvasElement::Class()})
        c.Implements(handler);
}

void UiSlider::Ctor()
{
    direction = UiSliderDirection::Rightward;
    minimum = 0.0f;
    maximum = 1.0f;
    integerOnly = false;
    rawValue = 1.0f;
    valueChanged = managed::New<UiSliderValueEvent>();
    grabOffset = Vector2(0.0f, 0.0f);
    UiSelectable::Ctor();
}

int32_t UiSlider::Axis() const
{
    return direction == UiSliderDirection::Rightward || direction == UiSliderDirection::Leftward ? 0 : 1;
}

bool UiSlider::Reversed() const
{
    return direction == UiSliderDirection::Leftward || direction == UiSliderDirection::Downward;
}

float UiSlider::Minimum() const
{
    return uicontrolmath::FiniteOr(minimum, 0.0f);
}

float UiSlider::Maximum() const
{
    return uicontrolmath::FiniteOr(maximum, 1.0f);
}

float UiSlider::get_value()
{
    const float raw = uicontrolmath::FiniteOr(rawValue, Minimum());
    return integerOnly ? uicontrolmath::RoundHalfEven(raw) : raw;
}

void UiSlider::SetValue(float value, bool notify)
{
    Ref<UiSlider> keep(this);
    if (std::isnan(value))
        return;
    // Below the minimum reads as the minimum even when the limits are crossed.
    const float low = Minimum(), high = Maximum();
    float x = value < low ? low : (value > high ? high : value);
    if (integerOnly)
        x = uicontrolmath::RoundHalfEven(x);
    if (rawValue == x)
        return;
    rawValue = x;
    LayoutVisuals();
    Ref<UiSliderValueEvent> changed = valueChanged;
    if (notify && changed != nullptr)
        changed->Invoke(x);
}

float UiSlider::get_fraction()
{
    const float low = Minimum(), high = Maximum();
    if (Mathf::Approximately(low, high))
        return 0.0f;
    return uicontrolmath::Clamp01((get_value() - low) / (high - low));
}

void UiSlider::set_fraction(float value)
{
    if (std::isnan(value))
        return;
    const float t = uicontrolmath::Clamp01(value);
    SetValue(Minimum() + (Maximum() - Minimum()) * t, true);
}

void UiSlider::set_minimum(float value)
{
    if (!UiPropertySetter::SetValue(minimum, value))
        return;
    SetValue(rawValue, true);
    LayoutVisuals();
}

void UiSlider::set_maximum(float value)
{
    if (!UiPropertySetter::SetValue(maximum, value))
        return;
    SetValue(rawValue, true);
    LayoutVisuals();
}

void UiSlider::set_integerOnly(bool value)
{
    if (!UiPropertySetter::SetValue(integerOnly, value))
        return;
    SetValue(rawValue, true);
    LayoutVisuals();
}

void UiSlider::set_direction(UiSliderDirection value)
{
    if (UiPropertySetter::SetValue(direction, value))
        LayoutVisuals();
}

void UiSlider::set_fill(RectTransform* value)
{
    if (!UiPropertySetter::SetReference(fill, value))
        return;
    CacheParts();
    LayoutVisuals();
}

void UiSlider::set_handle(RectTransform* value)
{
    if (!UiPropertySetter::SetReference(handle, value))
        return;
    CacheParts();
    LayoutVisuals();
}

float UiSlider::get_moveStep()
{
    return integerOnly ? 1.0f : (Maximum() - Minimum()) * 0.1f;
}

void UiSlider::SetDirection(UiSliderDirection value, bool flipLayout)
{
    Ref<UiSlider> keep(this);
    const int32_t oldAxis = Axis();
    const bool oldReversed = Reversed();
    set_direction(value);
    if (!flipLayout)
        return;
    Ref<RectTransform> own(managed::As<RectTransform>(get_transform().Get()));
    if (Axis() != oldAxis)
        RectTransformUtility::FlipLayoutAxes(own.Get(), true, true);
    if (Reversed() != oldReversed)
        RectTransformUtility::FlipLayoutOnAxis(own.Get(), Axis(), true, true);
}

void UiSlider::CacheParts()
{
    Ref<RectTransform> shownFill = fill;
    if (OrvelEngine::Object::op_Implicit(shownFill.Get()))
    {
        fillTransform = shownFill;
        fillImage = shownFill->GetComponent<UiImage>();
        Ref<Transform> parent = shownFill->get_parent();
        if (OrvelEngine::Object::op_Implicit(parent.Get()))
            fillArea = parent->GetComponent<RectTransform>();
    }
    else
    {
        fillArea = nullptr;
        fillImage = nullptr;
    }
    Ref<RectTransform> knob = handle;
    if (OrvelEngine::Object::op_Implicit(knob.Get()))
    {
        handleTransform = knob;
        Ref<Transform> parent = knob->get_parent();
        if (OrvelEngine::Object::op_Implicit(parent.Get()))
            handleArea = parent->GetComponent<RectTransform>();
    }
    else
        handleArea = nullptr;
}

void UiSlider::LayoutVisuals()
{
    Ref<UiSlider> keep(this);
    tracker.Clear();
    const int32_t axis = Axis();
    const float shown = get_fraction();
    Ref<RectTransform> shownFill = fill;
    if (OrvelEngine::Object::op_Implicit(fillArea.Get()) && OrvelEngine::Object::op_Implicit(shownFill.Get()))
    {
        tracker.Add(this, shownFill.Get(), 0);
        Vector2 anchorMin(0.0f, 0.0f), anchorMax(1.0f, 1.0f);
        Ref<UiImage> image = fillImage;
        if (OrvelEngine::Object::op_Implicit(image.Get()) && image->get_Kind() == UiImageKind::Filled)
            image->set_FillFraction(shown);
        else if (Reversed())
            (axis == 0 ? anchorMin.x : anchorMin.y) = 1.0f - shown;
        else
            (axis == 0 ? anchorMax.x : anchorMax.y) = shown;
        shownFill->set_anchorMin(anchorMin);
        shownFill->set_anchorMax(anchorMax);
    }
    Ref<RectTransform> knob = handle;
    if (OrvelEngine::Object::op_Implicit(handleArea.Get()) && OrvelEngine::Object::op_Implicit(knob.Get()))
    {
        tracker.Add(this, knob.Get(), 0);
        Vector2 anchorMin(0.0f, 0.0f), anchorMax(1.0f, 1.0f);
        const float at = Reversed() ? 1.0f - shown : shown;
        (axis == 0 ? anchorMin.x : anchorMin.y) = at;
        (axis == 0 ? anchorMax.x : anchorMax.y) = at;
        knob->set_anchorMin(anchorMin);
        knob->set_anchorMax(anchorMax);
    }
}

bool UiSlider::CanDrag(UiPointerEventData* eventData)
{
    return IsActive() && CanInteract() && managed::NullCheck(eventData)->get_button() == UiPointerButton::Left;
}

void UiSlider::HandlePointerDown_Impl(UiPointerEventData* eventData)
{
    Ref<UiSlider> keep(this);
    if (!CanDrag(eventData))
        return;
    UiSelectable::HandlePointerDown_Impl(eventData);
    grabOffset = Vector2(0.0f, 0.0f);
    Ref<RectTransform> knob = handle;
    Ref<Camera> hover = eventData->get_hoverCamera();
    Ref<Camera> press = eventData->get_pressCamera();
    if (OrvelEngine::Object::op_Implicit(handleArea.Get()) && OrvelEngine::Object::op_Implicit(knob.Get()) &&
        RectTransformUtility::RectangleContainsScreenPoint(knob.Get(), eventData->get_position(), hover.Get()))
    {
        Vector2 local(0.0f, 0.0f);
        if (RectTransformUtility::ScreenPointToLocalPoint(knob.Get(), eventData->get_position(), press.Get(), local))
            grabOffset = local;
        return;
    }
    DragTo(eventData, press.Get());
}

void UiSlider::HandleDrag(UiPointerEventData* eventData)
{
    Ref<UiSlider> keep(this);
    if (!CanDrag(eventData))
        return;
    Ref<Camera> press = eventData->get_pressCamera();
    DragTo(eventData, press.Get());
}

void UiSlider::HandlePotentialDrag(UiPointerEventData* eventData)
{
    managed::NullCheck(eventData)->set_applyDragThreshold(false);
}

void UiSlider::DragTo(UiPointerEventData* eventData, Camera* camera)
{
    Ref<UiSlider> keep(this);
    // A plain reference test picks the area: a handle area whose object is gone still stands in the fill's way.
    Ref<RectTransform> area = handleArea != nullptr ? handleArea : fillArea;
    if (!OrvelEngine::Object::op_Implicit(area.Get()))
        return;
    const int32_t axis = Axis();
    const Rect areaRect = area->get_rect();
    const float extent = axis == 0 ? areaRect.width : areaRect.height;
    if (!(extent > 0.0f))
        return;
    Vector2 local(0.0f, 0.0f);
    if (!RectTransformUtility::ScreenPointToLocalPoint(area.Get(), managed::NullCheck(eventData)->get_position(), camera,
                                                       local))
        return;
    local = local - areaRect.get_position();
    const Vector2 grabbed = local - grabOffset;
    const float t = uicontrolmath::Clamp01((axis == 0 ? grabbed.x : grabbed.y) / extent);
    set_fraction(Reversed() ? 1.0f - t : t);
}

void UiSlider::HandleMove_Impl(UiAxisEventData* eventData)
{
    Ref<UiSlider> keep(this);
    const UiMoveDirection direction = managed::NullCheck(eventData)->get_moveDirection();
    if (direction == UiMoveDirection::None)
        return;
    const int32_t step = IsActive() && CanInteract()
                             ? uiaxisstep::StepOfMove(this, direction, Axis() == 0, Reversed())
                             : 0;
    if (step != 0)
        SetValue(get_value() + float(step) * get_moveStep());
    else
        UiSelectable::HandleMove_Impl(eventData);
}

Ref<UiSelectable> UiSlider::NeighbourLeft_Impl()
{
    if (uiaxisstep::QueryBlocked(get_Navigation().mode, Axis(), 0))
        return nullptr;
    return UiSelectable::NeighbourLeft_Impl();
}

Ref<UiSelectable> UiSlider::NeighbourRight_Impl()
{
    if (uiaxisstep::QueryBlocked(get_Navigation().mode, Axis(), 0))
        return nullptr;
    return UiSelectable::NeighbourRight_Impl();
}

Ref<UiSelectable> UiSlider::NeighbourUp_Impl()
{
    if (uiaxisstep::QueryBlocked(get_Navigation().mode, Axis(), 1))
        return nullptr;
    return UiSelectable::NeighbourUp_Impl();
}

Ref<UiSelectable> UiSlider::NeighbourDown_Impl()
{
    if (uiaxisstep::QueryBlocked(get_Navigation().mode, Axis(), 1))
        return nullptr;
    return UiSelectable::NeighbourDown_Impl();
}

void UiSlider::OnEnable_Impl()
{
    Ref<UiSlider> keep(this);
    UiSelectable::OnEnable_Impl();
    CacheParts();
    SetValue(uicontrolmath::FiniteOr(rawValue, Minimum()), false);
    LayoutVisuals();
}

void UiSlider::OnDisable_Impl()
{
    tracker.Clear();
    UiSelectable::OnDisable_Impl();
}

void UiSlider::OnRectTransformDimensionsChange_Impl()
{
    if (IsActive())
        LayoutVisuals();
}
} // namespace OrvelEngine::UI
