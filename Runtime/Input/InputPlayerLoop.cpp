#include "Runtime/Input/InputPlayerLoop.h"

#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/NativeMessageDispatch.h"
#include "Runtime/Input/ScriptMessageQueue.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Player/PlayerLoopHooks.h"

namespace
{
bool s_ResetRequestAtStart = false;

void DispatchQueuedNativeMessages() { DispatchNativeMessages(GetScriptMessageQueue()); }

// The quit request of scripts lives in the input manager; the host checks it after each frame.
void SetInputQuitRequest()
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetShouldQuit(true);
}

bool IsInputQuitRequested()
{
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr && input->ShouldQuit();
}
} // namespace

void UpdateScreenPointerState()
{
    const InputManager* input = GetInputManagerPtr();
    ScreenManager* screen = GetScreenManagerPtr();
    if (input == nullptr || screen == nullptr)
        return;
    const Vector2f& mouse = input->GetMousePosition();
    screen->SetCursorInsideWindow(mouse.x >= 0.0f && mouse.x <= static_cast<float>(screen->GetWidth()) &&
                                  mouse.y >= 0.0f && mouse.y <= static_cast<float>(screen->GetHeight()));
}

void InputProcessFrameStart()
{
    InputManager* input = GetInputManagerPtr();
    if (input == nullptr)
        return;
    s_ResetRequestAtStart = input->GetResetRequest();
    if (IsScenePlaying())
        input->ProcessInput();
}

void InputEndOfFrame()
{
    // No GUI event outlives its frame: what no receiver used and no script popped goes here.
    GetInputEventQueue().Clear();
    InputManager* input = GetInputManagerPtr();
    if (input == nullptr)
        return;
    input->ClearFrameInput();
    if (!s_ResetRequestAtStart && input->GetResetRequest())
        input->ResetInputAxes();
    s_ResetRequestAtStart = input->GetResetRequest();
}

void InstallInputPlayerLoopSlots()
{
    PlayerLoopSlots& slots = GetPlayerLoopSlots();
    slots.updateScreenPointerState = &UpdateScreenPointerState;
    slots.processInput = &InputProcessFrameStart;
    slots.inputEndOfFrame = &InputEndOfFrame;
    slots.dispatchNativeMessages = &DispatchQueuedNativeMessages;
    EngineStartupSlots& startup = GetEngineStartupSlots();
    startup.setInputQuitRequest = &SetInputQuitRequest;
    startup.isInputQuitRequested = &IsInputQuitRequested;
}

void RemoveInputPlayerLoopSlots()
{
    PlayerLoopSlots& slots = GetPlayerLoopSlots();
    slots.updateScreenPointerState = nullptr;
    slots.processInput = nullptr;
    slots.inputEndOfFrame = nullptr;
    slots.dispatchNativeMessages = nullptr;
    EngineStartupSlots& startup = GetEngineStartupSlots();
    startup.setInputQuitRequest = nullptr;
    startup.isInputQuitRequested = nullptr;
}
