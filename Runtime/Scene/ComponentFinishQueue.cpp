#include "Runtime/Scene/ComponentFinishQueue.h"

#include <algorithm>
#include <vector>

#include "Runtime/Objects/Object.h"
#include "Runtime/Utilities/Log.h"

namespace Orvel
{
namespace
{
ScriptExecutionOrderFunction s_ScriptExecutionOrder = nullptr;

enum
{
    kGameObjectClassID = 1,
    kComponentClassID = 2,
    kGameManagerClassID = 9,
    kRigidbody2DClassID = 50,
    kRigidbodyClassID = 54,
    kAnimatorClassID = 95,
    kMonoBehaviourClassID = 114,
    kTerrainDataClassID = 156,
    kCanvasClassID = 223,
};
} // namespace

void SetScriptExecutionOrderFunction(ScriptExecutionOrderFunction function) { s_ScriptExecutionOrder = function; }

int32_t GetScriptExecutionOrder(Object* object)
{
    return object != nullptr && s_ScriptExecutionOrder != nullptr ? s_ScriptExecutionOrder(object) : 0;
}

ComponentFinishQueue::ComponentFinishQueue(MemLabelId label)
{
    for (DynamicArray<Entry>& queue : m_Queues)
        queue.SetMemoryLabel(label);
}

int ComponentFinishQueue::QueueOfClass(int32_t classID)
{
    if (Object::IsDerivedFrom(classID, kAnimatorClassID))
        return 5;
    if (Object::IsDerivedFrom(classID, kMonoBehaviourClassID))
        return kScriptQueue;
    if (Object::IsDerivedFrom(classID, kTerrainDataClassID))
        return 6;
    if (Object::IsDerivedFrom(classID, kRigidbody2DClassID) || Object::IsDerivedFrom(classID, kRigidbodyClassID))
        return 2;
    if (Object::IsDerivedFrom(classID, kGameObjectClassID))
        return 4;
    if (Object::IsDerivedFrom(classID, kCanvasClassID))
        return 3;
    if (Object::IsDerivedFrom(classID, kComponentClassID))
        return 4;
    if (!Object::IsDerivedFrom(classID, kGameManagerClassID))
        return 1;
    return 0;
}

void ComponentFinishQueue::Add(Object& object)
{
    const int32_t classID = object.GetCachedClassID();
    Entry entry{object.GetInstanceID(), classID};
    if (!m_Queues[QueueOfClass(classID)].PushBack(entry))
        ErrorStringObject("The object could not be queued for finishing: out of memory", entry.instanceID);
}

void ComponentFinishQueue::FinishLoad(int32_t mode)
{
    for (int q = 0; q < kQueueCount; q++)
    {
        DynamicArray<Entry>& queue = m_Queues[q];
        if (q == kScriptQueue && queue.Size() > 1)
        {
            std::vector<std::pair<int32_t, Entry>> keyed;
            keyed.reserve(queue.Size());
            for (const Entry& entry : queue)
                keyed.emplace_back(GetScriptExecutionOrder(Object::FindLoadedObjectUnlocked(entry.instanceID)), entry);
            std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
                if (a.first != b.first)
                    return a.first < b.first;
                return a.second.instanceID > b.second.instanceID;
            });
            for (size_t i = 0; i < keyed.size(); i++)
                queue[i] = keyed[i].second;
        }
        // Handlers may add to the queues; the queue is re-read by index.
        for (size_t i = 0; i < queue.Size(); i++)
            if (Object* object = Object::FindLoadedObjectUnlocked(queue[i].instanceID))
                object->FinishLoad(mode);
        queue.Clear();
    }
}
} // namespace Orvel
