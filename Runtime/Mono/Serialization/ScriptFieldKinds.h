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

// Matrices are stored row by row and held column by column.
inline size_t MatrixStreamToMemoryIndex(size_t streamIndex)
{
    return (streamIndex % 4) * 4 + streamIndex / 4;
}
