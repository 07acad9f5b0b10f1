#include "ScriptAPI/UI/UiScrollbar.h"

#include <cmath>

#include "ScriptAPI/RectTransformUtility.h"
#include "ScriptAPI/UI/UiAxisStep.h"
#include "ScriptAPI/UI/UiComponentAttributes.h"
#include "ScriptAPI/UI/UiControlMath.h"
#include "ScriptAPI/UI/UiEventHandlers.h"
#include "ScriptAPI/UI/UiPropertySetter.h"
#include "ScriptAPI/YieldInstruction.h"

namespace OrvelEngine::UI
{
using managed::Ref;

namespace
{
float ScrollbarAxisOf(Vector2 v, int32_t axis)
{
    return axis == 0 ? v.x : v.y;
}
} // namespace

ORVEL_DEFINE_ENUM(UiScrollbarDirection, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiScrollbarDirection");

ORVEL_DEFINE_CLASS(UiScrollbarValueEvent, Events::EngineEvent<float>, "OrvelEngine.UI.dll", "OrvelEngine.UI",
                   "UiScrollbarValueEvent")
{
    c.Serializable();
}

ORVEL_DEFINE_CLASS(UiScrollbar, UiSelectable, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiScrollbar")
{
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kScrollbarMenu>);
    c.Attribute<RequiredComponentsAttribute>(&uiattributes::RequiresRectTransform);
    for (const managed::ClassRecord* handler :
         {IUiPotentialDragHandler::Class(), IUiBeginDragHandler::Class(), IUiDragHandler::Class(),
          IUiCanvasElement::Class()})
        c.Implements(handler);
}

void UiScrollbar::Ctor()
{
    direction = UiScrollbarDirection::Rightward;
    rawValue = 1.0f;
    size = kDefaultSize;
    stepCount = 0;
    valueChanged = managed::New<UiScrollbarValueEvent>();
    grabOffset = Vector2(0.0f, 0.0f);
    UiSelectable::Ctor();
}

int32_t UiScrollbar::Axis() const
{
    return direction == UiScrollbarDirection::Rightward || direction == UiScrollbarDirection::Leftward ? 0 : 1;
}

bool UiScrollbar::Reversed() const
{
    return direction == UiScrollbarDirection::Leftward || direction == UiScrollbarDirection::Downward;
}

float UiScrollbar::Size() const
{
    return uicontrolmath::Clamp01(uicontrolmath::FiniteOr(size, kDefaultSize));
}

float UiScrollbar::get_value()
{
    const float raw = uicontrolmath::Clamp01(uicontrolmath::FiniteOr(rawValue, 1.0f));
    if (stepCount > 1)
    {
        const float steps = float(stepCount - 1);
        return uicontrolmath::RoundHalfEven(raw * steps) / steps;
    }
    return raw;
}

void UiScrollbar::SetValue(float value, bool notify)
{
    Ref<UiScrollbar> keep(this);
    if (std::isnan(value))
        return;
    const float previous = rawValue;
    rawValue = uicontrolmath::Clamp01(value);
    const float stepped = get_value();
    if (previous == stepped)
        return;
    LayoutHandle();
    Ref<UiScrollbarValueEvent> changed = valueChanged;
    if (notify && changed != nullptr)
        changed->Invoke(stepped);
}

void UiScrollbar::set_size(float value)
{
    if (std::isnan(value))
        return;
    if (UiPropertySetter::SetValue(size, uicontrolmath::Clamp01(value)))
        LayoutHandle();
}

void UiScrollbar::set_stepCount(int32_t value)
{
    if (!UiPropertySetter::SetValue(stepCount, value))
        return;
    SetValue(rawValue, true);
    LayoutHandle();
}

void UiScrollbar::set_direction(UiScrollbarDirection value)
{
    if (UiPropertySetter::SetValue(direction, value))
        LayoutHandle();
}

void UiScrollbar::set_handle(RectTransform* value)
{
    if (!UiPropertySetter::SetReference(handle, value))
        return;
    CacheHandleArea();
    LayoutHandle();
}

float UiScrollbar::get_moveStep()
{
    return stepCount > 1 ? 1.0f / float(stepCount - 1) : 0.1f;
}

void UiScrollbar::SetDirection(UiScrollbarDirection value, bool flipLayout)
{
    Ref<UiScrollbar> keep(this);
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

void UiScrollbar::CacheHandleArea()
{
    Ref<RectTransform> knob = handle;
    if (OrvelEngine::Object::op_Implicit(knob.Get()))
    {
        Ref<Transform> parent = knob->get_parent();
        if (OrvelEngine::Object::op_Implicit(parent.Get()))
        {
            handleArea = parent->GetComponent<RectTransform>();
            return;
        }
    }
    handleArea = nullptr;
}

void UiScrollbar::LayoutHandle()
{
    tracker.Clear();
    Ref<RectTransform> area = handleArea;
    Ref<RectTransform> knob = handle;
    if (area == nullptr || !OrvelEngine::Object::op_Implicit(knob.Get()))
        return;
    tracker.Add(this, knob.Get(), 0);
    Vector2 anchorMin(0.0f, 0.0f), anchorMax(1.0f, 1.0f);
    const float share = Size();
    const float movement = get_value() * (1.0f - share);
    float& low = Axis() == 0 ? anchorMin.x : anchorMin.y;
    float& high = Axis() == 0 ? anchorMax.x : anchorMax.y;
    if (Reversed())
    {
        low = 1.0f - movement - share;
        high = 1.0f - movement;
    }
    else
    {
        low = movement;
        high = movement + share;
    }
    knob->set_anchorMin(anchorMin);
    knob->set_anchorMax(anchorMax);
}

bool UiScrollbar::CanDrag(UiPointerEventData* eventData)
{
    return IsActive() && CanInteract() && managed::NullCheck(eventData)->get_button() == UiPointerButton::Left;
}

void UiScrollbar::HandlePotentialDrag(UiPointerEventData* eventData)
{
    managed::NullCheck(eventData)->set_applyDragThreshold(false);
}

void UiScrollbar::HandleBeginDrag(UiPointerEventData* eventData)
{
    Ref<UiScrollbar> keep(this);
    holdingWithoutDrag = false;
    if (!CanDrag(eventData) || handleArea == nullptr)
        return;
    grabOffset = Vector2(0.0f, 0.0f);
    Ref<RectTransform> knob = handle;
    Ref<Camera> hover = eventData->get_hoverCamera();
    if (!RectTransformUtility::RectangleContainsScreenPoint(knob.Get(), eventData->get_position(), hover.Get()))
        return;
    Ref<Camera> press = eventData->get_pressCamera();
    Vector2 local(0.0f, 0.0f);
    if (RectTransformUtility::ScreenPointToLocalPoint(knob.Get(), eventData->get_position(), press.Get(), local))
        grabOffset = local - knob->get_rect().get_center();
}

void UiScrollbar::HandleDrag(UiPointerEventData* eventData)
{
    Ref<UiScrollbar> keep(this);
    if (CanDrag(eventData) && handleArea != nullptr)
        DragTo(eventData);
}

void UiScrollbar::DragTo(UiPointerEventData* eventData)
{
    Ref<UiScrollbar> keep(this);
    Ref<RectTransform> area = handleArea;
    if (managed::NullCheck(eventData)->get_button() != UiPointerButton::Left || area == nullptr)
        return;
    Ref<Camera> press = eventData->get_pressCamera();
    Vector2 local(0.0f, 0.0f);
    if (!RectTransformUtility::ScreenPointToLocalPoint(area.Get(), eventData->get_position(), press.Get(), local))
        return;
    Ref<RectTransform> knob = handle;
    const Rect areaRect = area->get_rect();
    const Vector2 knobSlack = OrvelEngine::Object::op_Implicit(knob.Get())
                                  ? (knob->get_rect().get_size() - knob->get_sizeDelta()) * 0.5f
                                  : Vector2(0.0f, 0.0f);
    const Vector2 corner = local - grabOffset - areaRect.get_position() - knobSlack;
    const float track = ScrollbarAxisOf(areaRect.get_size(), Axis()) * (1.0f - Size());
    if (!(track > 0.0f))
        return;
    switch (direction)
    {
    case UiScrollbarDirection::Rightward: SetValue(corner.x / track); break;
    case UiScrollbarDirection::Leftward: SetValue(1.0f - corner.x / track); break;
    case UiScrollbarDirection::Upward: SetValue(corner.y / track); break;
    case UiScrollbarDirection::Downward: SetValue(1.0f - corner.y / track); break;
    }
}

void UiScrollbar::HandlePointerDown_Impl(UiPointerEventData* eventData)
{
    Ref<UiScrollbar> keep(this);
    if (!CanDrag(eventData))
        return;
    UiSelectable::HandlePointerDown_Impl(eventData);
    holdingWithoutDrag = true;
    repeatRoutine = StartCoroutine(PageWhileHeld(Ref<UiPointerEventData>(eventData)));
}

managed::Enumerator UiScrollbar::PageWhileHeld(Ref<UiPointerEventData> eventData)
{
    while (holdingWithoutDrag)
    {
        Ref<RectTransform> knob = handle;
        Ref<Camera> hover = eventData->get_hoverCamera();
        if (!RectTransformUtility::RectangleContainsScreenPoint(knob.Get(), eventData->get_position(), hover.Get()))
        {
            Ref<Camera> press = eventData->get_pressCamera();
            Vector2 local(0.0f, 0.0f);
            if (RectTransformUtility::ScreenPointToLocalPoint(knob.Get(), eventData->get_position(), press.Get(), local))
            {
                // The sign of the local coordinate alone picks the way, reversed bars included.
                if (ScrollbarAxisOf(local, Axis()) < 0.0f)
                    SetValue(get_value() - Size());
                else
                    SetValue(get_value() + Size());
            }
        }
        co_yield managed::New<WaitForEndOfFrame>();
    }
    Ref<Coroutine> running = repeatRoutine;
    // Let go of the routine too: it holds this bar while it runs, and the bar would hold it back.
    repeatRoutine = nullptr;
    if (running != nullptr)
        StopCoroutine(running.Get());
}

void UiScrollbar::HandlePointerUp_Impl(UiPointerEventData* eventData)
{
    Ref<UiScrollbar> keep(this);
    UiSelectable::HandlePointerUp_Impl(eventData);
    holdingWithoutDrag = false;
}

void UiScrollbar::HandleMove_Impl(UiAxisEventData* eventData)
{
    Ref<UiScrollbar> keep(this);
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

Ref<UiSelectable> UiScrollbar::NeighbourLeft_Impl()
{
    if (uiaxisstep::QueryBlocked(get_Navigation().mode, Axis(), 0))
        return nullptr;
    return UiSelectable::NeighbourLeft_Impl();
}

Ref<UiSelectable> UiScrollbar::NeighbourRight_Impl()
{
    if (uiaxisstep::QueryBlocked(get_Navigation().mode, Axis(), 0))
        return nullptr;
    return UiSelectable::NeighbourRight_Impl();
}

Ref<UiSelectable> UiScrollbar::NeighbourUp_Impl()
{
    if (uiaxisstep::QueryBlocked(get_Navigation().mode, Axis(), 1))
        return nullptr;
    return UiSelectable::NeighbourUp_Impl();
}

Ref<UiSelectable> UiScrollbar::NeighbourDown_Impl()
{
    if (uiaxisstep::QueryBlocked(get_Navigation().mode, Axis(), 1))
        return nullptr;
    return UiSelectable::NeighbourDown_Impl();
}

void UiScrollbar::OnEnable_Impl()
{
    Ref<UiScrollbar> keep(this);
    UiSelectable::OnEnable_Impl();
    CacheHandleArea();
    SetValue(uicontrolmath::FiniteOr(rawValue, 1.0f), false);
    LayoutHandle();
}

void UiScrollbar::OnDisable_Impl()
{
    tracker.Clear();
    UiSelectable::OnDisable_Impl();
}

void UiScrollbar::OnRectTransformDimensionsChange_Impl()
{
    if (IsActive())
        LayoutHandle();
}
} // namespace OrvelEngine::UI
