#pragma once
// Managed single-dimension arrays for engine code. Element i lies at the array's data start plus
// i times the element size; the element accessors do no bounds check (callers pass valid indices).
#include <cstdint>

#include "Runtime/Mono/ScriptingTypes.h"

// A new zero-filled array; null (with a log line) for a hostile count or a missing class.
ScriptingArrayRef NewScriptingArray(ScriptingClassPtr elementClass, int32_t count);
// The runtime's array class of an element class; only rank 1 exists (null otherwise).
ScriptingClassPtr ScriptingArrayClass(ScriptingClassPtr elementClass, int32_t rank);
uint32_t ScriptingArrayLength(ScriptingArrayPtr array);  // null gives 0
void* ScriptingArrayElementPtr(ScriptingArrayPtr array, int32_t index, uint32_t elementSize);
// Arrays of references: the element's reference (counted on store).
void ScriptingArraySetElementRef(ScriptingArrayPtr array, int32_t index, ScriptingObjectPtr object);
ScriptingObjectPtr ScriptingArrayGetElementRef(ScriptingArrayPtr array, int32_t index);
// Bytes one element of a class takes in an array: 1, 2, 4 or 8 for primitives, the reference size
// for strings, classes and arrays, the instance size without the header for structs, the
// underlying type's size for enums.
uint32_t ScriptingArrayElementSize(ScriptingClassPtr klass);
uint32_t ScriptingArrayClassElementSize(ScriptingClassPtr arrayClass);
