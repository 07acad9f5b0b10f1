// The native bodies behind the script-side Input class: key and mouse-button states by code or name,
// the configured axes, the mouse, the frame's touches and the text typed this frame. They read the
// input manager and the touch snapshot; only the composition setters change input state. Names from
// scripts are table keys only and enter messages as arguments.
#include <string>

#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Input/TouchInput.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/ScriptBindings/BindingConversions.h"

// The script-side touch, named only for the call-site check of the by-value result.
namespace OrvelEngine
{
struct Touch;
} // namespace OrvelEngine

namespace
{
enum KeyStateBit
{
    kHeldOrDown,
    kWentDown,
    kWentUp,
};

bool ReadKeyBit(const InputManager& input, int32_t code, KeyStateBit bit)
{
    switch (bit)
    {
    case kHeldOrDown: return input.GetKey(code) || input.GetKeyDown(code);
    case kWentDown: return input.GetKeyDown(code);
    case kWentUp: return input.GetKeyUp(code);
    }
    return false;
}

bool KeyState(int32_t code, KeyStateBit bit)
{
    if (code == 0)
        return false;
    if (code < 0 || code >= kKeyCodeCount)
        RaiseOrvelException("Invalid KeyCode enum.");
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr && ReadKeyBit(*input, code, bit);
}

// Buttons -323 to 246 map onto the key codes 0 to 569; any other number answers false rather than
// reading outside the key states.
bool MouseButtonState(int32_t button, KeyStateBit bit)
{
    const int64_t code = static_cast<int64_t>(kMouseButtonKeyBase) + button;
    if (code < 0 || code >= kKeyCodeCount)
        return false;
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr && ReadKeyBit(*input, static_cast<int32_t>(code), bit);
}

bool Input_GetKeyInt(int32_t key) { return KeyState(key, kHeldOrDown); }
bool Input_GetKeyDownInt(int32_t key) { return KeyState(key, kWentDown); }
bool Input_GetKeyUpInt(int32_t key) { return KeyState(key, kWentUp); }

bool Input_GetKeyString(ScriptingStringPtr name)
{
    const std::string keyName = ScriptingStringToCpp(name);
    const int32_t code = KeyNameToCode(keyName);
    if (code == 0)
        RaiseOrvelException("Input Key named: %s is unknown", keyName.c_str());
    return KeyState(code, kHeldOrDown);
}

bool Input_GetMouseButton(int32_t button) { return MouseButtonState(button, kHeldOrDown); }
bool Input_GetMouseButtonDown(int32_t button) { return MouseButtonState(button, kWentDown); }
bool Input_GetMouseButtonUp(int32_t button) { return MouseButtonState(button, kWentUp); }

float Input_GetAxis(ScriptingStringPtr name)
{
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr ? input->GetAxis(ScriptingStringToCpp(name)) : 0.0f;
}

float Input_GetAxisRaw(ScriptingStringPtr name)
{
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr ? input->GetAxisRaw(ScriptingStringToCpp(name)) : 0.0f;
}

bool Input_GetButtonDown(ScriptingStringPtr name)
{
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr && input->GetButtonDown(ScriptingStringToCpp(name));
}

void Input_Get_MousePosition(Vector3f* value)
{
    const InputManager* input = GetInputManagerPtr();
    const Vector2f position = input != nullptr ? input->GetMousePosition() : Vector2f(0.0f, 0.0f);
    *value = Vector3f(position.x, position.y, 0.0f);
}

void Input_Get_MouseScrollDelta(Vector3f* value)
{
    const InputManager* input = GetInputManagerPtr();
    *value = input != nullptr ? Vector3f(input->GetMouseDelta()[2], input->GetMouseDelta()[3], 0.0f)
                              : Vector3f(0.0f, 0.0f, 0.0f);
}

ScriptingStringRef Input_Get_InputString()
{
    const InputManager* input = GetInputManagerPtr();
    return ScriptingStringFromCpp(input != nullptr ? input->GetInputString() : std::string());
}

int32_t Input_Get_TouchCount() { return static_cast<int32_t>(GetFrameTouchCount()); }

Touch Input_GetTouch(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(GetFrameTouchCount()))
        RaiseOrvelException("Index out of bounds.");
    Touch touch{};
    if (!GetFrameTouch(static_cast<unsigned>(index), touch))
        RaiseOrvelException("Internal error.");
    return touch;
}

bool Input_Get_MultiTouchEnabled() { return IsMultipleTouchEnabled(); }

void Input_Set_ImeCompositionMode(int32_t mode)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetCompositionMode(mode);
}

ScriptingStringRef Input_Get_CompositionString()
{
    const InputManager* input = GetInputManagerPtr();
    return ScriptingStringFromCpp(input != nullptr ? input->GetCompositionString() : std::string());
}

void Input_Set_CompositionCursorPos(const Vector2f* position)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetCompositionCursorPosition(position->x, position->y);
}

void RegisterInputBindings()
{
    RegisterInternalCall("OrvelEngine.Input::GetKeyInt", &Input_GetKeyInt);
    RegisterInternalCall("OrvelEngine.Input::GetKeyDownInt", &Input_GetKeyDownInt);
    RegisterInternalCall("OrvelEngine.Input::GetKeyUpInt", &Input_GetKeyUpInt);
    RegisterInternalCall("OrvelEngine.Input::GetKeyString", &Input_GetKeyString);
    RegisterInternalCall("OrvelEngine.Input::GetMouseButton", &Input_GetMouseButton);
    RegisterInternalCall("OrvelEngine.Input::GetMouseButtonDown", &Input_GetMouseButtonDown);
    RegisterInternalCall("OrvelEngine.Input::GetMouseButtonUp", &Input_GetMouseButtonUp);
    RegisterInternalCall("OrvelEngine.Input::GetAxis", &Input_GetAxis);
    RegisterInternalCall("OrvelEngine.Input::GetAxisRaw", &Input_GetAxisRaw);
    RegisterInternalCall("OrvelEngine.Input::GetButtonDown", &Input_GetButtonDown);
    RegisterInternalCall("OrvelEngine.Input::INTERNAL_get_mousePosition", &Input_Get_MousePosition);
    RegisterInternalCall("OrvelEngine.Input::INTERNAL_get_mouseScrollDelta", &Input_Get_MouseScrollDelta);
    RegisterInternalCall("OrvelEngine.Input::get_inputString", &Input_Get_InputString);
    RegisterInternalCall("OrvelEngine.Input::get_touchCount", &Input_Get_TouchCount);
    RegisterInternalCall("OrvelEngine.Input::GetTouch", reinterpret_cast<const void*>(&Input_GetTouch),
                         managed::CppSignatureOf<OrvelEngine::Touch, int32_t>());
    RegisterInternalCall("OrvelEngine.Input::get_multiTouchEnabled", &Input_Get_MultiTouchEnabled);
    RegisterInternalCall("OrvelEngine.Input::set_imeCompositionMode", &Input_Set_ImeCompositionMode);
    RegisterInternalCall("OrvelEngine.Input::get_compositionString", &Input_Get_CompositionString);
    RegisterInternalCall("OrvelEngine.Input::INTERNAL_set_compositionCursorPos", &Input_Set_CompositionCursorPos);
}

const bool s_InputBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterInputBindings);
    return true;
}();
} // namespace
