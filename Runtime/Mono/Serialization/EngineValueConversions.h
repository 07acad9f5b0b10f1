#pragma once
// Conversions between the script side's engine value classes (AnimationCurve, Gradient, RectOffset,
// GUIStyle) and their native values. Each script object holds, in its first instance field, a pointer
// to its native value; the whole value is copied. A null managed value first gets a new object whose
// parameterless constructor (which makes the native value) has run.
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Gradient.h"
#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/Mono/Serialization/GUIStyle.h"

void CopyScriptValueToNative(ScriptingClassPtr klass, ScriptingObjectRef& managedValue, AnimationCurve& native);
void CopyScriptValueToNative(ScriptingClassPtr klass, ScriptingObjectRef& managedValue, Gradient& native);
void CopyScriptValueToNative(ScriptingClassPtr klass, ScriptingObjectRef& managedValue, RectOffset& native);
void CopyScriptValueToNative(ScriptingClassPtr klass, ScriptingObjectRef& managedValue, GUIStyle& native);

void CopyNativeToScriptValue(ScriptingClassPtr klass, const AnimationCurve& native, ScriptingObjectRef& managedValue);
void CopyNativeToScriptValue(ScriptingClassPtr klass, const Gradient& native, ScriptingObjectRef& managedValue);
void CopyNativeToScriptValue(ScriptingClassPtr klass, const RectOffset& native, ScriptingObjectRef& managedValue);
void CopyNativeToScriptValue(ScriptingClassPtr klass, const GUIStyle& native, ScriptingObjectRef& managedValue);

// Invokes "InternalOnAfterDeserialize" of the common class GUIStyle on the managed style.
void CallInternalOnAfterDeserialize(ScriptingObjectPtr style);

// The native value a script object points at (null for null or an unset pointer).
void* GetScriptValueNativePtr(ScriptingObjectPtr object);
