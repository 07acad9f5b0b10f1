#include "Runtime/Input/KeyNames.h"

#include <cstdio>
#include <map>

namespace
{
std::map<int32_t, std::string>* s_CodeToName = nullptr;
std::map<std::string, int32_t>* s_NameToCode = nullptr;

void Name(int32_t code, const char* name) { (*s_CodeToName)[code] = name; }

void NameRange(int32_t first, const char* const* names, int32_t count)
{
    for (int32_t i = 0; i < count; i++)
        Name(first + i, names[i]);
}

void FillCodeToName()
{
    static const struct
    {
        int32_t code;
        const char* name;
    } kSpecial[] = {{8, "backspace"}, {9, "tab"},     {12, "clear"}, {13, "return"},
                    {19, "pause"},    {27, "escape"}, {32, "space"}, {127, "delete"}};
    for (const auto& entry : kSpecial)
        Name(entry.code, entry.name);
    char text[64];
    auto ascii = [&](int32_t first, int32_t last) {
        for (int32_t code = first; code <= last; code++)
        {
            text[0] = static_cast<char>(code);
            text[1] = 0;
            Name(code, text);
        }
    };
    ascii(33, 36);
    ascii(38, 64);
    ascii(91, 122);
    for (int32_t code = 160; code <= 255; code++)
    {
        std::snprintf(text, sizeof(text), "world %d", code - 160);
        Name(code, text);
    }
    for (int32_t code = 256; code <= 265; code++)
    {
        std::snprintf(text, sizeof(text), "[%d]", code - 256);
        Name(code, text);
    }
    static const char* const kKeypad[] = {"[.]", "[/]", "[*]", "[-]", "[+]"};
    NameRange(266, kKeypad, 5);
    static const char* const kNavigation[] = {"enter", "equals", "up",   "down",    "right",    "left",
                                              "insert", "home",  "end", "page up", "page down"};
    NameRange(271, kNavigation, 11);
    for (int32_t code = 282; code <= 296; code++)
    {
        std::snprintf(text, sizeof(text), "f%d", code - 281);
        Name(code, text);
    }
    static const char* const kModifiers[] = {
        "numlock",  "caps lock", "scroll lock", "right shift", "left shift",   "right ctrl", "left ctrl", "right alt",
        "left alt", "right cmd", "left cmd",    "left super",  "right super",  "alt gr",     "compose",   "help",
        "print screen", "sys req", "break",     "menu",        "power",        "euro",       "undo"};
    NameRange(300, kModifiers, 23);
    for (int32_t code = 323; code <= 329; code++)
    {
        std::snprintf(text, sizeof(text), "mouse %d", code - 323);
        Name(code, text);
    }
    for (int32_t button = 0; button < 20; button++)
    {
        std::snprintf(text, sizeof(text), "joystick button %d", button);
        Name(330 + button, text);
    }
    for (int32_t joystick = 1; joystick <= 11; joystick++)
        for (int32_t button = 0; button < 20; button++)
        {
            std::snprintf(text, sizeof(text), "joystick %d button %d", joystick, button);
            Name(330 + 20 * joystick + button, text);
        }
}
} // namespace

void BuildKeyNameMaps()
{
    DestroyKeyNameMaps();
    s_CodeToName = new std::map<int32_t, std::string>();
    s_NameToCode = new std::map<std::string, int32_t>();
    FillCodeToName();
    for (const auto& entry : *s_CodeToName)
        (*s_NameToCode)[entry.second] = entry.first;
}

void DestroyKeyNameMaps()
{
    delete s_CodeToName;
    delete s_NameToCode;
    s_CodeToName = nullptr;
    s_NameToCode = nullptr;
}

int32_t KeyNameToCode(const std::string& name)
{
    if (s_NameToCode == nullptr)
        return 0;
    const auto it = s_NameToCode->find(name);
    return it != s_NameToCode->end() ? it->second : 0;
}

std::string KeyCodeToName(int32_t code)
{
    if (s_CodeToName == nullptr)
        return std::string();
    const auto it = s_CodeToName->find(code);
    return it != s_CodeToName->end() ? it->second : std::string();
}
