#pragma once
// OrvelEngine.Input: keys, mouse, axes, touches and the input-method composition for scripts, read
// from the engine's input state of the current frame. Key codes travel as their int values.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvelEngine
{
// One finger in the current frame: 40 bytes laid out as the engine's touch record.
struct Touch
{
    ORVEL_STRUCT(Touch)
    ORVEL_DECLARE_FIELD(fingerId, int32_t);       // the touch's slot (0 to 127); slots are reused
    ORVEL_DECLARE_FIELD(position, Vector2);       // screen pixels, origin bottom-left
    ORVEL_DECLARE_FIELD(rawPosition, Vector2);    // as the view reported it
    ORVEL_DECLARE_FIELD(positionDelta, Vector2);  // moved this frame
    ORVEL_DECLARE_FIELD(timeDelta, float);        // seconds between this frame's events
    ORVEL_DECLARE_FIELD(tapCount, int32_t);
    ORVEL_DECLARE_FIELD(phase, int32_t);          // 0 began, 1 moved, 2 stationary, 3 ended, 4 cancelled

    int32_t get_fingerId() const { return fingerId; }
    ORVEL_EXPOSE(get_fingerId);
    Vector2 get_position() const { return position; }
    ORVEL_EXPOSE(get_position);
    Vector2 get_rawPosition() const { return rawPosition; }
    ORVEL_EXPOSE(get_rawPosition);
    Vector2 get_deltaPosition() const { return positionDelta; }
    ORVEL_EXPOSE(get_deltaPosition);
    float get_deltaTime() const { return timeDelta; }
    ORVEL_EXPOSE(get_deltaTime);
    int32_t get_tapCount() const { return tapCount; }
    ORVEL_EXPOSE(get_tapCount);
    int32_t get_phase() const { return phase; }
    ORVEL_EXPOSE(get_phase);
};
static_assert(sizeof(Touch) == 40, "touches cross to the engine as 40-byte records");

class Input : public System::Object
{
    ORVEL_CLASS(Input)
public:
    ORVEL_DECLARE_STATIC_METHOD(GetKeyInt, bool(int32_t key));
    ORVEL_DECLARE_STATIC_METHOD(GetKeyString, bool(System::String* name));
    ORVEL_DECLARE_STATIC_METHOD(GetKeyUpInt, bool(int32_t key));
    ORVEL_DECLARE_STATIC_METHOD(GetKeyDownInt, bool(int32_t key));
    // "Invalid KeyCode enum." outside 0 to 569; an unknown name: "Input Key named: ... is unknown".
    static bool GetKey(System::String* name) { return GetKeyString(name); }
    ORVEL_EXPOSE_AS(GetKey, bool (*)(System::String*));
    static bool GetKey(int32_t key) { return GetKeyInt(key); }
    ORVEL_EXPOSE_AS(GetKey, bool (*)(int32_t));
    static bool GetKeyDown(int32_t key) { return GetKeyDownInt(key); }
    ORVEL_EXPOSE(GetKeyDown);
    static bool GetKeyUp(int32_t key) { return GetKeyUpInt(key); }
    ORVEL_EXPOSE(GetKeyUp);

    ORVEL_DECLARE_STATIC_METHOD(GetAxis, float(System::String* axisName));
    ORVEL_DECLARE_STATIC_METHOD(GetAxisRaw, float(System::String* axisName));
    ORVEL_DECLARE_STATIC_METHOD(GetButtonDown, bool(System::String* buttonName));
    ORVEL_DECLARE_STATIC_METHOD(GetMouseButton, bool(int32_t button));
    ORVEL_DECLARE_STATIC_METHOD(GetMouseButtonDown, bool(int32_t button));
    ORVEL_DECLARE_STATIC_METHOD(GetMouseButtonUp, bool(int32_t button));
    ORVEL_DECLARE_STATIC_METHOD(get_mousePosition, Vector3());   // z is always 0
    ORVEL_DECLARE_STATIC_METHOD(get_mouseScrollDelta, Vector2());
    // No mouse on a touch device; touches are always supported.
    static bool get_mousePresent() { return false; }
    ORVEL_EXPOSE(get_mousePresent);
    static bool get_touchSupported() { return true; }
    ORVEL_EXPOSE(get_touchSupported);
    ORVEL_DECLARE_STATIC_METHOD(get_inputString, managed::Ref<System::String>());

    // The frame's touches in slot order; an empty array (never null) without touches.
    ORVEL_DECLARE_STATIC_METHOD(get_touches, managed::Ref<managed::Array<Touch>>());
    // "Index out of bounds." outside 0 to touchCount - 1.
    ORVEL_DECLARE_STATIC_METHOD(GetTouch, Touch(int32_t index));
    ORVEL_DECLARE_STATIC_METHOD(get_touchCount, int32_t());
    ORVEL_DECLARE_STATIC_METHOD(get_multiTouchEnabled, bool());

    ORVEL_DECLARE_STATIC_METHOD(set_imeCompositionMode, void(int32_t mode));
    ORVEL_DECLARE_STATIC_METHOD(get_compositionString, managed::Ref<System::String>());
    ORVEL_DECLARE_STATIC_METHOD(set_compositionCursorPos, void(Vector2 position));
};
} // namespace OrvelEngine
