// The native bodies behind the script-side Event: a thin wrapper over an input event record. Records made by
// Init or InitCopy belong to the script object and are remembered here; a record taken over with InitPtr (the
// GUI's current event, say) belongs to someone else, so Cleanup lets it be instead of freeing it twice.
#include <unordered_set>

#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Utilities/InputEvent.h"

namespace
{
constexpr int32_t kEventTypeUsed = 12;

// Main thread only, as every body here.
std::unordered_set<const InputEvent*>& OwnedInputEventRecords()
{
    // Never destroyed: script objects released while the program exits still look their records up here.
    static std::unordered_set<const InputEvent*>* const s_Owned = new std::unordered_set<const InputEvent*>();
    return *s_Owned;
}

InputEvent& InputEventRecord(ScriptingObjectPtr self) { return *GetScriptingRecordOrThrow<InputEvent>(self); }

// The slot a new record goes into; an object without one raises before anything is allocated.
void** InputEventSlotOrThrow(ScriptingObjectPtr self)
{
    void** slot = ScriptingRecordSlot(self);
    if (slot == nullptr)
        RaiseNullReferenceException("GetRef");
    return slot;
}

void AdoptOwnedInputEvent(void** slot, InputEvent* record)
{
    OwnedInputEventRecords().insert(record);
    *slot = record;
}

void Event_Init(ScriptingObjectPtr self)
{
    void** slot = InputEventSlotOrThrow(self);
    AdoptOwnedInputEvent(slot, new InputEvent());
}

void Event_Cleanup(ScriptingObjectPtr self)
{
    void** slot = ScriptingRecordSlot(self);
    if (slot == nullptr)
        return;
    InputEvent* record = static_cast<InputEvent*>(*slot);
    *slot = nullptr;
    if (record != nullptr && OwnedInputEventRecords().erase(record) != 0)
        delete record;
}

// The other event is tested before anything is allocated, so a raise leaks nothing.
void Event_InitCopy(ScriptingObjectPtr self, ScriptingObjectPtr other)
{
    void** slot = InputEventSlotOrThrow(self);
    const InputEvent& source = InputEventRecord(other);
    AdoptOwnedInputEvent(slot, new InputEvent(source));
}

void Event_InitPtr(ScriptingObjectPtr self, void* record) { *InputEventSlotOrThrow(self) = record; }

int32_t Event_Get_RawType(ScriptingObjectPtr self) { return InputEventRecord(self).type; }
int32_t Event_Get_Type(ScriptingObjectPtr self) { return GetGUIState().GetEventType(InputEventRecord(self)); }
void Event_Set_Type(ScriptingObjectPtr self, int32_t value) { InputEventRecord(self).type = value; }
int32_t Event_GetTypeForControl(ScriptingObjectPtr self, int32_t controlID)
{
    return GetGUIState().GetEventTypeForControl(InputEventRecord(self), controlID);
}

void Event_SetMousePosition(ScriptingObjectPtr self, const Vector2f* value) { InputEventRecord(self).mousePosition = *value; }
void Event_GetMousePosition(ScriptingObjectPtr self, Vector2f* out) { *out = InputEventRecord(self).mousePosition; }
void Event_SetMouseDelta(ScriptingObjectPtr self, const Vector2f* value) { InputEventRecord(self).delta = *value; }
void Event_GetMouseDelta(ScriptingObjectPtr self, Vector2f* out) { *out = InputEventRecord(self).delta; }

int32_t Event_Get_Button(ScriptingObjectPtr self) { return InputEventRecord(self).button; }
void Event_Set_Button(ScriptingObjectPtr self, int32_t value) { InputEventRecord(self).button = value; }
int32_t Event_Get_Modifiers(ScriptingObjectPtr self) { return InputEventRecord(self).modifiers; }
void Event_Set_Modifiers(ScriptingObjectPtr self, int32_t value) { InputEventRecord(self).modifiers = value; }
float Event_Get_Pressure(ScriptingObjectPtr self) { return InputEventRecord(self).pressure; }
void Event_Set_Pressure(ScriptingObjectPtr self, float value) { InputEventRecord(self).pressure = value; }
int32_t Event_Get_ClickCount(ScriptingObjectPtr self) { return InputEventRecord(self).clickCount; }
void Event_Set_ClickCount(ScriptingObjectPtr self, int32_t value) { InputEventRecord(self).clickCount = value; }
char16_t Event_Get_Character(ScriptingObjectPtr self) { return char16_t(InputEventRecord(self).character); }
void Event_Set_Character(ScriptingObjectPtr self, char16_t value) { InputEventRecord(self).character = uint16_t(value); }
int32_t Event_Get_KeyCode(ScriptingObjectPtr self) { return InputEventRecord(self).keyCode; }
void Event_Set_KeyCode(ScriptingObjectPtr self, int32_t value)
{
    InputEventRecord(self).keyCode = uint16_t(uint32_t(value) & 0xFFFFu);
}

ScriptingStringRef Event_Get_CommandName(ScriptingObjectPtr self)
{
    const char* name = InputEventRecord(self).GetCommandName();
    return ScriptingStringFromCpp(name != nullptr ? name : "");
}

// Scripts cannot name commands: the argument is ignored.
void Event_Set_CommandName(ScriptingObjectPtr, ScriptingStringPtr) {}

void Event_SetNativeEvent(void* record) { GetGUIState().SetEventPointer(static_cast<InputEvent*>(record)); }

void Event_Use(ScriptingObjectPtr self) { InputEventRecord(self).type = kEventTypeUsed; }

bool Event_PopEvent(ScriptingObjectPtr outEvent)
{
    InputEvent& target = InputEventRecord(outEvent);
    return GetInputEventQueue().Pop(target);
}

int32_t Event_GetEventCount() { return GetInputEventQueue().GetCount(); }

void RegisterEventBindings()
{
    RegisterInternalCall("OrvelEngine.Event::Init", &Event_Init);
    RegisterInternalCall("OrvelEngine.Event::Cleanup", &Event_Cleanup);
    RegisterInternalCall("OrvelEngine.Event::InitCopy", &Event_InitCopy);
    RegisterInternalCall("OrvelEngine.Event::InitPtr", &Event_InitPtr);
    RegisterInternalCall("OrvelEngine.Event::get_rawType", &Event_Get_RawType);
    RegisterInternalCall("OrvelEngine.Event::get_type", &Event_Get_Type);
    RegisterInternalCall("OrvelEngine.Event::set_type", &Event_Set_Type);
    RegisterInternalCall("OrvelEngine.Event::GetTypeForControl", &Event_GetTypeForControl);
    RegisterInternalCall("OrvelEngine.Event::INTERNAL_CALL_Internal_SetMousePosition", &Event_SetMousePosition);
    RegisterInternalCall("OrvelEngine.Event::Internal_GetMousePosition", &Event_GetMousePosition);
    RegisterInternalCall("OrvelEngine.Event::INTERNAL_CALL_Internal_SetMouseDelta", &Event_SetMouseDelta);
    RegisterInternalCall("OrvelEngine.Event::Internal_GetMouseDelta", &Event_GetMouseDelta);
    RegisterInternalCall("OrvelEngine.Event::get_button", &Event_Get_Button);
    RegisterInternalCall("OrvelEngine.Event::set_button", &Event_Set_Button);
    RegisterInternalCall("OrvelEngine.Event::get_modifiers", &Event_Get_Modifiers);
    RegisterInternalCall("OrvelEngine.Event::set_modifiers", &Event_Set_Modifiers);
    RegisterInternalCall("OrvelEngine.Event::get_pressure", &Event_Get_Pressure);
    RegisterInternalCall("OrvelEngine.Event::set_pressure", &Event_Set_Pressure);
    RegisterInternalCall("OrvelEngine.Event::get_clickCount", &Event_Get_ClickCount);
    RegisterInternalCall("OrvelEngine.Event::set_clickCount", &Event_Set_ClickCount);
    RegisterInternalCall("OrvelEngine.Event::get_character", &Event_Get_Character);
    RegisterInternalCall("OrvelEngine.Event::set_character", &Event_Set_Character);
    RegisterInternalCall("OrvelEngine.Event::get_keyCode", &Event_Get_KeyCode);
    RegisterInternalCall("OrvelEngine.Event::set_keyCode", &Event_Set_KeyCode);
    RegisterInternalCall("OrvelEngine.Event::get_commandName", &Event_Get_CommandName);
    RegisterInternalCall("OrvelEngine.Event::set_commandName", &Event_Set_CommandName);
    RegisterInternalCall("OrvelEngine.Event::Internal_SetNativeEvent", &Event_SetNativeEvent);
    RegisterInternalCall("OrvelEngine.Event::Use", &Event_Use);
    RegisterInternalCall("OrvelEngine.Event::PopEvent", &Event_PopEvent);
    RegisterInternalCall("OrvelEngine.Event::GetEventCount", &Event_GetEventCount);
}

const bool s_EventBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterEventBindings);
    return true;
}();
} // namespace
