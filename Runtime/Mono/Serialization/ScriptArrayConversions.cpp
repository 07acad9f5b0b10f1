#include "Runtime/Mono/Serialization/ScriptArrayConversions.h"

#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStrings.h"

namespace
{
int32_t SlotCount(const ScriptArraySlot& slot)
{
    return slot.array && slot.count > 0 ? slot.count : 0;
}
} // namespace

void ManagedArrayToNative(const ScriptArraySlot& slot, ScriptTempVector<std::string>& texts)
{
    const int32_t count = SlotCount(slot);
    texts.assign(static_cast<size_t>(count), std::string());
    for (int32_t i = 0; i < count; ++i)
        ScriptingStringAssignToCpp(reinterpret_cast<ScriptingStringPtr>(ScriptingArrayGetElementRef(slot.array.Get(), i)),
                                   texts[static_cast<size_t>(i)]);
}

void ManagedArrayToNative(const ScriptArraySlot& slot, ScriptTempVector<int32_t>& instanceIDs)
{
    const int32_t count = SlotCount(slot);
    instanceIDs.assign(static_cast<size_t>(count), 0);
    for (int32_t i = 0; i < count; ++i)
        instanceIDs[static_cast<size_t>(i)] = GetInstanceIDFromScriptingWrapper(ScriptingArrayGetElementRef(slot.array.Get(), i));
}

void NativeToManagedArray(const ScriptTempVector<std::string>& texts, ScriptArraySlot& slot,
                          ScriptingClassPtr elementClass)
{
    const int32_t count = static_cast<int32_t>(texts.size());
    if (!ResizeScriptArraySlot(slot, elementClass, count))
        return;
    for (int32_t i = 0; i < count; ++i)
    {
        ScriptingStringRef value = ScriptingStringNew(texts[static_cast<size_t>(i)].c_str());
        ScriptingArraySetElementRef(slot.array.Get(), i, reinterpret_cast<ScriptingObjectPtr>(value.Get()));
    }
}

void NativeToManagedArray(const ScriptTempVector<int32_t>& instanceIDs, ScriptArraySlot& slot,
                          ScriptingClassPtr elementClass, uint32_t transferFlags)
{
    const int32_t count = static_cast<int32_t>(instanceIDs.size());
    if (!ResizeScriptArraySlot(slot, elementClass, count))
        return;
    for (int32_t i = 0; i < count; ++i)
        ScriptingArraySetElementRef(slot.array.Get(), i,
                                    ScriptObjectForReference(instanceIDs[static_cast<size_t>(i)], elementClass, transferFlags));
}

template <class Native>
void ManagedArrayToNative(const ScriptArraySlot& slot, ScriptingClassPtr elementClass, ScriptTempVector<Native>& natives)
{
    const int32_t count = SlotCount(slot);
    natives.assign(static_cast<size_t>(count), Native());
    for (int32_t i = 0; i < count; ++i)
    {
        ScriptingObjectRef element(ScriptingArrayGetElementRef(slot.array.Get(), i));
        if (element)
            CopyScriptValueToNative(elementClass, element, natives[static_cast<size_t>(i)]);
    }
}

template <class Native>
void NativeToManagedArray(const ScriptTempVector<Native>& natives, ScriptArraySlot& slot, ScriptingClassPtr elementClass)
{
    const int32_t count = static_cast<int32_t>(natives.size());
    if (!ResizeScriptArraySlot(slot, elementClass, count))
        return;
    for (int32_t i = 0; i < count; ++i)
    {
        ScriptingObjectRef element(ScriptingArrayGetElementRef(slot.array.Get(), i));
        CopyNativeToScriptValue(elementClass, natives[static_cast<size_t>(i)], element);
        ScriptingArraySetElementRef(slot.array.Get(), i, element.Get());
    }
}

#define ORVEL_SCRIPT_ENGINE_VALUE_CONVERSIONS(Native)                                                            \
    template void ManagedArrayToNative<Native>(const ScriptArraySlot&, ScriptingClassPtr, ScriptTempVector<Native>&); \
    template void NativeToManagedArray<Native>(const ScriptTempVector<Native>&, ScriptArraySlot&, ScriptingClassPtr);
ORVEL_SCRIPT_ENGINE_VALUE_CONVERSIONS(AnimationCurve)
ORVEL_SCRIPT_ENGINE_VALUE_CONVERSIONS(Gradient)
ORVEL_SCRIPT_ENGINE_VALUE_CONVERSIONS(RectOffset)
ORVEL_SCRIPT_ENGINE_VALUE_CONVERSIONS(GUIStyle)
