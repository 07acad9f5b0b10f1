#pragma once
// Small look-ups the script-behaviour units share.
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingObjects.h"

namespace Orvel
{
// The scripting manager's engine classes; null before the manager exists.
inline const CommonScriptingClasses* CommonScriptClasses()
{
    ScriptingManager* manager = GetScriptingManager();
    return manager != nullptr ? &manager->GetCommonClasses() : nullptr;
}

// A script instance still bound to its native object.
inline bool IsBoundScriptInstance(ScriptingObjectPtr instance)
{
    return instance != nullptr && GetCachedPtrFromScriptingWrapper(instance) != nullptr;
}
} // namespace Orvel
