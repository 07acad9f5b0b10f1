// Object event lists. Entries come from the "EventManager" pool of 24-byte entries.
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace
{
// The pool of event entries. Entries are allocated one by one with the PoolAlloc label; this is
// where the engine's fixed-size block allocator ("EventManager", 4096-byte blocks) plugs in.
class EventManager
{
public:
    ObjectEventEntry* Allocate()
    {
        return static_cast<ObjectEventEntry*>(ORVEL_MALLOC(kMemPoolAlloc, sizeof(ObjectEventEntry)));
    }
    void Deallocate(ObjectEventEntry* entry) { ORVEL_FREE(kMemPoolAlloc, entry); }
};

EventManager* s_EventManager = nullptr;

void CreateEventManager() { s_EventManager = ORVEL_NEW(EventManager, kMemManager)(); }
void DestroyEventManager()
{
    ORVEL_DELETE(s_EventManager, kMemManager);
    s_EventManager = nullptr;
}
ORVEL_RUNTIME_INITIALIZE_AND_CLEANUP(CreateEventManager, DestroyEventManager, 0);

ObjectEventEntry* AllocateEntry()
{
    if (s_EventManager != nullptr)
        return s_EventManager->Allocate();
    return static_cast<ObjectEventEntry*>(ORVEL_MALLOC(kMemPoolAlloc, sizeof(ObjectEventEntry)));
}

void FreeEntry(ObjectEventEntry* entry)
{
    if (s_EventManager != nullptr)
        s_EventManager->Deallocate(entry);
    else
        ORVEL_FREE(kMemPoolAlloc, entry);
}
} // namespace

void Object::AddEvent(ObjectEventCallback callback, void* userData)
{
    ObjectEventEntry* entry = AllocateEntry();
    entry->userData = userData;
    entry->callback = callback;
    entry->next = m_EventIndex;
    m_EventIndex = entry;
}

void Object::RemoveEvent(ObjectEventCallback callback, void* userData)
{
    for (ObjectEventEntry** link = &m_EventIndex; *link != nullptr; link = &(*link)->next)
    {
        ObjectEventEntry* entry = *link;
        if (entry->callback == callback && entry->userData == userData)
        {
            *link = entry->next;
            FreeEntry(entry);
            return;
        }
    }
}

bool Object::HasEvent(ObjectEventCallback callback, void* userData) const
{
    for (const ObjectEventEntry* entry = m_EventIndex; entry != nullptr; entry = entry->next)
        if (entry->callback == callback && entry->userData == userData)
            return true;
    return false;
}

void Object::InvokeEvent(int32_t eventCode)
{
    ObjectEventEntry* entry = m_EventIndex;
    while (entry != nullptr)
    {
        ObjectEventEntry* next = entry->next; // the callback may remove its own entry
        if (entry->callback != nullptr)
            entry->callback(entry->userData, this, eventCode);
        entry = next;
    }
}

void Object::InvokeWillDestroyAndReleaseEvents()
{
    if (m_EventIndex == nullptr)
        return;
    InvokeEvent(kWillDestroyEvent);
    ObjectEventEntry* entry = m_EventIndex;
    m_EventIndex = nullptr;
    while (entry != nullptr)
    {
        ObjectEventEntry* next = entry->next;
        FreeEntry(entry);
        entry = next;
    }
}
