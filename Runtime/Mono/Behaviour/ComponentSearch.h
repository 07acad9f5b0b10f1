#pragma once
// Searching a game object's components by managed type, for the scripts' GetComponent calls: an
// engine class (searched by class ID, derived classes included) or a script class or interface
// (searched among script components by their script class). Walks go down the children (pre-order)
// or up the parents with explicit stacks: hierarchies come from data and may be deep.
#include <vector>

#include "Runtime/Mono/ScriptingTypes.h"

namespace Orvel
{
class Component;
class GameObject;

struct ComponentSearchOptions
{
    bool recursive = false;
    bool includeInactive = false;
    bool upward = false;
};

// Appends the matching components in walk order; nothing for a null class.
void SearchComponents(GameObject& gameObject, ScriptingClassPtr klass, const ComponentSearchOptions& options,
                      std::vector<Component*>& results);
// What scripts see of a component: a script component's instance, else the wrapper.
ScriptingObjectPtr GetComponentWrapper(Component* component);
// The first matching component of the game object itself (inactive ones included), or null.
Component* FindFirstComponent(GameObject& gameObject, ScriptingClassPtr klass);
// GetComponent by a System.Type: the first match's wrapper, or null; a null type raises ArgumentException.
ScriptingObjectPtr GetComponentByScriptingType(GameObject& gameObject, ScriptingObjectPtr systemType);
// The wrappers of the search's results in a new array whose element class is the searched class
// (elementTypeIsSearched) or Component.
ScriptingArrayRef GetComponentsByScriptingType(GameObject& gameObject, ScriptingClassPtr klass,
                                               bool elementTypeIsSearched, const ComponentSearchOptions& options);
} // namespace Orvel
