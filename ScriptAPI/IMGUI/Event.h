#pragma once
// OrvelEngine.Event: one input or GUI event as GUI code sees it, a script object over a native event record.
// The engine keeps one master event and makes it current before GUI code runs; controls read the current event,
// ask for its type as one control sees it and use it once consumed. Key strings ("#a", "^&x", "page up") build
// keyboard events.
#include <cstdint>

#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/IMGUI/EventEnums.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvelEngine
{
class Event : public System::Object
{
    ORVEL_CLASS(Event)
public:
    using KeyNames = System::Collections::Generic::Dictionary<System::String, int32_t>;

    // The native event; the engine reads the first field as it.
    ORVEL_DECLARE_FIELD_WITH(m_Ptr, (.Private()), void*);
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_Current, (.Private()), managed::Ref<Event>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_MasterEvent, (.Private()), managed::Ref<Event>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_KeyNames, (.Private()), managed::Ref<KeyNames>);

    void Ctor();
    // A copy of every field; null raises ArgumentException.
    void Ctor(Event* other);
    ORVEL_EXPOSE_CONSTRUCTOR(Event*);
    // Over a native event someone else keeps.
    void Ctor(void* ptr);
    ORVEL_EXPOSE_CONSTRUCTOR(void*);
    void Finalize();

    // The type as the GUI lets the running pass see it; set stores the raw type.
    ORVEL_DECLARE_METHOD(get_type, EventType());
    ORVEL_DECLARE_METHOD(set_type, void(EventType value));
    ORVEL_DECLARE_METHOD(get_rawType, EventType());
    ORVEL_DECLARE_METHOD(get_mousePosition, Vector2());
    ORVEL_DECLARE_METHOD(set_mousePosition, void(Vector2 value));
    ORVEL_DECLARE_METHOD(get_delta, Vector2());
    ORVEL_DECLARE_METHOD(set_delta, void(Vector2 value));
    ORVEL_DECLARE_METHOD(get_button, int32_t());
    ORVEL_DECLARE_METHOD(set_button, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_modifiers, EventModifiers());
    ORVEL_DECLARE_METHOD(set_modifiers, void(EventModifiers value));
    ORVEL_DECLARE_METHOD(get_pressure, float());
    ORVEL_DECLARE_METHOD(set_pressure, void(float value));
    ORVEL_DECLARE_METHOD(get_clickCount, int32_t());
    ORVEL_DECLARE_METHOD(set_clickCount, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_character, char16_t());
    ORVEL_DECLARE_METHOD(set_character, void(char16_t value));
    ORVEL_DECLARE_METHOD(get_commandName, managed::Ref<System::String>());
    // Accepted and ignored: scripts cannot name commands.
    ORVEL_DECLARE_METHOD(set_commandName, void(System::String* value));
    ORVEL_DECLARE_METHOD(get_keyCode, KeyCode());
    ORVEL_DECLARE_METHOD(set_keyCode, void(KeyCode value));

    // One modifier bit read, or written by a read and a write of the modifiers (bit 64 has no writer).
    ORVEL_DECLARE_METHOD(ModifierFlag, bool(EventModifiers bit));
    ORVEL_DECLARE_METHOD(SetModifierFlag, void(EventModifiers bit, bool value));
    ORVEL_DECLARE_METHOD(get_shift, bool());
    ORVEL_DECLARE_METHOD(set_shift, void(bool value));
    ORVEL_DECLARE_METHOD(get_control, bool());
    ORVEL_DECLARE_METHOD(set_control, void(bool value));
    ORVEL_DECLARE_METHOD(get_alt, bool());
    ORVEL_DECLARE_METHOD(set_alt, void(bool value));
    ORVEL_DECLARE_METHOD(get_command, bool());
    ORVEL_DECLARE_METHOD(set_command, void(bool value));
    ORVEL_DECLARE_METHOD(get_numeric, bool());
    ORVEL_DECLARE_METHOD(set_numeric, void(bool value));
    ORVEL_DECLARE_METHOD(get_capsLock, bool());
    ORVEL_DECLARE_METHOD(set_capsLock, void(bool value));
    ORVEL_DECLARE_METHOD(get_functionKey, bool());
    ORVEL_DECLARE_METHOD(IsKeyEvent, bool());
    ORVEL_DECLARE_METHOD(IsMouseEvent, bool());

    ORVEL_DECLARE_METHOD(Use, void());
    ORVEL_DECLARE_METHOD(GetTypeForControl, EventType(int32_t controlID));
    static bool PopEvent(Event* outEvent);
    ORVEL_EXPOSE(PopEvent);
    static int32_t GetEventCount();
    ORVEL_EXPOSE(GetEventCount);
    static managed::Ref<Event> CurrentEvent();
    ORVEL_EXPOSE(CurrentEvent);
    // Null makes the master event current again.
    static void set_CurrentEvent(Event* value);
    ORVEL_EXPOSE(set_CurrentEvent);
    // Called by the engine by this name before GUI code runs.
    static void Internal_MakeMasterEventCurrent();
    ORVEL_EXPOSE(Internal_MakeMasterEventCurrent);
    static managed::Ref<Event> FromKeyString(System::String* key);
    ORVEL_EXPOSE(FromKeyString);

    int32_t GetHashCode_Impl();
    ORVEL_EXPOSE_GETHASHCODE();
    bool Equals_Impl(System::Object* other);
    ORVEL_EXPOSE_EQUALS();
    managed::Ref<System::String> ToString_Impl();
    ORVEL_EXPOSE_TOSTRING();

private:
    void Init();
    void Cleanup();
    void InitCopy(Event* other);
    void InitPtr(void* ptr);
    static void Internal_SetNativeEvent(void* ptr);
    static KeyNames* KeyNameTable();
};
} // namespace OrvelEngine
