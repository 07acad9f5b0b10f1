#pragma once
// The texts by which objects and components are named in messages and by the script-facing ToString.
#include <string>

class Object;

namespace Orvel
{
class Component;

// The script names of a script component, filled by the scripting bridge when it initialises;
// until then a script component is named by its native class.
struct ScriptComponentNameSlots
{
    std::string (*scriptClassName)(const Component& component);     // "Player"
    std::string (*scriptFullClassName)(const Component& component); // "Game.Player"
};
void SetScriptComponentNameSlots(const ScriptComponentNameSlots& slots);
const ScriptComponentNameSlots& GetScriptComponentNameSlots();

// The class name; for a script component the script class name followed by " (Script)".
std::string GetComponentDisplayName(const Component& component);
// "null" for none; otherwise the object's name and, in parentheses, its type name: the script's
// full class name for a script component, "OrvelEngine." and the class name for any other object.
std::string GetObjectDescription(const Object* object);
} // namespace Orvel
