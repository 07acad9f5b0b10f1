#pragma once
// The components of an activation pass, finished (FinishLoad) after the whole hierarchy has its new
// state, in class-priority buckets: physics bodies, canvases, the other components, animators, then
// script components by their script's execution order. Entries are looked up again by instance ID,
// so a component destroyed by an earlier FinishLoad of the pass is skipped.
#include <cstdint>

#include "Runtime/Memory/MemoryLabels.h"
#include "Runtime/Utilities/DynamicArray.h"

class Object;

namespace Orvel
{
class ComponentFinishQueue
{
public:
    enum
    {
        kQueueCount = 8,
        kScriptQueue = 7,
    };
    struct Entry
    {
        int32_t instanceID;
        int32_t classID;
    };

    explicit ComponentFinishQueue(MemLabelId label);
    ComponentFinishQueue(const ComponentFinishQueue&) = delete;
    ComponentFinishQueue& operator=(const ComponentFinishQueue&) = delete;

    // The bucket of a class, by the loaded-object queue's rules.
    static int QueueOfClass(int32_t classID);
    void Add(Object& object);
    // Queues 0 to 7 in order; only the script queue is sorted (execution order ascending, then the
    // higher instance ID first).
    void FinishLoad(int32_t mode);
    size_t GetQueueSize(int queue) const { return m_Queues[queue].Size(); }

private:
    DynamicArray<Entry> m_Queues[kQueueCount];
};

// The execution order of a script component's script (0 for anything else). Filled by the scripting
// bridge; without it every script component has order 0.
typedef int32_t (*ScriptExecutionOrderFunction)(Object* object);
void SetScriptExecutionOrderFunction(ScriptExecutionOrderFunction function);
int32_t GetScriptExecutionOrder(Object* object);
} // namespace Orvel
