#pragma once
// The script's own part of adding a script component: refusals by the script asset's status and by
// single-instance script classes, and the components a script class requires (the script side's
// attribute helper answers both). Filled into the scene's script-component hooks.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Runtime/Scene/ScriptComponentHooks.h"

namespace Orvel
{
bool CheckScriptComponentRequest(GameObject& gameObject, ScriptingClassHandle scriptClass, std::string* error);
int32_t GetScriptRequiredComponentCount(ScriptingClassHandle scriptClass);
bool ResolveScriptRequiredComponent(GameObject& gameObject, ScriptingClassHandle scriptClass, int32_t index,
                                    const PendingComponentEntry* pending, size_t pendingCount, int32_t& requiredClassID,
                                    ScriptingClassHandle& requiredScriptClass);
} // namespace Orvel
