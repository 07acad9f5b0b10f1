#pragma once
// Byte forms of the value kinds shared by the binary reading and writing families.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/Mono/Serialization/SerializationCommands.h"

// Temporary native element buffers of array handlers (freed when the handler returns or unwinds).
template <class T>
using ScriptTempVector = std::vector<T, StlAllocator<T, kMemTempAlloc>>;

// The instance ID a reference field or element is transferred as.
struct ScriptReferenceID
{
    int32_t m_InstanceID = 0;
    int32_t GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int32_t instanceID) { m_InstanceID = instanceID; }
};

// A script-side engine object of the instance ID, or null when it is not of the expected class.
ScriptingObjectPtr ScriptObjectForReference(int32_t instanceID, ScriptingClassPtr expectedClass, uint32_t transferFlags);

// Makes the slot hold an array of count elements: the same array when the count is unchanged, else
// a new one. False when no array could be made.
bool ResizeScriptArraySlot(ScriptArraySlot& slot, ScriptingClassPtr elementClass, int32_t count);

// Fills a family's handlers of the value kinds from one table of byte sizes and padding: Handlers
// provides static templates Field<Size, Align> and Array<Size, Align>, and MatrixField and MatrixArray
// (matrices change their element order between the stream and memory).
template <class Handlers>
void FillValueKindHandlers(SerializationFamily& family)
{
    struct Entry
    {
        ScriptFieldKind kind;
        SerializationHandler field;
        SerializationHandler array;
    };
#define ORVEL_VALUE_KIND(kind, size, align) \
    Entry{kind, &Handlers::template Field<size, align>, &Handlers::template Array<size, align>}
    const Entry entries[] = {
        ORVEL_VALUE_KIND(kScriptFieldSByte, 1, true),      ORVEL_VALUE_KIND(kScriptFieldByte, 1, true),
        ORVEL_VALUE_KIND(kScriptFieldInt16, 2, true),      ORVEL_VALUE_KIND(kScriptFieldUInt16, 2, true),
        ORVEL_VALUE_KIND(kScriptFieldInt32, 4, false),     ORVEL_VALUE_KIND(kScriptFieldUInt32, 4, false),
        ORVEL_VALUE_KIND(kScriptFieldInt64, 8, false),     ORVEL_VALUE_KIND(kScriptFieldUInt64, 8, false),
        ORVEL_VALUE_KIND(kScriptFieldSingle, 4, false),    ORVEL_VALUE_KIND(kScriptFieldDouble, 8, false),
        ORVEL_VALUE_KIND(kScriptFieldVector3, 12, false),  ORVEL_VALUE_KIND(kScriptFieldVector2, 8, false),
        ORVEL_VALUE_KIND(kScriptFieldVector4, 16, false),  ORVEL_VALUE_KIND(kScriptFieldRect, 16, false),
        ORVEL_VALUE_KIND(kScriptFieldQuaternion, 16, false), ORVEL_VALUE_KIND(kScriptFieldBounds, 24, false),
        ORVEL_VALUE_KIND(kScriptFieldColor, 16, false),    ORVEL_VALUE_KIND(kScriptFieldColor32, 4, false),
        ORVEL_VALUE_KIND(kScriptFieldLayerMask, 4, false),
    };
#undef ORVEL_VALUE_KIND
    for (const Entry& entry : entries)
    {
        family.fieldHandlers[entry.kind] = entry.field;
        family.elementHandlers[entry.kind] = entry.array;
    }
    family.fieldHandlers[kScriptFieldMatrix4x4] = &Handlers::MatrixField;
    family.elementHandlers[kScriptFieldMatrix4x4] = &Handlers::MatrixArray;
}
