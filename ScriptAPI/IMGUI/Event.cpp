#include "ScriptAPI/IMGUI/Event.h"

#include <atomic>
#include <bit>

#include "Platform/Bcl/Formatting.h"
#include "Platform/Managed/Arithmetic.h"
#include "Platform/Managed/EnumNames.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/MakeOnce.h"

namespace OrvelEngine
{
using managed::Ref;
using System::String;

namespace
{
constexpr float kSamePositionDistanceSquared = 9.9999994e-11f;

bool IsKeyType(EventType type) { return type == EventType::KeyDown || type == EventType::KeyUp; }
bool IsMouseType(EventType type) { return type >= EventType::MouseDown && type <= EventType::MouseDrag; }
} // namespace

// Freeing the native event is engine work: the finalizer runs on the main thread.
ORVEL_DEFINE_CLASS(Event, System::Object, "OrvelEngine.dll", "OrvelEngine", "Event")
{
    c.Sealed();
    c.Finalizer<&Event::Finalize>(true);
}

void Event::Ctor()
{
    Init();
}

void Event::Ctor(Event* other)
{
    if (other == nullptr)
        managed::RaiseArgument("Event to copy from is null.");
    InitCopy(other);
}

void Event::Ctor(void* ptr)
{
    InitPtr(ptr);
}

void Event::Init() { ORVEL_ICALL(void (*)(Event*), "OrvelEngine.Event::Init()")(this); }
void Event::Cleanup() { ORVEL_ICALL(void (*)(Event*), "OrvelEngine.Event::Cleanup()")(this); }
void Event::InitCopy(Event* other)
{
    ORVEL_ICALL(void (*)(Event*, Event*), "OrvelEngine.Event::InitCopy(OrvelEngine.Event)")(this, other);
}
void Event::InitPtr(void* ptr)
{
    ORVEL_ICALL(void (*)(Event*, void*), "OrvelEngine.Event::InitPtr(System.IntPtr)")(this, ptr);
}

// The engine frees only the records it made for script events: an event over the GUI's current record leaves it.
void Event::Finalize()
{
    Cleanup();
}

EventType Event::get_type()
{
    return EventType(ORVEL_ICALL(int32_t (*)(Event*), "OrvelEngine.Event::get_type()")(this));
}
void Event::set_type(EventType value)
{
    ORVEL_ICALL(void (*)(Event*, int32_t), "OrvelEngine.Event::set_type(OrvelEngine.EventType)")(this, int32_t(value));
}
EventType Event::get_rawType()
{
    return EventType(ORVEL_ICALL(int32_t (*)(Event*), "OrvelEngine.Event::get_rawType()")(this));
}
Vector2 Event::get_mousePosition()
{
    Vector2 value(0.0f, 0.0f);
    ORVEL_ICALL(void (*)(Event*, Vector2*), "OrvelEngine.Event::Internal_GetMousePosition(OrvelEngine.Vector2&)")(this, &value);
    return value;
}
void Event::set_mousePosition(Vector2 value)
{
    ORVEL_ICALL(void (*)(Event*, Vector2*),
                "OrvelEngine.Event::INTERNAL_CALL_Internal_SetMousePosition(OrvelEngine.Event,OrvelEngine.Vector2&)")(
        this, &value);
}
Vector2 Event::get_delta()
{
    Vector2 value(0.0f, 0.0f);
    ORVEL_ICALL(void (*)(Event*, Vector2*), "OrvelEngine.Event::Internal_GetMouseDelta(OrvelEngine.Vector2&)")(this, &value);
    return value;
}
void Event::set_delta(Vector2 value)
{
    ORVEL_ICALL(void (*)(Event*, Vector2*),
                "OrvelEngine.Event::INTERNAL_CALL_Internal_SetMouseDelta(OrvelEngine.Event,OrvelEngine.Vector2&)")(this, &value);
}
int32_t Event::get_button() { return ORVEL_ICALL(int32_t (*)(Event*), "OrvelEngine.Event::get_button()")(this); }
void Event::set_button(int32_t value)
{
    ORVEL_ICALL(void (*)(Event*, int32_t), "OrvelEngine.Event::set_button(System.Int32)")(this, value);
}
EventModifiers Event::get_modifiers()
{
    return EventModifiers(ORVEL_ICALL(int32_t (*)(Event*), "OrvelEngine.Event::get_modifiers()")(this));
}
void Event::set_modifiers(EventModifiers value)
{
    ORVEL_ICALL(void (*)(Event*, int32_t), "OrvelEngine.Event::set_modifiers(OrvelEngine.EventModifiers)")(this,
                                                                                                        int32_t(value));
}
float Event::get_pressure() { return ORVEL_ICALL(float (*)(Event*), "OrvelEngine.Event::get_pressure()")(this); }
void Event::set_pressure(float value)
{
    ORVEL_ICALL(void (*)(Event*, float), "OrvelEngine.Event::set_pressure(System.Single)")(this, value);
}
int32_t Event::get_clickCount() { return ORVEL_ICALL(int32_t (*)(Event*), "OrvelEngine.Event::get_clickCount()")(this); }
void Event::set_clickCount(int32_t value)
{
    ORVEL_ICALL(void (*)(Event*, int32_t), "OrvelEngine.Event::set_clickCount(System.Int32)")(this, value);
}
char16_t Event::get_character() { return ORVEL_ICALL(char16_t (*)(Event*), "OrvelEngine.Event::get_character()")(this); }
void Event::set_character(char16_t value)
{
    ORVEL_ICALL(void (*)(Event*, char16_t), "OrvelEngine.Event::set_character(System.Char)")(this, value);
}
Ref<String> Event::get_commandName()
{
    return ORVEL_ICALL(Ref<String> (*)(Event*), "OrvelEngine.Event::get_commandName()")(this);
}
void Event::set_commandName(String* value)
{
    ORVEL_ICALL(void (*)(Event*, String*), "OrvelEngine.Event::set_commandName(System.String)")(this, value);
}
KeyCode Event::get_keyCode()
{
    return KeyCode(ORVEL_ICALL(int32_t (*)(Event*), "OrvelEngine.Event::get_keyCode()")(this));
}
void Event::set_keyCode(KeyCode value)
{
    ORVEL_ICALL(void (*)(Event*, int32_t), "OrvelEngine.Event::set_keyCode(OrvelEngine.KeyCode)")(this, int32_t(value));
}

bool Event::ModifierFlag(EventModifiers bit) { return (int32_t(get_modifiers()) & int32_t(bit)) != 0; }
void Event::SetModifierFlag(EventModifiers bit, bool value)
{
    const int32_t modifiers = int32_t(get_modifiers());
    set_modifiers(EventModifiers(value ? modifiers | int32_t(bit) : modifiers & ~int32_t(bit)));
}
bool Event::get_shift() { return ModifierFlag(EventModifiers::Shift); }
void Event::set_shift(bool value) { SetModifierFlag(EventModifiers::Shift, value); }
bool Event::get_control() { return ModifierFlag(EventModifiers::Control); }
void Event::set_control(bool value) { SetModifierFlag(EventModifiers::Control, value); }
bool Event::get_alt() { return ModifierFlag(EventModifiers::Alt); }
void Event::set_alt(bool value) { SetModifierFlag(EventModifiers::Alt, value); }
bool Event::get_command() { return ModifierFlag(EventModifiers::Command); }
void Event::set_command(bool value) { SetModifierFlag(EventModifiers::Command, value); }
bool Event::get_numeric() { return ModifierFlag(EventModifiers::Numeric); }
void Event::set_numeric(bool value) { SetModifierFlag(EventModifiers::Numeric, value); }
bool Event::get_capsLock() { return ModifierFlag(EventModifiers::CapsLock); }
void Event::set_capsLock(bool value) { SetModifierFlag(EventModifiers::CapsLock, value); }
bool Event::get_functionKey() { return ModifierFlag(EventModifiers::FunctionKey); }
bool Event::IsKeyEvent() { return IsKeyType(get_type()); }
bool Event::IsMouseEvent() { return IsMouseType(get_type()); }

void Event::Use() { ORVEL_ICALL(void (*)(Event*), "OrvelEngine.Event::Use()")(this); }
EventType Event::GetTypeForControl(int32_t controlID)
{
    return EventType(
        ORVEL_ICALL(int32_t (*)(Event*, int32_t), "OrvelEngine.Event::GetTypeForControl(System.Int32)")(this, controlID));
}
bool Event::PopEvent(Event* outEvent)
{
    return ORVEL_ICALL(bool (*)(Event*), "OrvelEngine.Event::PopEvent(OrvelEngine.Event)")(outEvent);
}
int32_t Event::GetEventCount() { return ORVEL_ICALL(int32_t (*)(), "OrvelEngine.Event::GetEventCount()")(); }

void Event::Internal_SetNativeEvent(void* ptr)
{
    ORVEL_ICALL(void (*)(void*), "OrvelEngine.Event::Internal_SetNativeEvent(System.IntPtr)")(ptr);
}

Ref<Event> Event::CurrentEvent() { return s_Current; }

void Event::set_CurrentEvent(Event* value)
{
    s_Current = value != nullptr ? Ref<Event>(value) : s_MasterEvent;
    Internal_SetNativeEvent(managed::NullCheck(s_Current.Get())->m_Ptr);
}

// The master event is made once and kept for the process: it is never finalized, not even while the program
// exits and the class data goes.
void Event::Internal_MakeMasterEventCurrent()
{
    static std::atomic<Event*> s_MasterEventSlot{nullptr};
    if (s_MasterEvent == nullptr)
        s_MasterEvent = managed::MakeOnce(s_MasterEventSlot, [] { return managed::New<Event>(); });
    s_Current = s_MasterEvent;
    Internal_SetNativeEvent(s_MasterEvent->m_Ptr);
}

int32_t Event::GetHashCode_Impl()
{
    int32_t hash = 1;
    if (IsKeyEvent())
        hash = int32_t(get_keyCode());
    else if (IsMouseEvent())
    {
        const Vector2 position = get_mousePosition();
        hash = std::bit_cast<int32_t>(position.x) ^ managed::Shl(std::bit_cast<int32_t>(position.y), 2);
    }
    return (hash * 37) | int32_t(get_modifiers());
}

bool Event::Equals_Impl(System::Object* other)
{
    if (other == nullptr)
        return false;
    if (other == this)
        return true;
    if (other->GetClass() != GetClass())
        return false;
    Event* event = static_cast<Event*>(other);
    const EventType type = get_type();
    if (type != event->get_type() || get_modifiers() != event->get_modifiers())
        return false;
    if (IsKeyType(type))
        return get_keyCode() == event->get_keyCode() && get_modifiers() == event->get_modifiers();
    if (IsMouseType(type))
    {
        const Vector2 a = get_mousePosition(), b = event->get_mousePosition();
        const float dx = a.x - b.x, dy = a.y - b.y;
        return dx * dx + dy * dy < kSamePositionDistanceSquared;
    }
    return false;
}

Ref<String> Event::ToString_Impl()
{
    const EventType type = get_type();
    Ref<String> typeName = managed::EnumName(type);
    if (IsKeyType(type))
    {
        Ref<String> modifiers = managed::EnumName(get_modifiers());
        Ref<String> key = managed::EnumName(get_keyCode());
        const char16_t character = get_character();
        if (character == 0)
            return bcl::Format(ORVEL_STR("Event:{0}   Modifiers: {1}   KeyCode: {2}"), typeName, modifiers, key);
        Ref<String> code = bcl::Format(ORVEL_STR("{0}"), int32_t(character));
        Ref<String> head = String::Concat(ORVEL_STR("Event: "), typeName, ORVEL_STR("   Character: \\"));
        Ref<String> middle = String::Concat(head, code, ORVEL_STR("   Modifiers: "));
        Ref<String> tail = String::Concat(middle, modifiers, ORVEL_STR("   KeyCode: "));
        return String::Concat(tail, key);
    }
    if (IsMouseType(type))
    {
        Ref<System::Object> position = managed::Box(get_mousePosition());
        Ref<String> modifiers = managed::EnumName(get_modifiers());
        return bcl::Format(ORVEL_STR("Event: {0}   Position: {1} Modifiers: {2}"), typeName, position, modifiers);
    }
    if (type == EventType::ValidateCommand || type == EventType::ExecuteCommand)
    {
        Ref<String> command = get_commandName();
        return bcl::Format(ORVEL_STR("Event: {0}  \"{1}\""), typeName, command);
    }
    return typeName;
}
} // namespace OrvelEngine
