#include "Runtime/Player/CollectUnusedAssets.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ObjectInternal.h"
#include "Runtime/Objects/SubsystemSlots.h"
#include "Runtime/Objects/UnusedAssetScriptingSlots.h"
#include "Runtime/Scene/Component.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/Log.h"

namespace
{
enum
{
    kGameObjectClassID = 1,
    kComponentClassID = 2,
    kTransformClassID = 4,
    kMonoBehaviourClassID = 114,
    kAssetBundleClassID = 142,
    kCollectDontSaveHideFlag = 4,
};

// Marked, but their references are not followed: nothing stays alive merely because a texture, an asset
// bundle, the resource manager or preload data lists it.
constexpr std::array<int32_t, 15> kLeafClassIDs = {27, 28, 43, 78, 84, 89, 94, 115, 117, 142, 147, 149, 150, 158, 171};

constexpr std::array<bool, Object::kClassIDCount> MakeLeafTable()
{
    std::array<bool, Object::kClassIDCount> table{};
    for (int32_t classID : kLeafClassIDs)
        table[static_cast<size_t>(classID)] = true;
    return table;
}
constexpr std::array<bool, Object::kClassIDCount> kLeafTable = MakeLeafTable();

// Reference-remap transfer flags of the collector's walk.
constexpr uint32_t kCollectorTransferFlags = 0x2002000u;

typedef std::chrono::steady_clock Clock;

float ElapsedMilliseconds(Clock::time_point from, Clock::time_point to)
{
    const int64_t nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(to - from).count();
    return static_cast<float>(static_cast<double>(nanoseconds) * 1e-9) * 1000.0f;
}

size_t RegisteredObjectCount()
{
    BeginObjectCreationLock();
    InstanceIDMap* map = GetInstanceIDMap();
    const size_t count = map != nullptr ? map->size() : 0;
    EndObjectCreationLock();
    return count;
}
} // namespace

bool GenericSlowGarbageCollector::IsLeafClass(int32_t classID)
{
    return classID >= 0 && classID < Object::kClassIDCount && kLeafTable[static_cast<size_t>(classID)];
}

GenericSlowGarbageCollector::GenericSlowGarbageCollector(bool includeScripting)
    : m_InstanceIDToEntry(-1, -2, 32, kMemTempAlloc), m_UseDirectIndex(false), m_IncludeScripting(includeScripting),
      m_ScriptScan(nullptr), m_Remap(kCollectorTransferFlags, false)
{
    m_Remap.SetGenerateIDFunctor(this);
}

GenericSlowGarbageCollector::~GenericSlowGarbageCollector() = default;

void GenericSlowGarbageCollector::CollectLiveObjects()
{
    BeginObjectCreationLock();
    if (InstanceIDMap* map = GetInstanceIDMap())
    {
        m_Entries.reserve(map->size());
        for (InstanceIDMap::Bucket& bucket : *map)
        {
            Object* object = bucket.value;
            uint32_t flags = static_cast<uint32_t>(object->GetCachedClassID()) & kClassIDMask;
            if (object->IsPersistent())
                flags |= kPersistentFlag;
            m_Entries.push_back(Entry{object, flags});
        }
    }
    EndObjectCreationLock();
}

void GenericSlowGarbageCollector::MarkEntry(int32_t entryIndex)
{
    Entry& entry = m_Entries[static_cast<size_t>(entryIndex)];
    if (entry.IsMarked())
        return;
    entry.flags |= kMarkedFlag;
    if (!IsLeafClass(entry.ClassID()))
        m_MarkStack.push_back(entryIndex);
}

void GenericSlowGarbageCollector::MarkRoots()
{
    size_t j = 0;
    while (j < m_Entries.size())
    {
        Entry& entry = m_Entries[j];
        Object* object = entry.object;
        const int32_t classID = entry.ClassID();
        const bool dontSave = (object->GetHideFlags() & kCollectDontSaveHideFlag) != 0;
        bool root;
        if ((entry.flags & kPersistentFlag) != 0)
            root = classID == kAssetBundleClassID || dontSave;
        else if (classID == kGameObjectClassID || classID == kTransformClassID)
        {
            // Scene objects are never collected: they leave the entries.
            m_Entries[j] = m_Entries.back();
            m_Entries.pop_back();
            continue;
        }
        else if (classID == kMonoBehaviourClassID)
        {
            Orvel::Component* behaviour = object->IsDerivedFromClassID(kComponentClassID)
                                              ? static_cast<Orvel::Component*>(object)
                                              : nullptr;
            root = (behaviour != nullptr && behaviour->GetGameObjectPtr() != nullptr) || dontSave;
        }
        else
            root = Object::IsDerivedFrom(classID, kComponentClassID) || classID == kAssetBundleClassID || dontSave;
        if (root)
            MarkEntry(static_cast<int32_t>(j));
        ++j;
    }
}

void GenericSlowGarbageCollector::CreateObjectMapping()
{
    int32_t largest = 0;
    size_t unmarked = 0;
    for (const Entry& entry : m_Entries)
        if (!entry.IsMarked())
        {
            ++unmarked;
            largest = std::max(largest, entry.object->GetInstanceID());
        }
    m_UseDirectIndex = largest <= static_cast<int32_t>(kLargestDirectIndexID);
    // Room for every unmarked entry at once, so the map is not rebuilt while it fills.
    m_InstanceIDToEntry.ResizeDelta(unmarked, 0);
    if (m_UseDirectIndex)
        m_DirectIndex.assign(static_cast<size_t>(largest) + 1, -1);
    for (size_t i = 0; i < m_Entries.size(); ++i)
    {
        const Entry& entry = m_Entries[i];
        const int32_t id = entry.object->GetInstanceID();
        if (!entry.IsMarked() && id <= 0)
            m_InstanceIDToEntry.Insert(id, static_cast<int32_t>(i));
    }
    for (size_t i = 0; i < m_Entries.size(); ++i)
    {
        const Entry& entry = m_Entries[i];
        const int32_t id = entry.object->GetInstanceID();
        if (entry.IsMarked() || id <= 0)
            continue;
        if (m_UseDirectIndex)
            m_DirectIndex[static_cast<size_t>(id)] = static_cast<int32_t>(i);
        else
            m_InstanceIDToEntry.Insert(id, static_cast<int32_t>(i));
    }
}

int32_t GenericSlowGarbageCollector::FindEntry(int32_t instanceID) const
{
    if (instanceID > 0 && m_UseDirectIndex)
        return static_cast<size_t>(instanceID) < m_DirectIndex.size() ? m_DirectIndex[static_cast<size_t>(instanceID)]
                                                                        : -1;
    const OpenHashMap<int32_t, int32_t>::Bucket* bucket = m_InstanceIDToEntry.FindBucket(instanceID);
    return bucket != nullptr ? bucket->value : -1;
}

void GenericSlowGarbageCollector::MarkInstanceID(int32_t instanceID)
{
    if (instanceID == 0)
        return;
    const int32_t entryIndex = FindEntry(instanceID);
    if (entryIndex >= 0)
        MarkEntry(entryIndex);
}

void GenericSlowGarbageCollector::MarkObject(Object* object)
{
    if (object != nullptr)
        MarkInstanceID(object->GetInstanceID());
}

SInt32 GenericSlowGarbageCollector::GenerateInstanceID(SInt32 instanceID, UInt32 /*metaFlags*/)
{
    MarkInstanceID(instanceID);
    return instanceID;
}

void GenericSlowGarbageCollector::MarkLiveScriptObjects(void* userData, const int32_t* instanceIDs, size_t count)
{
    GenericSlowGarbageCollector* collector = static_cast<GenericSlowGarbageCollector*>(userData);
    for (size_t i = 0; i < count; ++i)
        collector->MarkInstanceID(instanceIDs[i]);
}

void GenericSlowGarbageCollector::MarkDependencies(size_t entryIndex)
{
    Object* object = m_Entries[entryIndex].object;
    switch (m_Entries[entryIndex].ClassID())
    {
    case kGameObjectClassID:
    {
        // Marking by instance ID needs no resolve: a component that is not loaded has no entry.
        Orvel::GameObject* gameObject = static_cast<Orvel::GameObject*>(object);
        for (int32_t i = 0, count = gameObject->GetComponentCount(); i < count; ++i)
            MarkInstanceID(gameObject->GetComponentInstanceIDAtIndex(i));
        return;
    }
    case kTransformClassID:
    {
        Orvel::Transform* transform = static_cast<Orvel::Transform*>(object);
        MarkInstanceID(transform->GetGameObjectInstanceID());
        Orvel::Transform::ChildList& children = transform->GetChildrenInternal();
        for (size_t i = 0; i < children.Size(); ++i)
            MarkInstanceID(children[i].GetInstanceID());
        MarkInstanceID(transform->GetFatherInternal().GetInstanceID());
        return;
    }
    case kMonoBehaviourClassID:
    {
        const UnusedAssetScriptingSlots* slots = GetUnusedAssetScriptingSlots();
        // The managed walk finds what the script's fields reference; without it the transfer must.
        if (m_IncludeScripting && m_ScriptScan != nullptr && slots != nullptr && slots->getScriptInstanceID != nullptr &&
            object->IsDerivedFromClassID(kComponentClassID))
        {
            MarkInstanceID(static_cast<Orvel::Component*>(object)->GetGameObjectInstanceID());
            MarkInstanceID(slots->getScriptInstanceID(object));
        }
        else
            object->TransferRemap(m_Remap);
        if (m_IncludeScripting && m_ScriptScan != nullptr && slots != nullptr && slots->scanFromBehaviour != nullptr)
            slots->scanFromBehaviour(object, m_ScriptScan);
        return;
    }
    default:
        object->TransferRemap(m_Remap);
        return;
    }
}

void GenericSlowGarbageCollector::MarkObjects()
{
    for (int32_t slot = 0; slot < kManagerCount; ++slot)
        MarkObject(GetGlobalManager(slot));

    const UnusedAssetScriptingSlots* slots = GetUnusedAssetScriptingSlots();
    if (m_IncludeScripting && slots != nullptr && slots->beginScan != nullptr)
    {
        m_ScriptScan = slots->beginScan(m_Entries.size() * 2, &MarkLiveScriptObjects, this);
        if (m_ScriptScan != nullptr && slots->scanFromStatics != nullptr)
            slots->scanFromStatics(m_ScriptScan);
    }

    while (!m_MarkStack.empty())
    {
        const int32_t entryIndex = m_MarkStack.back();
        m_MarkStack.pop_back();
        MarkDependencies(static_cast<size_t>(entryIndex));
    }

    if (m_ScriptScan != nullptr)
    {
        if (slots->endScan != nullptr)
            slots->endScan(m_ScriptScan);
        m_ScriptScan = nullptr;
    }
}

void GenericSlowGarbageCollector::ListUnmarked(IDList& ids, IDList& behaviourIDs) const
{
    for (const Entry& entry : m_Entries)
    {
        if (entry.IsMarked())
            continue;
        const int32_t id = entry.object->GetInstanceID();
        ids.push_back(id);
        if (entry.ClassID() == kMonoBehaviourClassID)
            behaviourIDs.push_back(id);
    }
}

void CollectUnusedAssets(bool includeScripting)
{
    // Script cycles nothing holds would otherwise keep their assets: they go first.
    if (includeScripting)
        CallScriptingCollectGarbage();
    const Clock::time_point start = Clock::now();
    const size_t countAtStart = RegisteredObjectCount();
    GenericSlowGarbageCollector::IDList unused;
    GenericSlowGarbageCollector::IDList unusedBehaviours;
    Clock::time_point liveStart, liveEnd, mappingEnd, markStart, markEnd, deleteStart, deleteEnd;
    size_t countAfterDelete = 0;
    {
        GenericSlowGarbageCollector collector(includeScripting);

        liveStart = Clock::now();
        const size_t countAtScan = RegisteredObjectCount();
        collector.CollectLiveObjects();
        collector.MarkRoots();

        liveEnd = Clock::now();
        collector.CreateObjectMapping();
        mappingEnd = Clock::now();

        markStart = Clock::now();
        collector.MarkObjects();
        markEnd = Clock::now();

        if (RegisteredObjectCount() != countAtScan)
            LogMessage("UnloadUnusedAssets incorrect caused some assets to load. This can easily cause deadlocks or "
                       "crashes.",
                       0, "", __LINE__, LogModeError);

        deleteStart = Clock::now();
        collector.ListUnmarked(unused, unusedBehaviours);
    }

    if (const UnusedAssetScriptingSlots* slots = GetUnusedAssetScriptingSlots())
    {
        if (slots->prepareForUnload != nullptr)
            for (int32_t id : unusedBehaviours)
                if (Object* behaviour = Object::FindLoadedObject(id))
                    slots->prepareForUnload(behaviour);
    }
    Orvel::DestroyObjectsByInstanceID(unused.data(), static_cast<int32_t>(unused.size()));
    deleteEnd = Clock::now();
    countAfterDelete = RegisteredObjectCount();

    if (PersistentManager* persistentManager = GetPersistentManager())
        persistentManager->UnloadIdleStreams();
    const Clock::time_point end = Clock::now();

    LogToConsole("\nUnloading %d unused Assets to reduce memory usage. Loaded Objects now: %d.\n",
                 static_cast<int>(countAtStart) - static_cast<int>(countAfterDelete),
                 static_cast<int>(RegisteredObjectCount()));
    LogToConsole("Total: %f ms (FindLiveObjects: %f ms CreateObjectMapping: %f ms MarkObjects: %f ms  DeleteObjects: "
                 "%f ms)\n\n",
                 static_cast<double>(ElapsedMilliseconds(start, end)),
                 static_cast<double>(ElapsedMilliseconds(liveStart, liveEnd)),
                 static_cast<double>(ElapsedMilliseconds(liveEnd, mappingEnd)),
                 static_cast<double>(ElapsedMilliseconds(markStart, markEnd)),
                 static_cast<double>(ElapsedMilliseconds(deleteStart, deleteEnd)));
}
