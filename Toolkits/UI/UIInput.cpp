#include "Toolkits/UI/UIInput.h"

using managed::Ref;
using System::String;
using System::Collections::Generic::List;

ORVEL_DEFINE_CLASS(UIInput, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "UIInput") {}
ORVEL_DEFINE_ENUM(UIInput::InputType, "Assembly-CSharp.dll", "", "UIInput/InputType");
ORVEL_DEFINE_ENUM(UIInput::KeyboardType, "Assembly-CSharp.dll", "", "UIInput/KeyboardType");
ORVEL_DEFINE_ENUM(UIInput::Validation, "Assembly-CSharp.dll", "", "UIInput/Validation");

void UIInput::Ctor()
{
    storedValue = String::New("");
    placeholder = String::New("");
    onChange = managed::New<List<EventDelegate>>();
}

Ref<String> UIInput::get_value()
{
    return storedValue;
}

void UIInput::set_value(String* value)
{
    Ref<String> text = value != nullptr ? Ref<String>(value) : String::New("");
    if (String::Equals(text.Get(), storedValue.Get()))
        return;
    storedValue = text;
    Ref<List<EventDelegate>> listeners = onChange;
    if (listeners != nullptr)
        EventDelegate::Execute(listeners.Get());
}

Ref<String> UIInput::get_defaultText()
{
    return placeholder;
}

void UIInput::set_defaultText(String* value)
{
    placeholder = value != nullptr ? Ref<String>(value) : String::New("");
}
