// Script wrappers, method lookups by name, class-ID mapping and object searches for scripts.
#include "Runtime/Mono/ScriptingObjectServices.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/Object.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingMethods.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/PersistentManagerHooks.h"
#include "Runtime/Objects/ScriptingWrapper.h"
#include "Runtime/Objects/SubsystemSlots.h"
#include "Runtime/Serialize/SerializeTypes.h"
#include "Runtime/Utilities/Log.h"

namespace
{
FindObjectsActiveFunction s_FindObjectsActive = nullptr;

// Up to this many candidates the search buffer lives on the stack (8 bytes each plus 15 bytes of
// alignment slack within 1999 bytes).
constexpr size_t kStackCandidateCount = (1999 - 15) / sizeof(ScriptingObjectPtr);

bool IsValidClassID(int32_t classID)
{
    return classID >= 0 && classID < Object::kClassIDCount && Object::GetClassRecord(classID) != nullptr;
}
} // namespace

// ---- Wrappers ----

ScriptingObjectPtr GetOrCreateScriptWrapper(Object* object)
{
    if (object == nullptr)
        return nullptr;
    if (ScriptingEngineObject* cached = object->GetCachedScriptingObject())
        return reinterpret_cast<ScriptingObjectPtr>(cached);
    if (object->GetCachedClassID() == Object::kMonoBehaviourClassID)
        return nullptr;
    ScriptingObjectRef wrapper = InstantiateScriptingWrapperForClassID(object->GetCachedClassID());
    if (!wrapper)
        return nullptr;
    return ConnectScriptingWrapperToObject(wrapper, object);
}

ScriptingObjectPtr ConnectScriptingWrapperToObject(ScriptingObjectPtr wrapper, Object* object)
{
    if (object == nullptr)
        return nullptr;
    // The native object keeps its wrapper through a GC handle from here on.
    InstallScriptingHandleSlots();
    BeginObjectCreationLock();
    ScriptingObjectPtr bound = reinterpret_cast<ScriptingObjectPtr>(object->GetCachedScriptingObject());
    if (bound == nullptr && wrapper != nullptr)
    {
        SetCachedPtrOnScriptingWrapper(wrapper, object);
        SetInstanceIDOnScriptingWrapper(wrapper, object->GetInstanceID());
        object->SetCachedScriptingObject(reinterpret_cast<ScriptingEngineObject*>(wrapper));
        bound = wrapper;
    }
    EndObjectCreationLock();
    return bound;
}

ScriptingObjectPtr InstanceIDToScriptingWrapper(int32_t instanceID)
{
    if (instanceID == 0)
        return nullptr;
    return GetOrCreateScriptWrapper(PPtrBase::Resolve(instanceID));
}

ScriptingObjectPtr InstanceIDToScriptingWrapperThreaded(int32_t instanceID, uint32_t transferFlags)
{
    if ((transferFlags & kReadOnLoadingThread) == 0)
        return InstanceIDToScriptingWrapper(instanceID);
    if (instanceID == 0)
        return nullptr;
    return GetOrCreateScriptWrapper(GetObjectByInstanceIDThreadSafe(instanceID));
}

// ---- Methods by name ----

ScriptingMethodRef FindMethodByName(ScriptingClassPtr klass, const char* name, uint32_t searchFlags)
{
    return ScriptingMethodRef(ScriptingClassFindMethod(klass, name, -1, searchFlags));
}

ScriptingMethodRef FindMethodInClass(const char* assemblyName, const char* namespaze, const char* className,
                                     const char* methodName)
{
    ScriptingClassPtr klass = ScriptingClassFromName(assemblyName, namespaze, className);
    return FindMethodByName(klass, methodName, kScriptingDontSearchBaseClasses);
}

ScriptingMethodRef FindMethodInNamedClass(const char* assemblyName, const char* namespaze, const char* className,
                                          const char* methodName, uint32_t searchFlags)
{
    return FindMethodByName(ScriptingClassFromName(assemblyName, namespaze, className), methodName, searchFlags);
}

// ---- Class IDs ----

int32_t ScriptingClassToClassID(ScriptingClassPtr klass)
{
    ScriptingManager* manager = FindScriptingManager();
    if (manager == nullptr)
        return -1;
    const CommonScriptingClasses& common = manager->GetCommonClasses();
    if (common.engineObject == nullptr)
        return -1;
    for (ScriptingClassPtr k = klass; k != nullptr && k->IsSubclassOf(common.engineObject); k = k->parent)
    {
        const char* name = k->name.c_str();
        if (k->name == "ScriptableObject" && k->namespaze == "OrvelEngine")
            name = "MonoBehaviour";  // scriptable objects are class-114 objects
        const int32_t classID = Object::ClassIDOfName(name);
        if (!IsValidClassID(classID))
            continue;
        const bool isScript = ScriptingClassIsSubclassOf(k, common.monoBehaviour) ||
                              ScriptingClassIsSubclassOf(k, common.scriptableObject);
        const bool isBehaviourClass = Object::IsDerivedFrom(classID, Object::kMonoBehaviourClassID);
        if (isScript == isBehaviourClass)
            return classID;
    }
    return -1;
}

// ---- Finding objects ----

void SetFindObjectsActiveFunction(FindObjectsActiveFunction function)
{
    s_FindObjectsActive = function;
}

FindObjectsActiveFunction GetFindObjectsActiveFunction() { return s_FindObjectsActive; }

ScriptingArrayRef BuildObjectArray(ScriptingObjectPtr const* objects, size_t count, ScriptingClassPtr elementClass)
{
    if (count > static_cast<size_t>(INT32_MAX))
        return nullptr;
    ScriptingArrayRef array = NewScriptingArray(elementClass, static_cast<int32_t>(count));
    if (!array)
        return nullptr;
    for (size_t i = 0; i < count; ++i)
        ScriptingArraySetElementRef(array, static_cast<int32_t>(i), objects[i]);
    return array;
}

ScriptingArrayRef FindAllObjectsOfType(ScriptingObjectPtr systemType, int32_t mode)
{
    ScriptingClassPtr klass = ScriptingClassFromTypeObject(systemType);
    if (klass == nullptr)
    {
        ErrorString("FindAllObjectsOfType: Invalid Type");
        return nullptr;
    }
    const int32_t classID = ScriptingClassToClassID(klass);
    if (classID < 0 || classID >= Object::kClassIDCount)
    {
        std::string message = "FindAllObjectsOfType: The type has to be derived from OrvelEngine.Object. Type is ";
        message.append(klass->name).append(".");
        ErrorString(message.c_str());
        return nullptr;
    }

    std::vector<int32_t> instanceIDs;
    Object::ListObjectIDsOfClass(classID, &instanceIDs, true);
    std::sort(instanceIDs.begin(), instanceIDs.end());

    ScriptingObjectPtr stackBuffer[kStackCandidateCount];
    ScriptingObjectPtr* found = stackBuffer;
    if (instanceIDs.size() > kStackCandidateCount)
        found = static_cast<ScriptingObjectPtr*>(ORVEL_MALLOC(kMemTempAlloc, instanceIDs.size() * sizeof(ScriptingObjectPtr)));
    size_t foundCount = 0;
    for (int32_t instanceID : instanceIDs)
    {
        Object* object = PPtrBase::Resolve(instanceID);
        if (object == nullptr)
            continue;
        if ((object->GetHideFlags() & 4) != 0 && mode != 2)
            continue;
        if (mode == 1 && (object->IsPersistent() || (s_FindObjectsActive != nullptr && !s_FindObjectsActive(object))))
            continue;
        ScriptingObjectPtr wrapper = GetOrCreateScriptWrapper(object);
        if (wrapper != nullptr && wrapper->GetClass()->IsSubclassOf(klass))
            found[foundCount++] = wrapper;
    }
    ScriptingArrayRef array = BuildObjectArray(found, foundCount, klass);
    if (found != stackBuffer)
        ORVEL_FREE(kMemTempAlloc, found);
    return array;
}

// ---- Tracked wrappers ----

ScriptingObjectPtr GetOrCreateTrackedWrapper(TrackedReferenceBase* record, ScriptingClassPtr klass)
{
    if (record == nullptr)
        return nullptr;
    if (record->m_MonoObjectReference != 0)
    {
        if (ScriptingObjectRef target = ScriptingGCHandleGetTarget(record->m_MonoObjectReference))
            return target.Get();  // the record's handle keeps it
        ScriptingGCHandleFree(record->m_MonoObjectReference);
        record->m_MonoObjectReference = 0;
    }
    ScriptingObjectRef object = NewScriptingObject(klass);
    if (!object)
        return nullptr;
    *reinterpret_cast<TrackedReferenceBase**>(reinterpret_cast<unsigned char*>(object.Get()) +
                                              managed::kObjectHeaderSize) = record;
    record->m_MonoObjectReference = ScriptingGCHandleNew(object);
    return object.Get();
}

// ---- Attribute helpers ----

ScriptingArrayRef GetRequiredComponentTypes(ScriptingClassPtr klass)
{
    ScriptingManager* manager = FindScriptingManager();
    if (klass == nullptr || manager == nullptr || !manager->GetCommonClasses().getRequiredComponents)
        return nullptr;
    ScriptingInvocation invocation(manager->GetCommonClasses().getRequiredComponents);
    invocation.Arguments().AddObject(reinterpret_cast<ScriptingObjectPtr>(ScriptingClassGetTypeObject(klass)));
    ScriptingObjectRef result = invocation.Invoke();
    if (!result || !result->GetClass()->isArray)
        return nullptr;
    return ScriptingArrayRef(reinterpret_cast<ScriptingArrayPtr>(result.Get()));
}

// ---- Destroying and unloading ----

void DestroyObjectImmediateFromScripting(Object* object)
{
    CallDestroyObjectFully(object, false);
}

void UnloadObjectFromScripting(Object* object)
{
    if (object != nullptr)
        DeleteObjectLocked(object);
}
