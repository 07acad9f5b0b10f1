#pragma once
// For a walk that calls out (messages, handlers) and must not touch an object a call destroyed. While no
// object has been removed or freed since the walk began, every object it met alive still is, and the ID map
// need not be asked again after each call.
#include <cstdint>

#include "Runtime/Objects/Object.h"

class ObjectRemovalWatch
{
public:
    ObjectRemovalWatch() : m_RemovedAtStart(Object::RemovedObjectCount()) {}
    // Whether the ID map still holds the object, met alive under that ID, under it (an ID of 0 always passes).
    // Nothing removed: the object is alive, and its own flag answers.
    bool StillRegistered(const Object* object, int32_t instanceID) const
    {
        if (instanceID == 0)
            return true;
        if (Object::RemovedObjectCount() == m_RemovedAtStart)
            return object->IsRegisteredInstance();
        return Object::FindLoadedObjectUnlocked(instanceID) == object;
    }

private:
    uint64_t m_RemovedAtStart;
};
