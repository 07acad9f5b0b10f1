// The native bodies behind the script-side TouchScreenKeyboard. The object's first field holds its
// record. These bodies never raise: without an object or a record a query answers "" or false and a
// command does nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Input/KeyboardDelegate.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/ScriptBindings/TouchScreenKeyboardRecord.h"

namespace
{
// The script's argument record, passed by reference.
struct KeyboardConstructorArguments
{
    uint32_t keyboardType;
    uint32_t autocorrection;
    uint32_t multiline;
    uint32_t secure;
    uint32_t alert;
};

TouchScreenKeyboardRecord** KeyboardRecordField(ScriptingObjectPtr self)
{
    return reinterpret_cast<TouchScreenKeyboardRecord**>(ScriptingRecordSlot(self));
}

TouchScreenKeyboardRecord* KeyboardRecordOf(ScriptingObjectPtr self)
{
    TouchScreenKeyboardRecord** field = KeyboardRecordField(self);
    return field != nullptr ? *field : nullptr;
}

void TouchScreenKeyboard_InternalConstructorHelper(ScriptingObjectPtr self, const KeyboardConstructorArguments* arguments,
                                                   ScriptingStringPtr text, ScriptingStringPtr placeholder)
{
    TouchScreenKeyboardRecord** field = KeyboardRecordField(self);
    if (field == nullptr || arguments == nullptr)
        return;
    // A second construction of one object replaces its record.
    delete *field;
    *field = nullptr;
    auto* record = new TouchScreenKeyboardRecord();
    *field = record;
    record->Open(static_cast<int32_t>(arguments->keyboardType), arguments->autocorrection != 0,
                 arguments->multiline != 0, arguments->secure != 0, arguments->alert != 0, ScriptingStringToCpp(text),
                 ScriptingStringToCpp(placeholder));
}

void TouchScreenKeyboard_Destroy(ScriptingObjectPtr self)
{
    TouchScreenKeyboardRecord** field = KeyboardRecordField(self);
    if (field == nullptr || *field == nullptr)
        return;
    delete *field;
    *field = nullptr;
}

ScriptingStringRef TouchScreenKeyboard_Get_Text(ScriptingObjectPtr self)
{
    std::string text;
    if (KeyboardRecordOf(self) != nullptr)
        GetKeyboardText(text);
    return ScriptingStringFromCpp(text);
}

void TouchScreenKeyboard_Set_Text(ScriptingObjectPtr self, ScriptingStringPtr value)
{
    if (KeyboardRecordOf(self) != nullptr)
        SetKeyboardText(ScriptingStringToCpp(value).c_str());
}

void TouchScreenKeyboard_Set_HideInput(bool value)
{
    SetKeyboardInputHidden(value);
}

bool TouchScreenKeyboard_Get_Active(ScriptingObjectPtr self)
{
    return KeyboardRecordOf(self) != nullptr && IsKeyboardActive();
}

void TouchScreenKeyboard_Set_Active(ScriptingObjectPtr self, bool value)
{
    if (const TouchScreenKeyboardRecord* record = KeyboardRecordOf(self))
        record->SetActive(value);
}

bool TouchScreenKeyboard_Get_Done(ScriptingObjectPtr self)
{
    return KeyboardRecordOf(self) != nullptr && IsKeyboardDone();
}

bool TouchScreenKeyboard_Get_WasCanceled(ScriptingObjectPtr self)
{
    return KeyboardRecordOf(self) != nullptr && WasKeyboardCanceled();
}

void RegisterTouchScreenKeyboardBindings()
{
    RegisterInternalCall("OrvelEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper",
                         &TouchScreenKeyboard_InternalConstructorHelper);
    RegisterInternalCall("OrvelEngine.TouchScreenKeyboard::Destroy", &TouchScreenKeyboard_Destroy);
    RegisterInternalCall("OrvelEngine.TouchScreenKeyboard::get_text", &TouchScreenKeyboard_Get_Text);
    RegisterInternalCall("OrvelEngine.TouchScreenKeyboard::set_text", &TouchScreenKeyboard_Set_Text);
    RegisterInternalCall("OrvelEngine.TouchScreenKeyboard::set_hideInput", &TouchScreenKeyboard_Set_HideInput);
    RegisterInternalCall("OrvelEngine.TouchScreenKeyboard::get_active", &TouchScreenKeyboard_Get_Active);
    RegisterInternalCall("OrvelEngine.TouchScreenKeyboard::set_active", &TouchScreenKeyboard_Set_Active);
    RegisterInternalCall("OrvelEngine.TouchScreenKeyboard::get_done", &TouchScreenKeyboard_Get_Done);
    RegisterInternalCall("OrvelEngine.TouchScreenKeyboard::get_wasCanceled", &TouchScreenKeyboard_Get_WasCanceled);
    // The player closes the keyboard when a level activates and when it quits.
    GetEngineStartupSlots().hideKeyboard = &HideKeyboard;
}

const bool s_TouchScreenKeyboardBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterTouchScreenKeyboardBindings);
    return true;
}();
} // namespace
