#pragma once
// The shared per-class record of a script class: the class, its script type, the methods the engine
// calls on it (21 fixed names, then one per engine message, looked up and checked once), every
// instance method by name, and the slot that holds the class's serialization command lists. Holders
// count their references; the registry on the scripting manager shares one record per class.
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Platform/Managed/TypedCall.h"
#include "Runtime/Mono/ScriptingTypes.h"

struct SerializationCommandCache;
class Object;

// Indices of the fixed methods; engine messages follow at kScriptMethodFixedCount + message index.
enum ScriptMethodIndex : int32_t
{
    kScriptMethodUpdate = 0,
    kScriptMethodLateUpdate,
    kScriptMethodFixedUpdate,
    kScriptMethodAwake,
    kScriptMethodStart,
    kScriptMethodMain,
    kScriptMethodRenderObject,
    kScriptMethodOnEnable,
    kScriptMethodOnDisable,
    kScriptMethodOnDisableInternal,
    kScriptMethodCoroutineStart,
    kScriptMethodCoroutineMain,
    kScriptMethodRenderImage,
    kScriptMethodDrawGizmos,
    kScriptMethodGUI,
    kScriptMethodValidate,
    kScriptMethodSerializeNetworkView,
    kScriptMethodNetworkInstantiate,
    kScriptMethodOnDestroy,
    kScriptMethodAudioFilterRead,
    kScriptMethodDidApplyAnimationProperties,
    kScriptMethodFixedCount
};

// The script type: what the class is usable as, or why it is not.
enum ScriptTypeStatus : int32_t
{
    kScriptTypeMonoBehaviour = 0,
    kScriptTypeScriptableObject = 1,
    kScriptTypeEditorScriptableObject = 2,
    kScriptTypeNotInitialized = -1,
    kScriptTypeNotDerived = -2,
    kScriptTypeClassNotFound = -3,
    kScriptTypeAbstract = -4,
    kScriptTypeInterface = -5,
    kScriptTypeGeneric = -6,
    kScriptTypeMissing = -7,
};

struct MonoScriptCache
{
    std::atomic<int32_t> referenceCount{1};
    ScriptingClassPtr klass = nullptr;
    // Fixed entries then engine messages; empty when the script type is negative.
    std::vector<ScriptingMethodRef> methods;
    // Beside each of those, the typed entry of a method that takes and returns nothing (empty for
    // other forms, which go through the generic invocation).
    std::vector<managed::TypedMethod<void>> typedMethods;
    // Every instance method of the class and its bases, the first of each name kept.
    std::map<std::string, ScriptingMethodRef> methodsByName;
    int32_t scriptType = kScriptTypeNotInitialized;
    uint32_t keyHash = 0;
    std::atomic<SerializationCommandCache*> serializationCommands{nullptr};
    // The collision, rendering and animation messages instances of the class want (the behaviour's
    // message mask), found for the message table named beside it.
    std::atomic<uint32_t> wantedMessages{0};
    std::atomic<const void*> wantedMessagesTable{nullptr};

    const ScriptingMethodRef& GetMethod(int32_t index) const { return methods[static_cast<size_t>(index)]; }
    bool HasMethod(int32_t index) const
    {
        return index >= 0 && static_cast<size_t>(index) < methods.size() && !methods[static_cast<size_t>(index)].IsNull();
    }
};

// A new, unshared record of the class (count 1, no methods, script type -1).
MonoScriptCache* CreateMonoScriptCache(ScriptingClassPtr klass);
// The record of the class with one reference for the caller: the registered one, or a new one built
// and registered. The context (a script asset or a behaviour) only names the instance ID the build's
// messages carry; it may be null.
MonoScriptCache* AcquireMonoScriptCache(ScriptingClassPtr klass, const Object* context);
// Builds a record without looking at or joining the registry (count 1).
MonoScriptCache* BuildMonoScriptCache(ScriptingClassPtr klass, const Object* context);
MonoScriptCache* RetainMonoScriptCache(MonoScriptCache* cache);
// Releasing the last holder besides the registry drops the registered record too; the last release
// frees the record and its command cache.
void ReleaseMonoScriptCache(MonoScriptCache* cache);

// The registry key of a class: "ClassNotFound" for none, else "image:namespace:name", and its hash.
std::string MonoScriptCacheKey(ScriptingClassPtr klass);
uint32_t MonoScriptCacheKeyHash(const std::string& key);

// The text of a status, with the class name ("Unknown" when empty); empty for statuses without one.
std::string GetScriptCacheStatusMessage(int32_t status, const char* className);
inline bool IsValidScriptType(int32_t status)
{
    return status >= 0 && status <= 2;
}

// Checks a method's parameters against the expected classes, logging why it is refused.
bool CheckMessageMethodParameters(ScriptingMethodPtr method, ScriptingClassPtr klass,
                                  const ScriptingClassPtr* expected, int32_t count, int32_t contextInstanceID);

// The class's methods that pass the filter (1: instance only, 2: static only, 4: without
// parameters), then its bases' unless flag 8 is set.
void CollectScriptMethods(ScriptingClassPtr klass, std::vector<ScriptingMethodRef>& out, uint32_t filterFlags);
bool ScriptingMethodMatchesFilter(ScriptingMethodPtr method, uint32_t filterFlags);
inline bool MethodFilterIsRestrictive(uint32_t filterFlags)
{
    return (filterFlags & 7u) != 0;
}

// The legacy network layer's receiver of the names of cached methods carrying the RPC attribute.
typedef void (*RPCRegistrationCallback)(const char* methodName);
void SetRPCRegistrationCallback(RPCRegistrationCallback callback);
RPCRegistrationCallback GetRPCRegistrationCallback();
