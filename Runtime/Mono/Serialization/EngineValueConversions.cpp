#include "Runtime/Mono/Serialization/EngineValueConversions.h"

#include "Platform/Managed/ClassRecord.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/Serialization/SerializationCommands.h"
#include "Runtime/Mono/CommonScriptingClasses.h"

namespace
{
int32_t NativePointerOffset(ScriptingClassPtr klass)
{
    for (const managed::ClassRecord* c = klass; c != nullptr; c = c->parent)
        for (const managed::FieldRecord* field : c->fields)
            if (field->offset >= 0)
                return field->offset;
    return static_cast<int32_t>(2 * sizeof(void*));
}

// The managed object (made and constructed when null) and its native value.
template <class Native>
Native* EnsureScriptValue(ScriptingClassPtr klass, ScriptingObjectRef& managedValue)
{
    if (!managedValue)
    {
        managedValue = NewScriptingObject(klass);
        RunParameterlessConstructor(managedValue.Get());
    }
    return static_cast<Native*>(GetScriptValueNativePtr(managedValue.Get()));
}

template <class Native>
void ToNative(ScriptingClassPtr klass, ScriptingObjectRef& managedValue, Native& native)
{
    if (const Native* source = EnsureScriptValue<Native>(klass, managedValue))
        native = *source;
}

template <class Native>
void ToScript(ScriptingClassPtr klass, const Native& native, ScriptingObjectRef& managedValue)
{
    if (Native* destination = EnsureScriptValue<Native>(klass, managedValue))
        *destination = native;
}
} // namespace

void* GetScriptValueNativePtr(ScriptingObjectPtr object)
{
    if (object == nullptr)
        return nullptr;
    const int32_t offset = NativePointerOffset(ScriptingObjectGetClass(object));
    return *reinterpret_cast<void**>(reinterpret_cast<char*>(object) + offset);
}

void CopyScriptValueToNative(ScriptingClassPtr klass, ScriptingObjectRef& managedValue, AnimationCurve& native)
{
    ToNative(klass, managedValue, native);
}
void CopyScriptValueToNative(ScriptingClassPtr klass, ScriptingObjectRef& managedValue, Gradient& native)
{
    ToNative(klass, managedValue, native);
}
void CopyScriptValueToNative(ScriptingClassPtr klass, ScriptingObjectRef& managedValue, RectOffset& native)
{
    ToNative(klass, managedValue, native);
}
void CopyScriptValueToNative(ScriptingClassPtr klass, ScriptingObjectRef& managedValue, GUIStyle& native)
{
    ToNative(klass, managedValue, native);
}

void CopyNativeToScriptValue(ScriptingClassPtr klass, const AnimationCurve& native, ScriptingObjectRef& managedValue)
{
    ToScript(klass, native, managedValue);
}
void CopyNativeToScriptValue(ScriptingClassPtr klass, const Gradient& native, ScriptingObjectRef& managedValue)
{
    ToScript(klass, native, managedValue);
}
void CopyNativeToScriptValue(ScriptingClassPtr klass, const RectOffset& native, ScriptingObjectRef& managedValue)
{
    ToScript(klass, native, managedValue);
}
void CopyNativeToScriptValue(ScriptingClassPtr klass, const GUIStyle& native, ScriptingObjectRef& managedValue)
{
    ToScript(klass, native, managedValue);
}

void CallInternalOnAfterDeserialize(ScriptingObjectPtr style)
{
    const CommonScriptingClasses* common = GetSerializationCommonClasses();
    if (style == nullptr || common == nullptr || common->guiStyle == nullptr)
        return;
    ScriptingMethodRef method = FindMethodByName(common->guiStyle, "InternalOnAfterDeserialize", 0);
    if (!method)
        return;
    ScriptingInvocationNoArgs invocation(method);
    invocation.object = style;
    invocation.Invoke();
}
