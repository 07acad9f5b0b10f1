#pragma once
// Managed arrays (or a list's item array, as a slot) to native element buffers and back, for the
// element kinds that are not plain bytes: strings, references and the engine value classes. Value
// kinds are copied straight between the stream and the managed array's storage.
//
// ManagedArrayToNative sizes the buffer to the slot's count; null elements keep the default value
// (empty text, instance ID 0, a default native value). NativeToManagedArray fills the slot's array
// in place when its count equals the buffer's size, else puts a new array of that size into the
// slot; references resolve with the transfer's flags (null for 0 and for objects of another class),
// engine values convert into the element's object (made and constructed when null).
#include <string>

#include "Runtime/Mono/Serialization/EngineValueConversions.h"
#include "Runtime/Mono/Serialization/ScriptFieldKinds.h"

void ManagedArrayToNative(const ScriptArraySlot& slot, ScriptTempVector<std::string>& texts);
void ManagedArrayToNative(const ScriptArraySlot& slot, ScriptTempVector<int32_t>& instanceIDs);
void NativeToManagedArray(const ScriptTempVector<std::string>& texts, ScriptArraySlot& slot,
                          ScriptingClassPtr elementClass);
void NativeToManagedArray(const ScriptTempVector<int32_t>& instanceIDs, ScriptArraySlot& slot,
                          ScriptingClassPtr elementClass, uint32_t transferFlags);

template <class Native>
void ManagedArrayToNative(const ScriptArraySlot& slot, ScriptingClassPtr elementClass, ScriptTempVector<Native>& natives);
template <class Native>
void NativeToManagedArray(const ScriptTempVector<Native>& natives, ScriptArraySlot& slot, ScriptingClassPtr elementClass);

// The engine value kinds the templates exist for.
#define ORVEL_SCRIPT_ENGINE_VALUE_CONVERSIONS(Native)                                                            \
    extern template void ManagedArrayToNative<Native>(const ScriptArraySlot&, ScriptingClassPtr,                \
                                                      ScriptTempVector<Native>&);                               \
    extern template void NativeToManagedArray<Native>(const ScriptTempVector<Native>&, ScriptArraySlot&,        \
                                                      ScriptingClassPtr);
ORVEL_SCRIPT_ENGINE_VALUE_CONVERSIONS(AnimationCurve)
ORVEL_SCRIPT_ENGINE_VALUE_CONVERSIONS(Gradient)
ORVEL_SCRIPT_ENGINE_VALUE_CONVERSIONS(RectOffset)
ORVEL_SCRIPT_ENGINE_VALUE_CONVERSIONS(GUIStyle)
#undef ORVEL_SCRIPT_ENGINE_VALUE_CONVERSIONS
