#pragma once
// The names of the key codes 0 to 569, held in two process-wide maps (code to name, name to code),
// built by the input manager's class initialisation and destroyed at its cleanup.
#include <cstdint>
#include <string>

enum
{
    kKeyCodeCount = 570,
    kMouseButtonKeyBase = 323,
};

void BuildKeyNameMaps();
void DestroyKeyNameMaps();

// 0 when the name is not in the table (or the maps are not built).
int32_t KeyNameToCode(const std::string& name);
// Empty when the code has no name.
std::string KeyCodeToName(int32_t code);
