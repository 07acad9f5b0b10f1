#pragma once
// Small look-ups the script-behaviour units share.
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Objects/ScriptingWrapper.h"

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
    // The wrapper's field read in place: this runs several times in every per-frame call.
    return instance != nullptr && reinterpret_cast<const ScriptingEngineObject*>(instance)->m_CachedPtr != nullptr;
}
} // namespace Orvel
