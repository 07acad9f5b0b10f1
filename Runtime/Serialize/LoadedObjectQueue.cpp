#include "Runtime/Serialize/LoadedObjectQueue.h"

#include <algorithm>
#include <vector>

#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/PPtr.h"

namespace
{
enum
{
    kGameObjectClassID = 1,
    kComponentClassID = 2,
    kGameManagerClassID = 9,
    kRigidbody2DClassID = 50,
    kRigidbodyClassID = 54,
    kAnimatorClassID = 95,
    kTerrainDataClassID = 156,
    kCanvasClassID = 223,
};

LoadedObjectQueue::ScriptExecutionOrderFunction s_ScriptExecutionOrder = nullptr;

int32_t ExecutionOrderOf(int32_t instanceID)
{
    Object* object = PPtrBase::Resolve(instanceID);
    if (object == nullptr || s_ScriptExecutionOrder == nullptr ||
        object->GetCachedClassID() != Object::kMonoBehaviourClassID)
        return 0;
    return s_ScriptExecutionOrder(object);
}
} // namespace

LoadedObjectQueue::LoadedObjectQueue(MemLabelId label)
{
    for (DynamicArray<Entry>& queue : m_Queues)
        queue.SetMemoryLabel(label);
}

void LoadedObjectQueue::SetScriptExecutionOrderFunction(ScriptExecutionOrderFunction function)
{
    s_ScriptExecutionOrder = function;
}
LoadedObjectQueue::ScriptExecutionOrderFunction LoadedObjectQueue::GetScriptExecutionOrderFunction() { return s_ScriptExecutionOrder; }

int LoadedObjectQueue::QueueOfClass(int32_t classID)
{
    switch (classID)
    {
    case kAnimatorClassID:
        return 5;
    case Object::kMonoBehaviourClassID:
        return kScriptQueue;
    case kTerrainDataClassID:
        return 6;
    case kRigidbody2DClassID:
    case kRigidbodyClassID:
        return 2;
    case kGameObjectClassID:
        return 4;
    case kCanvasClassID:
        return 3;
    default:
        break;
    }
    if (Object::IsDerivedFrom(classID, kComponentClassID))
        return 4;
    if (!Object::IsDerivedFrom(classID, kGameManagerClassID))
        return 1;
    return kGameManagerQueue;
}

void LoadedObjectQueue::Reserve(size_t count)
{
    for (int queue = 1; queue < kQueueCount; ++queue)
        m_Queues[queue].Reserve(count);
}

void LoadedObjectQueue::Add(Object* object)
{
    const int32_t classID = object->GetCachedClassID();
    m_Queues[QueueOfClass(classID)].PushBack(Entry{object, object->GetInstanceID(), classID});
}

void LoadedObjectQueue::RegisterObjects()
{
    BeginObjectCreationLock();
    for (DynamicArray<Entry>& queue : m_Queues)
        for (Entry& entry : queue)
            Object::RegisterInstanceIDWithClassID(entry.object);
    EndObjectCreationLock();
}

void LoadedObjectQueue::FinishLoadQueue(int queue, int32_t mode)
{
    // Each object is looked up again by its ID: one destroyed by an earlier FinishLoad of the batch is skipped.
    // Entries are indexed rather than walked by pointer, so a queue that grows during the pass stays valid.
    DynamicArray<Entry>& entries = m_Queues[queue];
    for (size_t i = 0; i < entries.Size(); ++i)
    {
        Object* object = PPtrBase::Resolve(entries[i].instanceID);
        if (object != nullptr)
            object->FinishLoad(mode);
    }
}

void LoadedObjectQueue::LoadedObjectQueueIndex(int queue, int32_t mode)
{
    DynamicArray<Entry>& entries = m_Queues[queue];
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.instanceID < b.instanceID; });
    FinishLoadQueue(queue, mode);
}

void LoadedObjectQueue::FinishLoadAllByID(int32_t mode)
{
    for (int queue = 0; queue < kQueueCount; ++queue)
        LoadedObjectQueueIndex(queue, mode);
}

void LoadedObjectQueue::FinishLoad(int32_t mode)
{
    DynamicArray<Entry>& scripts = m_Queues[kScriptQueue];
    if (scripts.Size() > 1)
    {
        // Execution order ascending; of equal orders the higher instance ID first.
        struct Keyed
        {
            int32_t order;
            Entry entry;
        };
        std::vector<Keyed, StlAllocator<Keyed, kMemTempAlloc>> keyed;
        keyed.reserve(scripts.Size());
        for (const Entry& entry : scripts)
            keyed.push_back(Keyed{ExecutionOrderOf(entry.instanceID), entry});
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            return a.order != b.order ? a.order < b.order : a.entry.instanceID > b.entry.instanceID;
        });
        for (size_t i = 0; i < keyed.size(); ++i)
            scripts[i] = keyed[i].entry;
    }
    for (int queue = 0; queue < kQueueCount; ++queue)
        FinishLoadQueue(queue, mode);
}

void LoadedObjectQueue::ClearQueue(int queue)
{
    m_Queues[queue].Clear();
}

void LoadedObjectQueue::ClearAll()
{
    for (int queue = 0; queue < kQueueCount; ++queue)
        ClearQueue(queue);
}

size_t LoadedObjectQueue::GetTotalCount() const
{
    size_t count = 0;
    for (const DynamicArray<Entry>& queue : m_Queues)
        count += queue.Size();
    return count;
}
