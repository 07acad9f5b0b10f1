#include "ScriptAPI/UI/UiTouchInputModule.h"

#include <string>

#include "ScriptAPI/Input.h"
#include "ScriptAPI/UI/UiComponentAttributes.h"
#include "ScriptAPI/UI/UiListPool.h"

namespace OrvelEngine::UI
{
using managed::Ref;

ORVEL_DEFINE_CLASS(UiTouchInputModule, UiPointerInputModule, "OrvelEngine.UI.dll", "OrvelEngine.UI",
                   "UiTouchInputModule")
{
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kTouchInputModuleMenu>);
}

void UiTouchInputModule::TickModule_Impl()
{
    lastMousePosition = mousePosition;
    const Vector3 mouse = Input::get_mousePosition();
    mousePosition = Vector2(mouse.x, mouse.y);
}

bool UiTouchInputModule::IsSupported_Impl()
{
    return activateOnDesktop || Input::get_touchSupported();
}

bool UiTouchInputModule::SimulatesTouches()
{
    return !Input::get_touchSupported();
}

bool UiTouchInputModule::WantsActivation_Impl()
{
    if (!UiPointerInputModule::WantsActivation_Impl())
        return false;
    if (SimulatesTouches())
    {
        const Vector2 moved = mousePosition - lastMousePosition;
        return Input::GetMouseButtonDown(0) || moved.x * moved.x + moved.y * moved.y > 0.0f;
    }
    const int32_t count = Input::get_touchCount();
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t phase = Input::GetTouch(i).phase;
        if (phase == kUiTouchBegan || phase == kUiTouchMoved || phase == kUiTouchStationary)
            return true;
    }
    return false;
}

void UiTouchInputModule::Process_Impl()
{
    if (SimulatesTouches())
        MouseAsTouch();
    else
        RunTouchFrame();
}

void UiTouchInputModule::Deactivate_Impl()
{
    UiPointerInputModule::Deactivate_Impl();
    ClearSelection();
}

void UiTouchInputModule::HandleTouchPress(UiPointerEventData* pointerEvent, bool pressed, bool released)
{
    PressAndRelease(pointerEvent, pressed, released, true);
}

void UiTouchInputModule::RunTouchFrame()
{
    Ref<UiTouchInputModule> keep(this);
    const int32_t count = Input::get_touchCount();
    for (int32_t i = 0; i < count; ++i)
    {
        bool pressed = false, released = false;
        Ref<UiPointerEventData> pointer = PointerDataForTouch(Input::GetTouch(i), pressed, released);
        HandleTouchPress(pointer.Get(), pressed, released);
        if (!released)
        {
            DeliverMoveEvents(pointer.Get());
            DeliverDragEvents(pointer.Get());
        }
        else
            ForgetPointerData(pointer.Get());
    }
    ReleaseVanishedTouches();
}

void UiTouchInputModule::ReleaseVanishedTouches()
{
    if (pointerData->get_Count() == 0)
        return;
    const int32_t count = Input::get_touchCount();
    UiListPoolLease<UiPointerEventData> vanished = LeaseList<UiPointerEventData>();
    for (auto entry : *pointerData)
    {
        bool present = false;
        for (int32_t i = 0; i < count && !present; ++i)
            present = Input::GetTouch(i).fingerId == entry.key;
        if (!present && entry.value != nullptr)
            vanished->Add(entry.value);
    }
    const int32_t vanishedCount = vanished->get_Count();
    for (int32_t i = 0; i < vanishedCount; ++i)
    {
        Ref<UiPointerEventData> pointer = vanished->get_Item(i);
        HandleTouchPress(pointer.Get(), false, true);
        ForgetPointerData(pointer.Get());
    }
}

void UiTouchInputModule::MouseAsTouch()
{
    Ref<UiTouchInputModule> keep(this);
    Ref<UiMouseFrame> mouse = PointerDataForMouse();
    Ref<UiMouseButtonFrame> leftFrame = mouse->FindButtonState(UiPointerButton::Left);
    Ref<UiButtonPointerRecord> left = leftFrame->eventData;
    Ref<UiPointerEventData> data = left->buttonData;
    if (left->WentDownThisFrame())
        data->set_delta(Vector2(0.0f, 0.0f));
    HandleTouchPress(data.Get(), left->WentDownThisFrame(), left->WentUpThisFrame());
    if (Input::GetMouseButton(0))
    {
        DeliverMoveEvents(data.Get());
        DeliverDragEvents(data.Get());
    }
}

Ref<System::String> UiTouchInputModule::ToString_Impl()
{
    std::string text = SimulatesTouches() ? "Input: mouse as a touch\n" : "Input: touches\n";
    if (SimulatesTouches())
    {
        Ref<UiPointerEventData> left = LatestPointerData(kLeftMousePointerId);
        if (left != nullptr)
        {
            Ref<System::String> leftText = left->ToString();
            text += leftText != nullptr ? leftText->ToUtf8() : std::string();
        }
        return System::String::New(text);
    }
    for (auto entry : *pointerData)
    {
        Ref<System::String> dataText = entry.value != nullptr ? entry.value->ToString() : Ref<System::String>();
        text += "Pointer " + std::to_string(entry.key) + ": " + (dataText != nullptr ? dataText->ToUtf8() : "") + "\n";
    }
    return System::String::New(text);
}
} // namespace OrvelEngine::UI
