#pragma once
// The all-hits buffer as a new script array of the hit structure.
#include <vector>

#include "Runtime/Mono/ScriptingTypes.h"

struct RaycastHit;

// One element per record, in order, filled field by field; the collider slot takes the collider's script
// wrapper (a native pointer there would corrupt the runtime's reference counts). Null (logged) when the
// hit class is missing or its elements are not 48 bytes.
ScriptingObjectRef RaycastHitsToArray(const std::vector<RaycastHit>& hits, ScriptingClassPtr hitClass);
// The same with the scripting manager's hit structure.
ScriptingObjectRef RaycastHitsToArray(const std::vector<RaycastHit>& hits);
