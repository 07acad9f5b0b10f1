#pragma once
// A batch of freshly loaded (or instantiated) objects in eight queues by class, so that their after-load
// step runs once the whole batch exists and in an order that lets managers, assets, physics bodies, canvases,
// game objects and components, animators, terrain data and finally script components find what they need.
#include <cstdint>

#include "Runtime/Memory/MemoryLabels.h"
#include "Runtime/Utilities/DynamicArray.h"

class Object;

class LoadedObjectQueue
{
public:
    enum
    {
        kQueueCount = 8,
        kGameManagerQueue = 0,
        kScriptQueue = 7,
    };

    struct Entry
    {
        Object* object;
        int32_t instanceID;
        int32_t classID;
    };

    explicit LoadedObjectQueue(MemLabelId label);

    // Queues 1 to 7 get room for at least count entries each.
    void Reserve(size_t count);
    void Add(Object* object);
    // Enters every queued object into the instance-ID map, under the object-creation lock.
    void RegisterObjects();
    // Sorts one queue by instance ID, then runs FinishLoad(mode) over it.
    void LoadedObjectQueueIndex(int queue, int32_t mode);
    // Every queue in order, each sorted by instance ID.
    void FinishLoadAllByID(int32_t mode);
    // Every queue in order, in insertion order except the script queue, which goes by execution order.
    void FinishLoad(int32_t mode);
    void ClearQueue(int queue);
    void ClearAll();

    const DynamicArray<Entry>& GetQueue(int queue) const { return m_Queues[queue]; }
    size_t GetTotalCount() const;

    // The queue a class goes to.
    static int QueueOfClass(int32_t classID);

    // The execution order of a script component's script; filled by the scripting bridge (0 until then).
    typedef int32_t (*ScriptExecutionOrderFunction)(Object* scriptBehaviour);
    static void SetScriptExecutionOrderFunction(ScriptExecutionOrderFunction function);
    static ScriptExecutionOrderFunction GetScriptExecutionOrderFunction();

private:
    void FinishLoadQueue(int queue, int32_t mode);

    DynamicArray<Entry> m_Queues[kQueueCount];
};
