// Object creation, wrapper fields, GC handles and the collector for engine code.
#include "Runtime/Mono/ScriptingObjects.h"

#include "Platform/Managed/Collector.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Runtime.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/ScriptingWrapper.h"

ScriptingObjectRef NewScriptingObject(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return nullptr;
    ScriptingObjectRef object;
    ScriptingObjectRef exception;
    if (!managed::CatchManaged([&] { object = managed::NewObject(klass); }, &exception))
        return nullptr;
    return object;
}

void ScriptingObjectInit(ScriptingObjectPtr object, ScriptingObjectRef* exception)
{
    managed::RunDefaultConstructor(object, exception);
}

void RunParameterlessConstructor(ScriptingObjectPtr object)
{
    if (object == nullptr)
        return;
    ScriptingObjectRef exception;
    ScriptingObjectInit(object, &exception);
    if (exception)
        LogScriptingException(exception, 0, "");
}

ScriptingClassPtr ScriptingObjectGetClass(ScriptingObjectPtr object)
{
    return object != nullptr ? object->GetClass() : nullptr;
}

static ScriptingEngineObject* AsWrapper(ScriptingObjectPtr object)
{
    return reinterpret_cast<ScriptingEngineObject*>(object);
}

int32_t GetInstanceIDFromScriptingWrapper(ScriptingObjectPtr wrapper)
{
    return wrapper != nullptr ? AsWrapper(wrapper)->m_InstanceID : 0;
}

void SetInstanceIDOnScriptingWrapper(ScriptingObjectPtr wrapper, int32_t instanceID)
{
    if (wrapper != nullptr)
        AsWrapper(wrapper)->m_InstanceID = instanceID;
}

Object* GetCachedPtrFromScriptingWrapper(ScriptingObjectPtr wrapper)
{
    return wrapper != nullptr ? AsWrapper(wrapper)->m_CachedPtr : nullptr;
}

void SetCachedPtrOnScriptingWrapper(ScriptingObjectPtr wrapper, Object* object)
{
    if (wrapper != nullptr)
        AsWrapper(wrapper)->m_CachedPtr = object;
}

ScriptingObjectRef InstantiateScriptingWrapperForClassID(int32_t classID)
{
    ScriptingManager* manager = FindScriptingManager();
    if (manager == nullptr || classID < 0 || classID >= Object::kClassIDCount || Object::GetClassRecord(classID) == nullptr)
        return nullptr;
    // Base class IDs descend towards 0 (Object); the walk ends there or at an unknown ID.
    for (int32_t id = classID, steps = 0; id >= 0 && steps < Object::kClassIDCount; ++steps)
    {
        if (ScriptingClassPtr klass = manager->ClassIDToScriptingClass(id))
            return NewScriptingObject(klass);
        if (id == 0)
            break;
        id = Object::GetBaseClassID(id);
    }
    return nullptr;
}

ScriptingGCHandle ScriptingGCHandleNew(ScriptingObjectPtr object)
{
    return managed::GCHandleNew(object, true);
}

ScriptingObjectRef ScriptingGCHandleGetTarget(ScriptingGCHandle handle)
{
    return managed::GCHandleGetTarget(handle);
}

void ScriptingGCHandleFree(ScriptingGCHandle handle)
{
    managed::GCHandleFree(handle);
}

void ScriptingCollectGarbage()
{
    managed::CollectGarbage();
}

ScriptingLivenessState* ScriptingLivenessBegin(ScriptingClassPtr filter, size_t capacity,
                                               ScriptingLivenessCallback callback, void* userData,
                                               void (*stopWorld)(), void (*startWorld)())
{
    return managed::LivenessBegin(filter, capacity, callback, userData, stopWorld, startWorld);
}

void ScriptingLivenessFromRoot(ScriptingObjectPtr root, ScriptingLivenessState* state)
{
    managed::LivenessFromRoot(root, state);
}

void ScriptingLivenessFromStatics(ScriptingLivenessState* state)
{
    managed::LivenessFromStatics(state);
}

void ScriptingLivenessEnd(ScriptingLivenessState* state)
{
    managed::LivenessEnd(state);
}
