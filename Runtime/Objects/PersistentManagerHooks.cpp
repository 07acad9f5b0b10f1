#include "Runtime/Objects/PersistentManagerHooks.h"

#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Threads/Thread.h"

namespace
{
PersistentManagerHooks s_Hooks = {};
} // namespace

void SetPersistentManagerHooks(const PersistentManagerHooks& hooks) { s_Hooks = hooks; }
const PersistentManagerHooks& GetPersistentManagerHooks() { return s_Hooks; }

Object* ReadPersistentObject(int32_t instanceID)
{
    if (instanceID <= 0 || s_Hooks.readObject == nullptr)
        return nullptr;
    return s_Hooks.readObject(instanceID);
}

bool IsObjectAvailable(int32_t instanceID)
{
    if (instanceID == 0)
        return false;
    if (Object::FindLoadedObject(instanceID) != nullptr)
        return true;
    return instanceID > 0 && s_Hooks.isObjectLoadable != nullptr && s_Hooks.isObjectLoadable(instanceID);
}

Object* GetObjectByInstanceIDThreadSafe(int32_t instanceID)
{
    if (Thread::CurrentThreadIsMainThread())
        return PPtrBase::Resolve(instanceID);
    if (instanceID == 0)
        return nullptr;
    Object* object = Object::FindLoadedObject(instanceID);
    if (object != nullptr || instanceID < 0 || s_Hooks.readObjectOnWorker == nullptr)
        return object;
    return s_Hooks.readObjectOnWorker(instanceID);
}

PersistentManagerAutoLock::PersistentManagerAutoLock() : m_Unlock(nullptr)
{
    if (s_Hooks.lock != nullptr && s_Hooks.unlock != nullptr)
    {
        s_Hooks.lock();
        m_Unlock = s_Hooks.unlock;
    }
}

PersistentManagerAutoLock::~PersistentManagerAutoLock()
{
    if (m_Unlock != nullptr)
        m_Unlock();
}
