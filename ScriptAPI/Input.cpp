#include "ScriptAPI/Input.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_STRUCT(Touch, "OrvelEngine.dll", "OrvelEngine", "Touch") {}

ORVEL_DEFINE_CLASS(Input, System::Object, "OrvelEngine.dll", "OrvelEngine", "Input")
{
    c.Sealed();
}

bool Input::GetKeyInt(int32_t key)
{
    return ORVEL_ICALL(bool (*)(int32_t), "OrvelEngine.Input::GetKeyInt(System.Int32)")(key);
}

bool Input::GetKeyString(System::String* name)
{
    return ORVEL_ICALL(bool (*)(System::String*), "OrvelEngine.Input::GetKeyString(System.String)")(name);
}

bool Input::GetKeyUpInt(int32_t key)
{
    return ORVEL_ICALL(bool (*)(int32_t), "OrvelEngine.Input::GetKeyUpInt(System.Int32)")(key);
}

bool Input::GetKeyDownInt(int32_t key)
{
    return ORVEL_ICALL(bool (*)(int32_t), "OrvelEngine.Input::GetKeyDownInt(System.Int32)")(key);
}

float Input::GetAxis(System::String* axisName)
{
    return ORVEL_ICALL(float (*)(System::String*), "OrvelEngine.Input::GetAxis(System.String)")(axisName);
}

float Input::GetAxisRaw(System::String* axisName)
{
    return ORVEL_ICALL(float (*)(System::String*), "OrvelEngine.Input::GetAxisRaw(System.String)")(axisName);
}

bool Input::GetButtonDown(System::String* buttonName)
{
    return ORVEL_ICALL(bool (*)(System::String*), "OrvelEngine.Input::GetButtonDown(System.String)")(buttonName);
}

bool Input::GetMouseButton(int32_t button)
{
    return ORVEL_ICALL(bool (*)(int32_t), "OrvelEngine.Input::GetMouseButton(System.Int32)")(button);
}

bool Input::GetMouseButtonDown(int32_t button)
{
    return ORVEL_ICALL(bool (*)(int32_t), "OrvelEngine.Input::GetMouseButtonDown(System.Int32)")(button);
}

bool Input::GetMouseButtonUp(int32_t button)
{
    return ORVEL_ICALL(bool (*)(int32_t), "OrvelEngine.Input::GetMouseButtonUp(System.Int32)")(button);
}

Vector3 Input::get_mousePosition()
{
    Vector3 value{};
    ORVEL_ICALL(void (*)(Vector3*), "OrvelEngine.Input::INTERNAL_get_mousePosition(OrvelEngine.Vector3&)")(&value);
    return value;
}

Vector2 Input::get_mouseScrollDelta()
{
    Vector3 value{};
    ORVEL_ICALL(void (*)(Vector3*), "OrvelEngine.Input::INTERNAL_get_mouseScrollDelta(OrvelEngine.Vector3&)")(&value);
    return Vector2(value.x, value.y);
}

Ref<System::String> Input::get_inputString()
{
    return ORVEL_ICALL(Ref<System::String> (*)(), "OrvelEngine.Input::get_inputString()")();
}

Ref<managed::Array<Touch>> Input::get_touches()
{
    const int32_t count = get_touchCount();  // read once: the array has exactly this many
    Ref<managed::Array<Touch>> touches = managed::Array<Touch>::New(count);
    for (int32_t i = 0; i < count; ++i)
        (*touches)[i] = GetTouch(i);
    return touches;
}

Touch Input::GetTouch(int32_t index)
{
    return ORVEL_ICALL(Touch (*)(int32_t), "OrvelEngine.Input::GetTouch(System.Int32)")(index);
}

int32_t Input::get_touchCount()
{
    return ORVEL_ICALL(int32_t (*)(), "OrvelEngine.Input::get_touchCount()")();
}

bool Input::get_multiTouchEnabled()
{
    return ORVEL_ICALL(bool (*)(), "OrvelEngine.Input::get_multiTouchEnabled()")();
}

void Input::set_imeCompositionMode(int32_t mode)
{
    ORVEL_ICALL(void (*)(int32_t), "OrvelEngine.Input::set_imeCompositionMode(OrvelEngine.IMECompositionMode)")(mode);
}

Ref<System::String> Input::get_compositionString()
{
    return ORVEL_ICALL(Ref<System::String> (*)(), "OrvelEngine.Input::get_compositionString()")();
}

void Input::set_compositionCursorPos(Vector2 position)
{
    Vector2 local = position;
    ORVEL_ICALL(void (*)(Vector2*), "OrvelEngine.Input::INTERNAL_set_compositionCursorPos(OrvelEngine.Vector2&)")(&local);
}
} // namespace OrvelEngine
