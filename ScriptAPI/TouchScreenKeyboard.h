#pragma once
// OrvelEngine.TouchScreenKeyboard: opens the one on-screen keyboard and reads what the user typed.
// Each object owns a small native record of how it opened the keyboard; the state queries of every
// object report the same system keyboard.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"

namespace OrvelEngine
{
enum class TouchScreenKeyboardType : int32_t
{
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
};
ORVEL_DECLARE_ENUM(TouchScreenKeyboardType);

struct TouchScreenKeyboard_InternalConstructorHelperArguments
{
    ORVEL_STRUCT(TouchScreenKeyboard_InternalConstructorHelperArguments)
    ORVEL_DECLARE_FIELD(keyboardType, uint32_t);
    ORVEL_DECLARE_FIELD(autocorrection, uint32_t);
    ORVEL_DECLARE_FIELD(multiline, uint32_t);
    ORVEL_DECLARE_FIELD(secure, uint32_t);
    ORVEL_DECLARE_FIELD(alert, uint32_t);
};

class TouchScreenKeyboard : public System::Object
{
    ORVEL_CLASS(TouchScreenKeyboard)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Ptr, (.Private()), void*);

    ORVEL_DECLARE_CONSTRUCTOR(void(System::String* text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                   bool multiline, bool secure, bool alert, System::String* textPlaceholder));
    void Finalize();

    static managed::Ref<TouchScreenKeyboard> Open(System::String* text, TouchScreenKeyboardType keyboardType,
                                                  bool autocorrection, bool multiline, bool secure, bool alert,
                                                  System::String* textPlaceholder);
    ORVEL_EXPOSE_AS(Open, managed::Ref<TouchScreenKeyboard> (*)(System::String*, TouchScreenKeyboardType, bool, bool,
                                                                  bool, bool, System::String*));
    static managed::Ref<TouchScreenKeyboard> Open(System::String* text, TouchScreenKeyboardType keyboardType,
                                                  bool autocorrection, bool multiline, bool secure, bool alert);
    ORVEL_EXPOSE_AS(Open, managed::Ref<TouchScreenKeyboard> (*)(System::String*, TouchScreenKeyboardType, bool, bool,
                                                                  bool, bool));
    static managed::Ref<TouchScreenKeyboard> Open(System::String* text, TouchScreenKeyboardType keyboardType,
                                                  bool autocorrection, bool multiline, bool secure);
    ORVEL_EXPOSE_AS(Open, managed::Ref<TouchScreenKeyboard> (*)(System::String*, TouchScreenKeyboardType, bool, bool,
                                                                  bool));
    static managed::Ref<TouchScreenKeyboard> Open(System::String* text, TouchScreenKeyboardType keyboardType,
                                                  bool autocorrection, bool multiline);
    ORVEL_EXPOSE_AS(Open, managed::Ref<TouchScreenKeyboard> (*)(System::String*, TouchScreenKeyboardType, bool, bool));

    // True on the phone platforms (this one included).
    ORVEL_DECLARE_STATIC_METHOD(get_isSupported, bool());
    ORVEL_DECLARE_METHOD(get_text, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(set_text, void(System::String* value));
    ORVEL_DECLARE_STATIC_METHOD(set_hideInput, void(bool value));
    ORVEL_DECLARE_METHOD(get_active, bool());
    ORVEL_DECLARE_METHOD(set_active, void(bool value));
    ORVEL_DECLARE_METHOD(get_done, bool());
    ORVEL_DECLARE_METHOD(get_wasCanceled, bool());

private:
    void Destroy();
    void TouchScreenKeyboard_InternalConstructorHelper(TouchScreenKeyboard_InternalConstructorHelperArguments* arguments,
                                                       System::String* text, System::String* textPlaceholder);
};
} // namespace OrvelEngine
