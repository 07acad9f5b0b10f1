#include "Runtime/Objects/ScriptingWrapper.h"

#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/PPtr.h"

bool IsNativeObjectAlive(ScriptingEngineObject* wrapper)
{
    if (wrapper == nullptr)
        return false;
    if (wrapper->m_CachedPtr != nullptr)
        return true;
    Object* object = PPtrBase::Resolve(wrapper->m_InstanceID);
    return object != nullptr && object->GetCachedClassID() != Object::kMonoBehaviourClassID;
}

bool CompareBaseObjects(ScriptingEngineObject* a, ScriptingEngineObject* b)
{
    const bool aDead = a == nullptr || !IsNativeObjectAlive(a);
    if (b == nullptr)
        return aDead;
    const bool bDead = !IsNativeObjectAlive(b);
    if (aDead || bDead)
        return aDead && bDead;
    return a->m_InstanceID == b->m_InstanceID;
}
