// Keyboard events from key strings: prefix characters for the modifiers ('#' shift, '^' control, '&' alt,
// '%' command), then a key name: one of the table's names, a key code's name, or a single character.
#include <iterator>

#include "Platform/Managed/EnumNames.h"
#include "Platform/Managed/Exception.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/IMGUI/Event.h"

namespace OrvelEngine
{
using managed::Ref;
using System::String;

namespace
{
enum class FunctionFlag
{
    Unchanged,
    Set,
    Cleared,
};

struct KeyNameRow
{
    const char* name;
    char16_t character;  // 0: left alone
    KeyCode keyCode;
    FunctionFlag functionFlag;
};

// The rows in their fixed order; a row's number is its index.
const KeyNameRow kKeyNameRows[] = {
    {"[0]", u'0', KeyCode::Keypad0, FunctionFlag::Unchanged},
    {"[1]", u'1', KeyCode::Keypad1, FunctionFlag::Unchanged},
    {"[2]", u'2', KeyCode::Keypad2, FunctionFlag::Unchanged},
    {"[3]", u'3', KeyCode::Keypad3, FunctionFlag::Unchanged},
    {"[4]", u'4', KeyCode::Keypad4, FunctionFlag::Unchanged},
    {"[5]", u'5', KeyCode::Keypad5, FunctionFlag::Unchanged},
    {"[6]", u'6', KeyCode::Keypad6, FunctionFlag::Unchanged},
    {"[7]", u'7', KeyCode::Keypad7, FunctionFlag::Unchanged},
    {"[8]", u'8', KeyCode::Keypad8, FunctionFlag::Unchanged},
    {"[9]", u'9', KeyCode::Keypad9, FunctionFlag::Unchanged},
    {"[.]", u'.', KeyCode::KeypadPeriod, FunctionFlag::Unchanged},
    {"[/]", u'/', KeyCode::KeypadDivide, FunctionFlag::Unchanged},
    {"[-]", u'-', KeyCode::KeypadMinus, FunctionFlag::Unchanged},
    {"[+]", u'+', KeyCode::KeypadPlus, FunctionFlag::Unchanged},
    {"[=]", u'=', KeyCode::KeypadEquals, FunctionFlag::Unchanged},
    {"equals", u'=', KeyCode::KeypadEquals, FunctionFlag::Unchanged},
    {"[enter]", u'\n', KeyCode::KeypadEnter, FunctionFlag::Unchanged},
    {"up", 0, KeyCode::UpArrow, FunctionFlag::Set},
    {"down", 0, KeyCode::DownArrow, FunctionFlag::Set},
    {"left", 0, KeyCode::LeftArrow, FunctionFlag::Set},
    {"right", 0, KeyCode::RightArrow, FunctionFlag::Set},
    {"insert", 0, KeyCode::Insert, FunctionFlag::Set},
    {"home", 0, KeyCode::Home, FunctionFlag::Set},
    {"end", 0, KeyCode::End, FunctionFlag::Set},
    {"pgdown", 0, KeyCode::PageDown, FunctionFlag::Set},
    {"page up", 0, KeyCode::PageUp, FunctionFlag::Set},
    {"pgup", 0, KeyCode::PageUp, FunctionFlag::Set},
    {"page down", 0, KeyCode::PageDown, FunctionFlag::Set},
    {"backspace", 0, KeyCode::Backspace, FunctionFlag::Set},
    {"delete", 0, KeyCode::Delete, FunctionFlag::Set},
    {"tab", 0, KeyCode::Tab, FunctionFlag::Unchanged},
    {"f1", 0, KeyCode::F1, FunctionFlag::Set},
    {"f2", 0, KeyCode::F2, FunctionFlag::Set},
    {"f3", 0, KeyCode::F3, FunctionFlag::Set},
    {"f4", 0, KeyCode::F4, FunctionFlag::Set},
    {"f5", 0, KeyCode::F5, FunctionFlag::Set},
    {"f6", 0, KeyCode::F6, FunctionFlag::Set},
    {"f7", 0, KeyCode::F7, FunctionFlag::Set},
    {"f8", 0, KeyCode::F8, FunctionFlag::Set},
    {"f9", 0, KeyCode::F9, FunctionFlag::Set},
    {"f10", 0, KeyCode::F10, FunctionFlag::Set},
    {"f11", 0, KeyCode::F11, FunctionFlag::Set},
    {"f12", 0, KeyCode::F12, FunctionFlag::Set},
    {"f13", 0, KeyCode::F13, FunctionFlag::Set},
    {"f14", 0, KeyCode::F14, FunctionFlag::Set},
    {"f15", 0, KeyCode::F15, FunctionFlag::Set},
    {"escape", 0, KeyCode::Escape, FunctionFlag::Unchanged},
    {"return", u'\n', KeyCode::Return, FunctionFlag::Cleared},
    {"space", u' ', KeyCode::Space, FunctionFlag::Cleared},
};
static_assert(std::size(kKeyNameRows) == 49);

EventModifiers PrefixModifier(char16_t c)
{
    switch (c)
    {
    case u'#': return EventModifiers::Shift;
    case u'^': return EventModifiers::Control;
    case u'&': return EventModifiers::Alt;
    case u'%': return EventModifiers::Command;
    default: return EventModifiers::None;
    }
}

void ApplyRow(Event& event, const KeyNameRow& row)
{
    if (row.character != 0)
        event.set_character(row.character);
    event.set_keyCode(row.keyCode);
    if (row.functionFlag == FunctionFlag::Set)
        event.set_modifiers(EventModifiers(int32_t(event.get_modifiers()) | int32_t(EventModifiers::FunctionKey)));
    else if (row.functionFlag == FunctionFlag::Cleared)
        event.set_modifiers(EventModifiers(int32_t(event.get_modifiers()) & ~int32_t(EventModifiers::FunctionKey)));
}

bool IsArgumentError(const managed::ManagedException& error)
{
    static const managed::ClassRecord* argument = managed::ClassFromFullName("System.ArgumentException");
    return argument != nullptr && error.Object() != nullptr && error.Object()->GetClass()->IsSubclassOf(argument);
}
} // namespace

Event::KeyNames* Event::KeyNameTable()
{
    if (s_KeyNames == nullptr)
    {
        Ref<KeyNames> table = managed::New<KeyNames>();
        for (int32_t row = 0; row < int32_t(std::size(kKeyNameRows)); ++row)
            table->set_Item(String::New(kKeyNameRows[row].name), row);
        s_KeyNames = table;
    }
    return s_KeyNames;
}

Ref<Event> Event::FromKeyString(String* key)
{
    Ref<Event> event = managed::New<Event>();
    event->set_type(EventType::KeyDown);
    if (String::IsNullOrEmpty(key))
        return event;
    int32_t start = 0;
    for (; start < key->get_Length(); ++start)
    {
        const EventModifiers bit = PrefixModifier(key->get_Chars(start));
        if (bit == EventModifiers::None)
            break;
        event->set_modifiers(EventModifiers(int32_t(event->get_modifiers()) | int32_t(bit)));
    }
    Ref<String> rest = key->Substring(start);
    Ref<String> name = rest->ToLowerInvariant();
    int32_t row = 0;
    if (KeyNameTable()->TryGetValue(name, row))
    {
        ApplyRow(*event, kKeyNameRows[row]);
        return event;
    }
    if (name->get_Length() != 1)
    {
        try
        {
            event->set_keyCode(managed::ParseEnum<KeyCode>(name, true));
        }
        catch (const managed::ManagedException& error)
        {
            if (!IsArgumentError(error))
                throw;
            Ref<String> message = String::Concat(ORVEL_STR("Unable to find key name that matches '"), name, ORVEL_STR("'"));
            Debug::LogError(message);
        }
        return event;
    }
    const char16_t character = name->get_Chars(0);
    event->set_character(character);
    event->set_keyCode(KeyCode(int32_t(character)));
    if (event->get_modifiers() != EventModifiers::None)
        event->set_character(0);
    return event;
}
} // namespace OrvelEngine
