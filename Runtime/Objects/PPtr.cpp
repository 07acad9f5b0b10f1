#include "Runtime/Objects/PPtr.h"

#include "Runtime/Objects/PersistentManagerHooks.h"

Object* PPtrBase::Resolve(int32_t instanceID)
{
    if (instanceID == 0)
        return nullptr;
    Object* object = Object::FindLoadedObjectUnlocked(instanceID);
    if (object != nullptr)
        return object;
    return ReadPersistentObject(instanceID);
}
