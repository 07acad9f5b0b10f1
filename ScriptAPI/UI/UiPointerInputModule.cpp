#include "ScriptAPI/UI/UiPointerInputModule.h"

#include <string>

#include "ScriptAPI/Time.h"
#include "ScriptAPI/UI/UiEventDispatch.h"
#include "ScriptAPI/UI/UiEventSystem.h"
#include "ScriptAPI/UI/UiListPool.h"

namespace OrvelEngine::UI
{
using managed::Ref;

ORVEL_DEFINE_CLASS(UiPointerInputModule, UiInputModuleBase, "OrvelEngine.UI.dll", "OrvelEngine.UI",
                   "UiPointerInputModule")
{
    c.Abstract();
}

namespace
{
bool PointerTargetExists(OrvelEngine::Object* object)
{
    return OrvelEngine::Object::op_Implicit(object);
}
} // namespace

void UiPointerInputModule::Ctor()
{
    UiInputModuleBase::Ctor();
    pointerData = managed::New<PointerMap>();
    mouseState = managed::New<UiMouseFrame>();
}

bool UiPointerInputModule::FetchPointerData(int32_t id, Ref<UiPointerEventData>& data, bool create)
{
    if (pointerData->TryGetValue(id, data) || !create)
        return false;
    data = managed::New<UiPointerEventData>(get_eventSystem().Get());
    data->set_pointerId(id);
    pointerData->Add(id, data);
    return true;
}

void UiPointerInputModule::ForgetPointerData(UiPointerEventData* data)
{
    pointerData->Remove(managed::NullCheck(data)->get_pointerId());
}

Ref<UiPointerEventData> UiPointerInputModule::LatestPointerData(int32_t pointerId)
{
    Ref<UiPointerEventData> data;
    FetchPointerData(pointerId, data, false);
    return data;
}

void UiPointerInputModule::RaycastInto(UiPointerEventData* pointerEvent)
{
    managed::NullCheck(get_eventSystem().Get())->RaycastAllRaycasters(pointerEvent, raycastResultCache.Get());
    pointerEvent->set_pointerCurrentRaycast(FindFirstRaycast(raycastResultCache.Get()));
    raycastResultCache->Clear();
}

Ref<UiPointerEventData> UiPointerInputModule::PointerDataForTouch(Touch input, bool& pressed, bool& released)
{
    Ref<UiPointerEventData> data;
    const bool created = FetchPointerData(input.fingerId, data, true);
    data->Reset();
    pressed = created || input.phase == kUiTouchBegan;
    released = input.phase == kUiTouchCanceled || input.phase == kUiTouchEnded;
    if (created)
        data->set_position(input.position);
    data->set_delta(pressed ? Vector2(0.0f, 0.0f) : input.position - data->get_position());
    data->set_position(input.position);
    data->set_button(UiPointerButton::Left);
    RaycastInto(data.Get());
    return data;
}

void UiPointerInputModule::CopyFromTo(UiPointerEventData* from, UiPointerEventData* to)
{
    managed::NullCheck(to)->set_position(managed::NullCheck(from)->get_position());
    to->set_delta(from->get_delta());
    to->set_scrollDelta(from->get_scrollDelta());
    to->set_pointerCurrentRaycast(from->get_pointerCurrentRaycast());
    to->set_hoverTarget(from->get_hoverTarget().Get());
}

UiPressTransition UiPointerInputModule::ButtonFrameState(int32_t buttonId)
{
    const bool down = Input::GetMouseButtonDown(buttonId);
    const bool up = Input::GetMouseButtonUp(buttonId);
    if (down && up)
        return UiPressTransition::PressedAndReleased;
    if (down)
        return UiPressTransition::Pressed;
    if (up)
        return UiPressTransition::Released;
    return UiPressTransition::NotChanged;
}

Ref<UiMouseFrame> UiPointerInputModule::PointerDataForMouse_Impl(int32_t)
{
    const Vector3 mouse = Input::get_mousePosition();
    const Vector2 position(mouse.x, mouse.y);
    Ref<UiPointerEventData> left;
    const bool created = FetchPointerData(kLeftMousePointerId, left, true);
    left->Reset();
    if (created)
        left->set_position(position);
    left->set_delta(position - left->get_position());
    left->set_position(position);
    left->set_scrollDelta(Input::get_mouseScrollDelta());
    left->set_button(UiPointerButton::Left);
    RaycastInto(left.Get());

    Ref<UiPointerEventData> right;
    FetchPointerData(kRightMousePointerId, right, true);
    CopyFromTo(left.Get(), right.Get());
    right->set_button(UiPointerButton::Right);
    Ref<UiPointerEventData> middle;
    FetchPointerData(kMiddleMousePointerId, middle, true);
    CopyFromTo(left.Get(), middle.Get());
    middle->set_button(UiPointerButton::Middle);

    mouseState->StoreButtonState(UiPointerButton::Left, ButtonFrameState(0), left.Get());
    mouseState->StoreButtonState(UiPointerButton::Right, ButtonFrameState(1), right.Get());
    mouseState->StoreButtonState(UiPointerButton::Middle, ButtonFrameState(2), middle.Get());
    return mouseState;
}

bool UiPointerInputModule::DragShouldBegin(Vector2 pressPosition, Vector2 currentPosition, float threshold,
                                           bool useThreshold)
{
    if (!useThreshold)
        return true;
    const Vector2 moved = pressPosition - currentPosition;
    return moved.x * moved.x + moved.y * moved.y >= threshold * threshold;
}

void UiPointerInputModule::DeliverMoveEvents_Impl(UiPointerEventData* pointerEvent)
{
    Ref<GameObject> over = managed::NullCheck(pointerEvent)->get_pointerCurrentRaycast().get_hitObject();
    UpdateHoverTarget(pointerEvent, over.Get());
}

void UiPointerInputModule::DeliverDragEvents_Impl(UiPointerEventData* pointerEvent)
{
    if (!managed::NullCheck(pointerEvent)->PointerMoved())
        return;
    Ref<GameObject> dragTarget = pointerEvent->get_dragTarget();
    if (PointerTargetExists(dragTarget.Get()) && !pointerEvent->get_isDragging() &&
        DragShouldBegin(pointerEvent->get_pressPosition(), pointerEvent->get_position(),
                        float(managed::NullCheck(get_eventSystem().Get())->get_dragThreshold()),
                        pointerEvent->get_applyDragThreshold()))
    {
        UiEventDispatch::Execute<IUiBeginDragHandler>(dragTarget.Get(), pointerEvent, UiEventDispatch::BeginDrag());
        pointerEvent->set_isDragging(true);
    }
    dragTarget = pointerEvent->get_dragTarget();
    if (pointerEvent->get_isDragging() && PointerTargetExists(dragTarget.Get()))
    {
        Ref<GameObject> pressed = pointerEvent->get_pressTarget();
        if (!OrvelEngine::Object::op_Equality(pressed.Get(), dragTarget.Get()))
        {
            UiEventDispatch::Execute<IUiPointerUpHandler>(pressed.Get(), pointerEvent, UiEventDispatch::PointerUp());
            pointerEvent->set_clickEligible(false);
            pointerEvent->set_pressTarget(nullptr);
            pointerEvent->set_rawPressTarget(nullptr);
        }
        UiEventDispatch::Execute<IUiDragHandler>(dragTarget.Get(), pointerEvent, UiEventDispatch::Drag());
    }
}

bool UiPointerInputModule::IsPointerOverObject_Impl(int32_t pointerId)
{
    Ref<UiPointerEventData> data = LatestPointerData(pointerId);
    if (data == nullptr)
        return false;
    Ref<GameObject> hover = data->get_hoverTarget();
    return PointerTargetExists(hover.Get());
}

void UiPointerInputModule::ClearSelection()
{
    Ref<UiPointerInputModule> keep(this);
    Ref<UiEventData> baseData = SharedEventData();
    // Exit handlers run from a copy: what they do to the map cannot break the walk.
    UiListPoolLease<UiPointerEventData> pointers = LeaseList<UiPointerEventData>();
    for (auto entry : *pointerData)
        pointers->Add(entry.value);
    const int32_t count = pointers->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<UiPointerEventData> data = pointers->get_Item(i);
        UpdateHoverTarget(data.Get(), nullptr);
    }
    pointerData->Clear();
    managed::NullCheck(get_eventSystem().Get())->SetSelectedObject(nullptr, baseData.Get());
}

void UiPointerInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo, UiEventData* pointerEvent)
{
    Ref<GameObject> selectHandler = UiEventDispatch::GetEventHandler<IUiSelectHandler>(currentOverGo);
    Ref<UiEventSystem> system = get_eventSystem();
    Ref<GameObject> selected = managed::NullCheck(system.Get())->get_currentSelected();
    if (!OrvelEngine::Object::op_Equality(selectHandler.Get(), selected.Get()))
        system->SetSelectedObject(nullptr, pointerEvent);
}

void UiPointerInputModule::PressAndRelease(UiPointerEventData* pointerEvent, bool pressed, bool released, bool touch)
{
    Ref<UiPointerInputModule> keep(this);
    Ref<UiPointerEventData> data(managed::NullCheck(pointerEvent));
    Ref<GameObject> over = data->get_pointerCurrentRaycast().get_hitObject();
    if (pressed)
        Press(data.Get(), over.Get(), touch);
    if (released)
        Release(data.Get(), over.Get(), touch);
}

void UiPointerInputModule::Press(UiPointerEventData* data, GameObject* over, bool touch)
{
    data->set_clickEligible(true);
    data->set_delta(Vector2(0.0f, 0.0f));
    data->set_isDragging(false);
    data->set_applyDragThreshold(true);
    data->set_pressPosition(data->get_position());
    data->set_pointerPressRaycast(data->get_pointerCurrentRaycast());
    DeselectIfSelectionChanged(over, data);
    if (touch)
    {
        Ref<GameObject> hover = data->get_hoverTarget();
        if (!OrvelEngine::Object::op_Equality(hover.Get(), over))
            UpdateHoverTarget(data, over);
    }
    Ref<GameObject> newPressed =
        UiEventDispatch::ExecuteHierarchy<IUiPointerDownHandler>(over, data, UiEventDispatch::PointerDown());
    if (newPressed == nullptr)
        newPressed = UiEventDispatch::GetEventHandler<IUiPointerClickHandler>(over);
    const float now = Time::get_unscaledTime();
    Ref<GameObject> lastPressed = data->get_lastPressTarget();
    if (OrvelEngine::Object::op_Equality(newPressed.Get(), lastPressed.Get()))
        data->set_clickCount(now - data->get_clickTime() < kMultiClickWindow ? data->get_clickCount() + 1 : 1);
    else
        data->set_clickCount(1);
    data->set_pressTarget(newPressed.Get());
    data->set_rawPressTarget(over);
    data->set_clickTime(now);
    Ref<GameObject> dragTarget = UiEventDispatch::GetEventHandler<IUiDragHandler>(over);
    data->set_dragTarget(dragTarget.Get());
    if (PointerTargetExists(dragTarget.Get()))
        UiEventDispatch::Execute<IUiPotentialDragHandler>(dragTarget.Get(), data, UiEventDispatch::PotentialDrag());
}

void UiPointerInputModule::Release(UiPointerEventData* data, GameObject* over, bool touch)
{
    Ref<GameObject> pressed = data->get_pressTarget();
    UiEventDispatch::Execute<IUiPointerUpHandler>(pressed.Get(), data, UiEventDispatch::PointerUp());
    Ref<GameObject> upHandler = UiEventDispatch::GetEventHandler<IUiPointerClickHandler>(over);
    pressed = data->get_pressTarget();
    Ref<GameObject> dragTarget = data->get_dragTarget();
    if (OrvelEngine::Object::op_Equality(pressed.Get(), upHandler.Get()) && data->get_clickEligible())
        UiEventDispatch::Execute<IUiPointerClickHandler>(pressed.Get(), data, UiEventDispatch::PointerClick());
    else if (PointerTargetExists(dragTarget.Get()))
        UiEventDispatch::ExecuteHierarchy<IUiDropHandler>(over, data, UiEventDispatch::Drop());
    data->set_clickEligible(false);
    data->set_pressTarget(nullptr);
    data->set_rawPressTarget(nullptr);
    dragTarget = data->get_dragTarget();
    if (PointerTargetExists(dragTarget.Get()) && data->get_isDragging())
        UiEventDispatch::Execute<IUiEndDragHandler>(dragTarget.Get(), data, UiEventDispatch::EndDrag());
    data->set_isDragging(false);
    data->set_dragTarget(nullptr);
    if (touch)
    {
        Ref<GameObject> hover = data->get_hoverTarget();
        UiEventDispatch::ExecuteHierarchy<IUiPointerExitHandler>(hover.Get(), data, UiEventDispatch::PointerExit());
        data->set_hoverTarget(nullptr);
        return;
    }
    Ref<GameObject> hover = data->get_hoverTarget();
    if (!OrvelEngine::Object::op_Equality(over, hover.Get()))
    {
        UpdateHoverTarget(data, nullptr);
        UpdateHoverTarget(data, over);
    }
}

Ref<System::String> UiPointerInputModule::ToString_Impl()
{
    std::string text = "Pointer input module: " + GetClass()->name + "\n";
    for (auto entry : *pointerData)
    {
        if (entry.value == nullptr)
            continue;
        Ref<System::String> dataText = entry.value->ToString();
        text += "Pointer " + std::to_string(entry.key) + ":" + "\n" + (dataText != nullptr ? dataText->ToUtf8() : "") +
                "\n";
    }
    return System::String::New(text);
}
} // namespace OrvelEngine::UI
