#include "ScriptAPI/TouchScreenKeyboard.h"

#include "Platform/Managed/Arithmetic.h"
#include "Platform/Managed/InternalCalls.h"
#include "ScriptAPI/Application.h"

namespace OrvelEngine
{
using managed::Ref;
using System::String;

ORVEL_DEFINE_ENUM(TouchScreenKeyboardType, "OrvelEngine.dll", "OrvelEngine", "TouchScreenKeyboardType");
ORVEL_DEFINE_STRUCT(TouchScreenKeyboard_InternalConstructorHelperArguments, "OrvelEngine.dll", "OrvelEngine",
                    "TouchScreenKeyboard_InternalConstructorHelperArguments") {}
// Freeing the record runs on the main thread, with the other keyboard calls.
ORVEL_DEFINE_CLASS(TouchScreenKeyboard, Object, "OrvelEngine.dll", "OrvelEngine", "TouchScreenKeyboard")
{
    c.Sealed();
    c.Finalizer<&TouchScreenKeyboard::Finalize>(true);
}

void TouchScreenKeyboard::Ctor(String* text, TouchScreenKeyboardType keyboardType, bool autocorrection, bool multiline,
                               bool secure, bool alert, String* textPlaceholder)
{
    TouchScreenKeyboard_InternalConstructorHelperArguments arguments{};
    // The runtime's conversion to an unsigned number: a negative type raises OverflowException.
    arguments.keyboardType = managed::CheckedConv<uint32_t>(static_cast<int32_t>(keyboardType));
    arguments.autocorrection = autocorrection ? 1u : 0u;
    arguments.multiline = multiline ? 1u : 0u;
    arguments.secure = secure ? 1u : 0u;
    arguments.alert = alert ? 1u : 0u;
    TouchScreenKeyboard_InternalConstructorHelper(&arguments, text, textPlaceholder);
}

void TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper(
    TouchScreenKeyboard_InternalConstructorHelperArguments* arguments, String* text, String* textPlaceholder)
{
    ORVEL_ICALL(void (*)(TouchScreenKeyboard*, TouchScreenKeyboard_InternalConstructorHelperArguments*, String*, String*),
                "OrvelEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper("
                "OrvelEngine.TouchScreenKeyboard_InternalConstructorHelperArguments&,System.String,System.String)")(
        this, arguments, text, textPlaceholder);
}

void TouchScreenKeyboard::Destroy()
{
    ORVEL_ICALL(void (*)(TouchScreenKeyboard*), "OrvelEngine.TouchScreenKeyboard::Destroy()")(this);
}

void TouchScreenKeyboard::Finalize()
{
    Destroy();
}

Ref<TouchScreenKeyboard> TouchScreenKeyboard::Open(String* text, TouchScreenKeyboardType keyboardType,
                                                   bool autocorrection, bool multiline, bool secure, bool alert,
                                                   String* textPlaceholder)
{
    return managed::New<TouchScreenKeyboard>(text, keyboardType, autocorrection, multiline, secure, alert,
                                             textPlaceholder);
}

Ref<TouchScreenKeyboard> TouchScreenKeyboard::Open(String* text, TouchScreenKeyboardType keyboardType,
                                                   bool autocorrection, bool multiline, bool secure, bool alert)
{
    return Open(text, keyboardType, autocorrection, multiline, secure, alert, String::Empty());
}

Ref<TouchScreenKeyboard> TouchScreenKeyboard::Open(String* text, TouchScreenKeyboardType keyboardType,
                                                   bool autocorrection, bool multiline, bool secure)
{
    return Open(text, keyboardType, autocorrection, multiline, secure, false, String::Empty());
}

Ref<TouchScreenKeyboard> TouchScreenKeyboard::Open(String* text, TouchScreenKeyboardType keyboardType,
                                                   bool autocorrection, bool multiline)
{
    return Open(text, keyboardType, autocorrection, multiline, false, false, String::Empty());
}

bool TouchScreenKeyboard::get_isSupported()
{
    const int32_t platform = Application::get_platform();
    return platform == 8 || platform == 11 || platform == 21 || platform == 22 || platform == 23;
}

Ref<String> TouchScreenKeyboard::get_text()
{
    return ORVEL_ICALL(Ref<String> (*)(TouchScreenKeyboard*), "OrvelEngine.TouchScreenKeyboard::get_text()")(this);
}

void TouchScreenKeyboard::set_text(String* value)
{
    ORVEL_ICALL(void (*)(TouchScreenKeyboard*, String*), "OrvelEngine.TouchScreenKeyboard::set_text(System.String)")(
        this, value);
}

void TouchScreenKeyboard::set_hideInput(bool value)
{
    ORVEL_ICALL(void (*)(bool), "OrvelEngine.TouchScreenKeyboard::set_hideInput(System.Boolean)")(value);
}

bool TouchScreenKeyboard::get_active()
{
    return ORVEL_ICALL(bool (*)(TouchScreenKeyboard*), "OrvelEngine.TouchScreenKeyboard::get_active()")(this);
}

void TouchScreenKeyboard::set_active(bool value)
{
    ORVEL_ICALL(void (*)(TouchScreenKeyboard*, bool), "OrvelEngine.TouchScreenKeyboard::set_active(System.Boolean)")(
        this, value);
}

bool TouchScreenKeyboard::get_done()
{
    return ORVEL_ICALL(bool (*)(TouchScreenKeyboard*), "OrvelEngine.TouchScreenKeyboard::get_done()")(this);
}

bool TouchScreenKeyboard::get_wasCanceled()
{
    return ORVEL_ICALL(bool (*)(TouchScreenKeyboard*), "OrvelEngine.TouchScreenKeyboard::get_wasCanceled()")(this);
}
} // namespace OrvelEngine
