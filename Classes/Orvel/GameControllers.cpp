#include "Classes/Orvel/GameControllers.h"

#include <algorithm>
#include <atomic>
#include <bitset>
#include <cstdio>

#include "Classes/Orvel/HostInputEntries.h"
#include "Platform/Host/HostClasses.h"
#include "Platform/Host/HostGameController.h"
#include "Runtime/Input/InputSlots.h"

namespace
{
enum
{
    kPauseLatchCount = 4,
    kCachedJoysticks = 12,
    kCachedButtons = 20,
};

// The framework's controller class and its "controllers" method, found once.
host::HostClass* s_ControllerClass = nullptr;
host::HostMethodImp s_Controllers;
bool s_Initialised = false;
// Toggled by the framework's pause handler, read and cleared by the frame's poll.
std::atomic<uint8_t> s_PauseLatches[kPauseLatchCount];
// Key codes of "joystick <j> button <b>" (index j) and "joystick button <b>" (index 0), found once.
int32_t s_KeyCodes[kCachedJoysticks][kCachedButtons];
// Each joystick's own button states, so "joystick button <b>" is held while any joystick holds b: set from
// one controller's poll alone, it would go up and down again within a frame as controllers disagree.
std::bitset<kCachedButtons> s_Held[kCachedJoysticks];

const host::GameControllerList* ControllerList()
{
    if (!s_Controllers)
        return nullptr;
    return reinterpret_cast<const host::GameControllerList*>(s_Controllers(nullptr, 0));
}

void PauseHandler(host::GameController* controller)
{
    const host::GameControllerList* list = ControllerList();
    if (list == nullptr)
        return;
    auto found = std::find_if(list->begin(), list->end(), [controller](const auto& c) { return c.get() == controller; });
    const size_t index = static_cast<size_t>(found - list->begin());
    if (found != list->end() && index < kPauseLatchCount)
        s_PauseLatches[index].fetch_xor(1, std::memory_order_acq_rel);
}

int32_t KeyCode(int32_t joystick, int32_t button)
{
    const bool cached = joystick >= 0 && joystick < kCachedJoysticks && button >= 0 && button < kCachedButtons;
    if (cached && s_KeyCodes[joystick][button] != 0)
        return s_KeyCodes[joystick][button];
    char name[48];
    if (joystick == 0)
        std::snprintf(name, sizeof(name), "joystick button %d", button);
    else
        std::snprintf(name, sizeof(name), "joystick %d button %d", joystick, button);
    const int32_t code = HostKeyCodeFromName(name);
    if (cached)
        s_KeyCodes[joystick][button] = code;
    return code;
}

void SetAxes(int32_t joystick, const host::DirectionPad& pad, int32_t firstAxis)
{
    HostSetJoystickAxis(joystick, firstAxis, pad.x);
    HostSetJoystickAxis(joystick, firstAxis + 1, -pad.y);
}

void SetCommonButtons(int32_t j, const host::Gamepad& g)
{
    SetJoystickButton(j, 4, g.dpad.up);
    SetJoystickButton(j, 5, g.dpad.right);
    SetJoystickButton(j, 6, g.dpad.down);
    SetJoystickButton(j, 7, g.dpad.left);
    SetJoystickButton(j, 14, g.buttonA);
    SetJoystickButton(j, 13, g.buttonB);
    SetJoystickButton(j, 12, g.buttonY);
    SetJoystickButton(j, 15, g.buttonX);
    SetJoystickButton(j, 8, g.leftShoulder);
    SetJoystickButton(j, 9, g.rightShoulder);
}

void PollController(host::GameController& controller, size_t index)
{
    const int32_t j = static_cast<int32_t>(index) + 1;
    if (!controller.controllerPausedHandler())
        controller.setControllerPausedHandler(PauseHandler);
    if (controller.extendedGamepad)
    {
        const host::ExtendedGamepad& e = *controller.extendedGamepad;
        SetAxes(j, e.leftThumbstick, 0);
        SetAxes(j, e.rightThumbstick, 2);
        SetCommonButtons(j, e);
        SetJoystickButton(j, 10, e.leftTrigger);
        SetJoystickButton(j, 11, e.rightTrigger);
    }
    else if (controller.gamepad)
    {
        SetAxes(j, controller.gamepad->dpad, 0);
        SetCommonButtons(j, *controller.gamepad);
    }
    bool paused = false;
    if (index < kPauseLatchCount)
        paused = s_PauseLatches[index].exchange(0, std::memory_order_acq_rel) != 0;
    SetJoystickButton(j, 0, paused);
}
} // namespace

void InitGameControllers()
{
    if (s_Initialised)
        return;
    s_Initialised = true;
    if (host::HostBundle* bundle = host::BundleWithPath(host::kGameControllerFrameworkPath); bundle != nullptr && bundle->Load())
    {
        host::HostClass* controllerClass = bundle->ClassNamed("GCController");
        const host::HostMethod* method =
            controllerClass != nullptr ? controllerClass->FindMethod("controllers", host::kHostClassMethod) : nullptr;
        if (method != nullptr && method->imp)
        {
            s_ControllerClass = controllerClass;
            s_Controllers = method->imp;
        }
    }
    GetInputSlots().pollGameControllers = UpdateGameControllers;
}

void UpdateGameControllers()
{
    const host::GameControllerList* list = ControllerList();
    if (list == nullptr)
        return;
    // The count is read again after each controller: a handler may change the list.
    for (size_t i = 0; i < list->size(); i++)
    {
        std::shared_ptr<host::GameController> controller = (*list)[i];
        if (controller)
            PollController(*controller, i);
    }
    // A controller that went away holds nothing any more.
    for (size_t j = list->size() + 1; j < kCachedJoysticks; j++)
        for (int32_t b = 0; b < kCachedButtons; b++)
            if (s_Held[j][static_cast<size_t>(b)])
                SetJoystickButton(static_cast<int32_t>(j), b, false);
    std::bitset<kCachedButtons> anyHeld;
    for (const std::bitset<kCachedButtons>& held : s_Held)
        anyHeld |= held;
    for (int32_t b = 0; b < kCachedButtons; b++)
        if (const int32_t any = KeyCode(0, b); any != 0 && !anyHeld[static_cast<size_t>(b)])
            HostSetJoystickButton(any, false);
}

void SetJoystickButton(int32_t joystick, int32_t button, bool down)
{
    // Code 0 (no key) is what an unknown name gives: nothing to set.
    if (const int32_t own = KeyCode(joystick, button); own != 0)
        HostSetJoystickButton(own, down);
    if (joystick > 0 && joystick < kCachedJoysticks && button >= 0 && button < kCachedButtons)
        s_Held[joystick][static_cast<size_t>(button)] = down;
    // A press reaches the any-joystick key at once; a release waits for the poll's end, when every
    // controller has said whether it still holds the button.
    if (const int32_t any = KeyCode(0, button); any != 0 && down)
        HostSetJoystickButton(any, true);
}

void ShutdownGameControllers()
{
    s_ControllerClass = nullptr;
    s_Controllers = nullptr;
    s_Initialised = false;
    for (std::atomic<uint8_t>& latch : s_PauseLatches)
        latch.store(0, std::memory_order_relaxed);
    std::fill(&s_KeyCodes[0][0], &s_KeyCodes[0][0] + kCachedJoysticks * kCachedButtons, 0);
    for (std::bitset<kCachedButtons>& held : s_Held)
        held.reset();
    if (GetInputSlots().pollGameControllers == UpdateGameControllers)
        GetInputSlots().pollGameControllers = nullptr;
}
