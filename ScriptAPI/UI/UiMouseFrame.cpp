#include "ScriptAPI/UI/UiMouseFrame.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_ENUM(UiPressTransition, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiPressTransition");
ORVEL_DEFINE_CLASS(UiButtonPointerRecord, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI",
                   "UiButtonPointerRecord")
{
}
ORVEL_DEFINE_CLASS(UiMouseButtonFrame, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiMouseButtonFrame") {}
ORVEL_DEFINE_CLASS(UiMouseFrame, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiMouseFrame") {}

bool UiMouseFrame::AnyButtonPressedThisFrame()
{
    const int32_t count = buttonStates->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        managed::Ref<UiMouseButtonFrame> state = buttonStates->get_Item(i);
        if (state->eventData->WentDownThisFrame())
            return true;
    }
    return false;
}

bool UiMouseFrame::AnyButtonReleasedThisFrame()
{
    const int32_t count = buttonStates->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        managed::Ref<UiMouseButtonFrame> state = buttonStates->get_Item(i);
        if (state->eventData->WentUpThisFrame())
            return true;
    }
    return false;
}

managed::Ref<UiMouseButtonFrame> UiMouseFrame::FindButtonState(UiPointerButton button)
{
    const int32_t count = buttonStates->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        managed::Ref<UiMouseButtonFrame> state = buttonStates->get_Item(i);
        if (state->button == button)
            return state;
    }
    managed::Ref<UiMouseButtonFrame> added = managed::New<UiMouseButtonFrame>();
    added->button = button;
    added->eventData = managed::New<UiButtonPointerRecord>();
    buttonStates->Add(added);
    return added;
}

void UiMouseFrame::StoreButtonState(UiPointerButton button, UiPressTransition state, UiPointerEventData* data)
{
    managed::Ref<UiMouseButtonFrame> entry = FindButtonState(button);
    entry->eventData->pressState = state;
    entry->eventData->buttonData = data;
}
} // namespace OrvelEngine::UI
