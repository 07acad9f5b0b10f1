#include "Classes/Orvel/HostInputEntries.h"

#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Input/MotionSensors.h"

void HostPushAccelerometer(float x, float y, float z, double timestamp) { QueueAccelerationEvent(x, y, z, timestamp); }
void HostSetGyroRotationRate(float x, float y, float z) { SetGyroRotationRate(Vector3f(x, y, z)); }
void HostSetGyroRotationRateUnbiased(float x, float y, float z) { SetGyroRotationRateUnbiased(Vector3f(x, y, z)); }
void HostSetGravity(float x, float y, float z) { SetGravity(Vector3f(x, y, z)); }
void HostSetUserAcceleration(float x, float y, float z) { SetUserAcceleration(Vector3f(x, y, z)); }
void HostSetAttitude(float x, float y, float z, float w) { SetAttitude(Quaternionf(x, y, z, w)); }

void HostSetJoystickAxis(int32_t joystick, int32_t axis, float value)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetJoystickPosition(joystick, axis, value);
}

void HostSetJoystickButton(int32_t keyCode, bool down)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetKeyState(keyCode, down);
}

namespace
{
constexpr int32_t kKeyTab = 9, kKeyRightShift = 303, kKeyLeftShift = 304;

// The shift keys as they are between the strokes: several strokes may come in one frame, in which the input
// manager still counts a released key as held.
bool s_ShiftHeld[2] = {false, false};

// The GUI's record of a key stroke: the character for printable keys (a letter in capitals while shift is held)
// and tab, the shift modifier (bit 0).
void QueueGUIKeyEvent(int32_t keyCode, bool down)
{
    if (keyCode == kKeyLeftShift || keyCode == kKeyRightShift)
        s_ShiftHeld[keyCode == kKeyLeftShift ? 0 : 1] = down;
    InputEvent event;
    event.type = down ? kInputEventKeyPress : kInputEventKeyRelease;
    event.keyCode = static_cast<uint16_t>(keyCode);
    const bool shift = s_ShiftHeld[0] || s_ShiftHeld[1];
    int32_t character = keyCode == kKeyTab || (keyCode >= 32 && keyCode < 127) ? keyCode : 0;
    if (shift && character >= 'a' && character <= 'z')
        character += 'A' - 'a';
    event.character = static_cast<uint16_t>(character);
    event.modifiers = shift ? 1 : 0;
    GetInputEventQueue().Push(event);
}
} // namespace

void HostSetKey(int32_t keyCode, bool down)
{
    InputManager* input = GetInputManagerPtr();
    if (input != nullptr)
        input->SetKeyState(keyCode, down);
    QueueGUIKeyEvent(keyCode, down);
}

void HostAppendInputString(const char* utf8)
{
    if (InputManager* input = GetInputManagerPtr(); input != nullptr && utf8 != nullptr)
        input->AppendInputString(utf8);
}

int32_t HostKeyCodeFromName(const char* name) { return name != nullptr ? KeyNameToCode(name) : 0; }
