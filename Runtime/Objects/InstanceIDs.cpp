// Instance IDs: the map from instance ID to live object, the run-time ID counter, object
// creation through the class factories, lookups, listings and deletion.
#include <algorithm>
#include <atomic>
#include <cstdio>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/ObjectInternal.h"
#include "Runtime/Objects/PersistentManagerHooks.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/Log.h"

namespace
{
Mutex s_ObjectCreationLock;
InstanceIDMap* s_InstanceIDMap = nullptr;
// Run-time IDs are even and negative: -12, -14, ... (and -10002, ... once the managers are loaded).
int32_t s_LowestRuntimeInstanceID = -10;
std::atomic<uint64_t> s_RemovedObjects{0};

int32_t NextRuntimeInstanceID()
{
    s_LowestRuntimeInstanceID -= 2;
    return s_LowestRuntimeInstanceID;
}

void AssignInstanceIDNoLock(Object* object, int32_t instanceID)
{
    object->SetInstanceID(instanceID);
    object->SetCachedClassID(object->GetClassID());
    Object::RegisterInstanceID(object);
}

struct AutoObjectCreationLock
{
    AutoObjectCreationLock() { s_ObjectCreationLock.Lock(); }
    ~AutoObjectCreationLock() { s_ObjectCreationLock.Unlock(); }
    AutoObjectCreationLock(const AutoObjectCreationLock&) = delete;
    AutoObjectCreationLock& operator=(const AutoObjectCreationLock&) = delete;
};
} // namespace

void CreateInstanceIDMap()
{
    if (s_InstanceIDMap == nullptr)
        s_InstanceIDMap = ORVEL_NEW(InstanceIDMap, kMemBaseObject)(kInstanceIDMapEmptyKey, kInstanceIDMapDeletedKey,
                                                                   kInstanceIDMapInitialBuckets, kMemSTL);
}

void DestroyInstanceIDMap()
{
    ORVEL_DELETE(s_InstanceIDMap, kMemBaseObject);
    s_InstanceIDMap = nullptr;
}

InstanceIDMap* GetInstanceIDMap() { return s_InstanceIDMap; }

void BeginObjectCreationLock() { s_ObjectCreationLock.Lock(); }
void EndObjectCreationLock() { s_ObjectCreationLock.Unlock(); }

Object* Object::CreateObjectByClassID(int32_t classID, int32_t instanceID, MemLabelId label, ObjectCreationMode mode)
{
    const ClassRecord* record = GetClassRecord(classID);
    if (record == nullptr || record->factory == nullptr)
        return nullptr;
    Object* object = record->factory(label, mode);
    if (object == nullptr)
        return nullptr;

    if (instanceID != 0)
    {
        object->SetInstanceID(instanceID);
        object->SetCachedClassID(object->GetClassID());
        if (mode == kCreateObjectDefaultNoLock)
            RegisterInstanceID(object);
        else if (mode == kCreateObjectDefault)
            RegisterInstanceIDLocked(object);
        return object;
    }
    if (mode == kCreateObjectDefaultNoLock)
        AssignInstanceIDNoLock(object, NextRuntimeInstanceID());
    else
        AssignNewInstanceID(object);
    return object;
}

void Object::AssignNewInstanceID(Object* object)
{
    AutoObjectCreationLock lock;
    AssignInstanceIDNoLock(object, NextRuntimeInstanceID());
}

void Object::LowerRuntimeInstanceIDCounter(int32_t limit)
{
    AutoObjectCreationLock lock;
    if (s_LowestRuntimeInstanceID > limit)
        s_LowestRuntimeInstanceID = limit;
}

bool Object::RegisterInstanceID(Object* object)
{
    if (s_InstanceIDMap == nullptr)
    {
        ErrorString("RegisterInstanceID: the instance ID map is not initialised");
        return false;
    }
    const int32_t instanceID = object->GetInstanceID();
    if (instanceID == 0 || s_InstanceIDMap->IsReservedKey(instanceID))
    {
        char message[96];
        snprintf(message, sizeof(message), "RegisterInstanceID: %d is not a valid instance ID", instanceID);
        ErrorString(message);
        return false;
    }
    // An ID that is already registered keeps the object registered first.
    if (!s_InstanceIDMap->Insert(instanceID, object).second)
        return false;
    object->SetRegisteredInstance(true);
    return true;
}

bool Object::RegisterInstanceIDLocked(Object* object)
{
    AutoObjectCreationLock lock;
    return RegisterInstanceID(object);
}

bool Object::RegisterInstanceIDWithClassID(Object* object)
{
    object->SetCachedClassID(object->GetClassID());
    return RegisterInstanceID(object);
}

void Object::UnregisterInstance(Object* object)
{
    s_RemovedObjects.fetch_add(1, std::memory_order_relaxed);
    object->InvokeWillDestroyAndReleaseEvents();
    if (s_InstanceIDMap != nullptr)
    {
        // Erase only the entry of this object: another object may own the ID in the map.
        InstanceIDMap::iterator found = s_InstanceIDMap->Find(object->GetInstanceID());
        if (found != s_InstanceIDMap->end() && found->value == object)
            s_InstanceIDMap->EraseAt(found);
    }
    object->SetRegisteredInstance(false);
    object->SetInstanceID(0);
}

Object* Object::FindLoadedObject(int32_t instanceID)
{
    AutoObjectCreationLock lock;
    return FindLoadedObjectUnlocked(instanceID);
}

uint64_t Object::RemovedObjectCount() { return s_RemovedObjects.load(std::memory_order_relaxed); }

Object* Object::FindLoadedObjectUnlocked(int32_t instanceID)
{
    if (s_InstanceIDMap == nullptr)
        return nullptr;
    InstanceIDMap::Bucket* found = s_InstanceIDMap->FindBucket(instanceID);
    return found != nullptr ? found->value : nullptr;
}

namespace
{
// Walks the map in bucket order and appends what take() gives for every object whose class
// derives from the class; sorts the appended part when asked.
template <class T, class Take, class Less>
int32_t ListOfClass(int32_t classID, std::vector<T>* out, bool sorted, Take take, Less less)
{
    if (s_InstanceIDMap == nullptr)
        return 0;
    int32_t count = 0;
    const size_t first = out != nullptr ? out->size() : 0;
    for (InstanceIDMap::Bucket& entry : *s_InstanceIDMap)
    {
        if (!Object::IsDerivedFrom(entry.value->GetCachedClassID(), classID))
            continue;
        count++;
        if (out != nullptr)
            out->push_back(take(entry));
    }
    if (sorted && out != nullptr && count > 0)
        std::sort(out->begin() + static_cast<std::ptrdiff_t>(first), out->end(), less);
    return count;
}
} // namespace

int32_t Object::ListObjectsOfClass(int32_t classID, std::vector<Object*>* out, bool sorted)
{
    return ListOfClass(
        classID, out, sorted, [](InstanceIDMap::Bucket& entry) { return entry.value; },
        [](const Object* a, const Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
}

int32_t Object::ListObjectIDsOfClass(int32_t classID, std::vector<int32_t>* out, bool sorted)
{
    return ListOfClass(
        classID, out, sorted, [](InstanceIDMap::Bucket& entry) { return entry.key; },
        [](int32_t a, int32_t b) { return a < b; });
}

void ClearLoadedInstanceIDs(int32_t* instanceIDs, int32_t count)
{
    if (instanceIDs == nullptr || s_InstanceIDMap == nullptr)
        return;
    for (int32_t i = 0; i < count; i++)
        if (s_InstanceIDMap->Find(instanceIDs[i]) != s_InstanceIDMap->end())
            instanceIDs[i] = 0;
}

void DeleteObjectImmediately(Object* object)
{
    if (object == nullptr)
        return;
    if (object->IsPersistent())
    {
        const PersistentManagerHooks& hooks = GetPersistentManagerHooks();
        if (hooks.detachObjectFromFile != nullptr)
            hooks.detachObjectFromFile(object->GetInstanceID(), true);
        object->SetIsPersistent(false);
    }
    AutoObjectCreationLock lock;
    DeleteObjectInternal(object);
}

void DeleteObjectLocked(Object* object)
{
    if (object == nullptr)
        return;
    AutoObjectCreationLock lock;
    DeleteObjectInternal(object);
}

void DeleteObjectInternal(Object* object)
{
    Object::UnregisterInstance(object);
    DestroyObjectMemory(object);
}

void DestroyObjectMemory(Object* object)
{
    s_RemovedObjects.fetch_add(1, std::memory_order_relaxed);
    const MemLabelId label = object->GetMemoryLabel();
    object->~Object();
    ORVEL_FREE(label, object);
}
