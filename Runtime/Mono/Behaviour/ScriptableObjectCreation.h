#pragma once
// Scriptable objects made by scripts: script behaviours without a game object, created from a type, a
// script name, or by script code that constructed one with new. Each gets a run-time instance ID, its
// script, Reset, and the after-load step that runs its Awake and OnEnable.
#include "Runtime/Mono/ScriptingTypes.h"

namespace Orvel
{
// The new object's script instance; null for a type without class, or when no instance was made.
ScriptingObjectPtr CreateScriptableObjectFromType(ScriptingObjectPtr systemType);
// By the script asset's class name; null (logged, nothing created) for no script of that name, a script
// that is not a scriptable object, or one without class.
ScriptingObjectPtr CreateScriptableObjectFromName(const char* className);
// For an instance that script code is constructing with new: it becomes the instance of a new native
// object (warned); nothing happens when it already has one.
void CreateScriptableObjectForNew(ScriptingObjectPtr instance);
} // namespace Orvel
