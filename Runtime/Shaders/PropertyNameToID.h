#pragma once
// Script strings to shader property ids, for the script bindings that address properties by name
// (property-to-id queries, texture offset and scale of materials).
#include <cstdint>

#include "Runtime/Mono/ScriptingTypes.h"

// -1 for a null string; otherwise the id of the string's UTF-8 text, interned when new.
int32_t PropertyNameToID(ScriptingStringPtr name);
