#pragma once
// The text-input component, as far as its settings and value: what it holds, how edits are checked
// and who hears about them. Showing and editing the text come with its full form.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/UI/EventDelegate.h"

class UIInput : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(UIInput)
public:
    enum class InputType : int32_t
    {
        Standard = 0,
        AutoCorrect = 1,
        Password = 2,
    };
    enum class KeyboardType : int32_t
    {
        Default = 0,
        ASCIICapable = 1,
        NumberPad = 4,
    };
    enum class Validation : int32_t
    {
        None = 0,
        Integer = 1,
        Float = 2,
        Alphanumeric = 3,
        Username = 4,
        Name = 5,
        Ideographs = 6,  // U+4E00 to U+9FA5 plus letters and digits
        Digits = 7,
    };

    ORVEL_DECLARE_FIELD_WITH(storedValue, (.Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(placeholder, (.Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(inputType, InputType);
    ORVEL_DECLARE_FIELD(keyboardType, KeyboardType);
    ORVEL_DECLARE_FIELD(validation, Validation);
    // 0: no limit.
    ORVEL_DECLARE_FIELD(characterLimit, int32_t);
    ORVEL_DECLARE_FIELD(onChange, managed::Ref<System::Collections::Generic::List<EventDelegate>>);

    void Ctor();
    ORVEL_DECLARE_METHOD(get_value, managed::Ref<System::String>());
    // A new value is stored and the change list runs; the same value again does nothing.
    ORVEL_DECLARE_METHOD(set_value, void(System::String* value));
    ORVEL_DECLARE_METHOD(get_defaultText, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(set_defaultText, void(System::String* value));
};
ORVEL_DECLARE_ENUM(UIInput::InputType);
ORVEL_DECLARE_ENUM(UIInput::KeyboardType);
ORVEL_DECLARE_ENUM(UIInput::Validation);
