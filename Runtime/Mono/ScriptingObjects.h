#pragma once
// Managed objects for engine code: creation and constructors, the engine wrapper fields, GC
// handles, the full collection and the reachability walk.
#include <cstddef>
#include <cstdint>

#include "Runtime/Mono/ScriptingTypes.h"

class Object;

// A new instance without running a constructor; null when the class cannot be instantiated or
// the runtime raises (the exception is swallowed).
ScriptingObjectRef NewScriptingObject(ScriptingClassPtr klass);
// Runs the parameterless constructor; an exception comes back in the out slot.
void ScriptingObjectInit(ScriptingObjectPtr object, ScriptingObjectRef* exception);
// Null does nothing; an exception of the constructor is logged and the object is kept.
void RunParameterlessConstructor(ScriptingObjectPtr object);
ScriptingClassPtr ScriptingObjectGetClass(ScriptingObjectPtr object);
inline ScriptingObjectPtr ScriptingNullObject()
{
    return nullptr;
}

// Engine wrapper objects: the first two instance fields are the native object's instance ID and
// a cached pointer to it. The getters take null (0 and null).
int32_t GetInstanceIDFromScriptingWrapper(ScriptingObjectPtr wrapper);
void SetInstanceIDOnScriptingWrapper(ScriptingObjectPtr wrapper, int32_t instanceID);
Object* GetCachedPtrFromScriptingWrapper(ScriptingObjectPtr wrapper);
void SetCachedPtrOnScriptingWrapper(ScriptingObjectPtr wrapper, Object* object);
// A new wrapper (no constructor) of the managed class mapped to the engine class ID or, failing
// that, to the nearest base class ID that has one; null when none has.
ScriptingObjectRef InstantiateScriptingWrapperForClassID(int32_t classID);

// Strong (pinned) GC handles; the maker frees them.
ScriptingGCHandle ScriptingGCHandleNew(ScriptingObjectPtr object);
ScriptingObjectRef ScriptingGCHandleGetTarget(ScriptingGCHandle handle);  // null once freed
void ScriptingGCHandleFree(ScriptingGCHandle handle);
// A full collection of the managed heap (unreachable cycles are freed).
void ScriptingCollectGarbage();

// The reachability walk used by the unused-asset collector: objects of the filter class reached
// from a root or the static fields are handed to the callback in batches of up to capacity.
namespace managed
{
struct LivenessState;
}
typedef managed::LivenessState ScriptingLivenessState;
typedef void (*ScriptingLivenessCallback)(ScriptingObjectPtr* objects, size_t count, void* userData);
ScriptingLivenessState* ScriptingLivenessBegin(ScriptingClassPtr filter, size_t capacity,
                                               ScriptingLivenessCallback callback, void* userData,
                                               void (*stopWorld)(), void (*startWorld)());
void ScriptingLivenessFromRoot(ScriptingObjectPtr root, ScriptingLivenessState* state);
void ScriptingLivenessFromStatics(ScriptingLivenessState* state);
void ScriptingLivenessEnd(ScriptingLivenessState* state);
