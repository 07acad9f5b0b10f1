#include "Runtime/Mono/Serialization/ScriptFieldKinds.h"

#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingObjects.h"

ScriptingObjectPtr ScriptObjectForReference(int32_t instanceID, ScriptingClassPtr expectedClass, uint32_t transferFlags)
{
    if (instanceID == 0)
        return nullptr;
    ScriptingObjectPtr object = ScriptingObjectFromInstanceID(instanceID, expectedClass, transferFlags);
    if (object == nullptr || expectedClass == nullptr ||
        !ScriptingClassIsSubclassOf(ScriptingObjectGetClass(object), expectedClass))
        return nullptr;
    return object;
}

bool ResizeScriptArraySlot(ScriptArraySlot& slot, ScriptingClassPtr elementClass, int32_t count)
{
    if (slot.array && slot.count == count)
        return true;
    slot.array = NewScriptingArray(elementClass, count);
    slot.count = slot.array ? count : -1;
    return static_cast<bool>(slot.array);
}
