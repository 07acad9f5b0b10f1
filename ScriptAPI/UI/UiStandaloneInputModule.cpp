#include "ScriptAPI/UI/UiStandaloneInputModule.h"

#include "ScriptAPI/Input.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/UI/UiComponentAttributes.h"
#include "ScriptAPI/UI/UiEventDispatch.h"
#include "ScriptAPI/UI/UiEventSystem.h"

namespace OrvelEngine::UI
{
using managed::Ref;

ORVEL_DEFINE_ENUM(UiStandaloneInputMode, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiStandaloneInputMode");

ORVEL_DEFINE_CLASS(UiStandaloneInputModule, UiPointerInputModule, "OrvelEngine.UI.dll", "OrvelEngine.UI",
                   "UiStandaloneInputModule")
{
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kStandaloneInputModuleMenu>);
}

namespace
{
// The input manager's own names of the navigation axes and buttons.
constexpr char kStandaloneHorizontalAxisName[] = "Horizontal";
constexpr char kStandaloneVerticalAxisName[] = "Vertical";
constexpr char kStandaloneSubmitButtonName[] = "Submit";
constexpr char kStandaloneCancelButtonName[] = "Cancel";

Vector2 StandaloneMousePosition()
{
    const Vector3 mouse = Input::get_mousePosition();
    return Vector2(mouse.x, mouse.y);
}

bool StandaloneIsZero(float value)
{
    return Mathf::Approximately(value, 0.0f);
}
} // namespace

void UiStandaloneInputModule::Ctor()
{
    UiPointerInputModule::Ctor();
    horizontalAxis = System::String::New(kStandaloneHorizontalAxisName);
    verticalAxis = System::String::New(kStandaloneVerticalAxisName);
    submitButton = System::String::New(kStandaloneSubmitButtonName);
    cancelButton = System::String::New(kStandaloneCancelButtonName);
    movesPerSecond = 10.0f;
}

UiStandaloneInputMode UiStandaloneInputModule::get_legacyInputMode()
{
    return UiStandaloneInputMode::Mouse;
}

void UiStandaloneInputModule::TickModule_Impl()
{
    lastMousePosition = mousePosition;
    mousePosition = StandaloneMousePosition();
}

bool UiStandaloneInputModule::IsSupported_Impl()
{
    return activateOnDevice || Input::get_mousePresent();
}

bool UiStandaloneInputModule::WantsActivation_Impl()
{
    if (!UiPointerInputModule::WantsActivation_Impl())
        return false;
    const Vector2 moved = mousePosition - lastMousePosition;
    // NaN axis values read as movement here too: Approximately does not hold for them.
    return Input::GetButtonDown(submitButton.Get()) || Input::GetButtonDown(cancelButton.Get()) ||
           !StandaloneIsZero(Input::GetAxisRaw(horizontalAxis.Get())) || !StandaloneIsZero(Input::GetAxisRaw(verticalAxis.Get())) ||
           moved.x * moved.x + moved.y * moved.y > 0.0f || Input::GetMouseButtonDown(0);
}

void UiStandaloneInputModule::Activate_Impl()
{
    UiPointerInputModule::Activate_Impl();
    mousePosition = lastMousePosition = StandaloneMousePosition();
    Ref<UiEventSystem> system = managed::NullCheck(get_eventSystem().Get());
    Ref<GameObject> toSelect = system->get_currentSelected();
    if (!OrvelEngine::Object::op_Implicit(toSelect.Get()))
        toSelect = system->get_firstSelected();
    Ref<UiEventData> data = SharedEventData();
    system->SetSelectedObject(toSelect.Get(), data.Get());
}

void UiStandaloneInputModule::Deactivate_Impl()
{
    UiPointerInputModule::Deactivate_Impl();
    ClearSelection();
}

void UiStandaloneInputModule::Process_Impl()
{
    Ref<UiStandaloneInputModule> keep(this);
    bool used = SendSelectionUpdate();
    Ref<UiEventSystem> system = managed::NullCheck(get_eventSystem().Get());
    if (system->get_navigationEventsEnabled())
    {
        if (!used)
            used = SendSelectionMove();
        if (!used)
            SendSelectionSubmitOrCancel();
    }
    RunMouseFrame(0);
}

bool UiStandaloneInputModule::SendSelectionUpdate()
{
    Ref<GameObject> selected = managed::NullCheck(get_eventSystem().Get())->get_currentSelected();
    if (!OrvelEngine::Object::op_Implicit(selected.Get()))
        return false;
    Ref<UiEventData> data = SharedEventData();
    UiEventDispatch::Execute<IUiUpdateSelectedHandler>(selected.Get(), data.Get(), UiEventDispatch::UpdateSelected());
    return data->get_used();
}

bool UiStandaloneInputModule::AllowMoveEventProcessing(float time)
{
    return Input::GetButtonDown(horizontalAxis.Get()) || Input::GetButtonDown(verticalAxis.Get()) ||
           nextActionTime < time;
}

Vector2 UiStandaloneInputModule::RawMoveInput()
{
    Vector2 move(Input::GetAxisRaw(horizontalAxis.Get()), Input::GetAxisRaw(verticalAxis.Get()));
    if (Input::GetButtonDown(horizontalAxis.Get()))
        move.x = move.x < 0.0f ? -1.0f : (move.x > 0.0f ? 1.0f : move.x);
    if (Input::GetButtonDown(verticalAxis.Get()))
        move.y = move.y < 0.0f ? -1.0f : (move.y > 0.0f ? 1.0f : move.y);
    return move;
}

bool UiStandaloneInputModule::SendSelectionMove()
{
    const float now = Time::get_unscaledTime();
    if (!AllowMoveEventProcessing(now))
        return false;
    const Vector2 move = RawMoveInput();
    Ref<UiAxisEventData> axis = SharedAxisEventData(move.x, move.y, kDefaultMoveDeadZone);
    const Vector2 vector = axis->get_moveVector();
    if (!StandaloneIsZero(vector.x) || !StandaloneIsZero(vector.y))
    {
        Ref<GameObject> selected = managed::NullCheck(get_eventSystem().Get())->get_currentSelected();
        UiEventDispatch::Execute<IUiMoveHandler>(selected.Get(), axis.Get(), UiEventDispatch::Move());
    }
    nextActionTime = now + 1.0f / movesPerSecond;
    return axis->get_used();
}

bool UiStandaloneInputModule::SendSelectionSubmitOrCancel()
{
    Ref<GameObject> selected = managed::NullCheck(get_eventSystem().Get())->get_currentSelected();
    if (!OrvelEngine::Object::op_Implicit(selected.Get()))
        return false;
    Ref<UiEventData> data = SharedEventData();
    if (Input::GetButtonDown(submitButton.Get()))
        UiEventDispatch::Execute<IUiSubmitHandler>(selected.Get(), data.Get(), UiEventDispatch::Submit());
    if (Input::GetButtonDown(cancelButton.Get()))
        UiEventDispatch::Execute<IUiCancelHandler>(selected.Get(), data.Get(), UiEventDispatch::Cancel());
    return data->get_used();
}

bool UiStandaloneInputModule::UseMouse(bool pressed, bool released, UiPointerEventData* pointerData)
{
    return pressed || released || managed::NullCheck(pointerData)->PointerMoved() || pointerData->IsScrolling();
}

void UiStandaloneInputModule::HandleMouseButton(UiButtonPointerRecord* data)
{
    Ref<UiPointerEventData> pointer = managed::NullCheck(data)->buttonData;
    PressAndRelease(pointer.Get(), data->WentDownThisFrame(), data->WentUpThisFrame(), false);
}

void UiStandaloneInputModule::RunMouseFrame(int32_t id)
{
    Ref<UiStandaloneInputModule> keep(this);
    Ref<UiMouseFrame> mouse = PointerDataForMouse(id);
    const bool pressed = mouse->AnyButtonPressedThisFrame();
    const bool released = mouse->AnyButtonReleasedThisFrame();
    Ref<UiMouseButtonFrame> leftFrame = mouse->FindButtonState(UiPointerButton::Left);
    Ref<UiButtonPointerRecord> left = leftFrame->eventData;
    Ref<UiPointerEventData> leftData = left->buttonData;
    if (!UseMouse(pressed, released, leftData.Get()))
        return;
    HandleMouseButton(left.Get());
    DeliverMoveEvents(leftData.Get());
    DeliverDragEvents(leftData.Get());
    for (UiPointerButton button : {UiPointerButton::Right, UiPointerButton::Middle})
    {
        Ref<UiMouseButtonFrame> frame = mouse->FindButtonState(button);
        Ref<UiButtonPointerRecord> record = frame->eventData;
        HandleMouseButton(record.Get());
        Ref<UiPointerEventData> data = record->buttonData;
        DeliverDragEvents(data.Get());
    }
    const Vector2 scroll = leftData->get_scrollDelta();
    if (!StandaloneIsZero(scroll.x * scroll.x + scroll.y * scroll.y))
    {
        Ref<GameObject> over = leftData->get_pointerCurrentRaycast().get_hitObject();
        Ref<GameObject> scrollHandler = UiEventDispatch::GetEventHandler<IUiScrollHandler>(over.Get());
        UiEventDispatch::ExecuteHierarchy<IUiScrollHandler>(scrollHandler.Get(), leftData.Get(),
                                                            UiEventDispatch::Scroll());
    }
}
} // namespace OrvelEngine::UI
