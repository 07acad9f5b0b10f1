#pragma once
// Adding components to game objects under the requirement, conflict and single-instance rules, and
// creating game objects with components. Refusals are written to the optional error text; nothing
// is created before the whole request was accepted.
#include <cstdint>
#include <string>

#include "Runtime/Scene/ScriptComponentHooks.h"

namespace Orvel
{
Component* AddComponent(GameObject& gameObject, int32_t classID, ScriptingClassHandle scriptClass,
                        std::string* error);
Component* AddComponentByName(GameObject& gameObject, const char* name, std::string* error);
// Adds each name in turn until a null name; each failure is logged.
void AddComponentsByName(GameObject& gameObject, const char* const* names);
Component* AddComponentOfClass(GameObject& gameObject, int32_t classID, ScriptingClassHandle scriptClass,
                               std::string* error);
// Creates and attaches one component without the rule checks (only the duplicate-transform check).
Component* AddComponentUnchecked(GameObject& gameObject, int32_t classID, ScriptingClassHandle scriptClass,
                                 std::string* error);
bool CanAddAnotherComponent(GameObject& gameObject, int32_t classID);

// A new active game object with the named components (names end with null).
GameObject* CreateGameObjectWithComponents(const char* name, const char* const* componentNames);
GameObject* CreateGameObjectWithHideFlags(const char* name, bool activate, uint32_t hideFlags,
                                          const char* const* componentNames);
// "New Game Object" with a Transform when no name is given.
GameObject* CreateDefaultGameObject(const char* name);
} // namespace Orvel
