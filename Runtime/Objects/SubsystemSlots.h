#pragma once
// Slots through which the object model reaches subsystems built on top of it (scene destruction,
// asynchronous operations, the scripting runtime's GC handles). Each subsystem fills its slot when
// it initialises; until then the object model falls back to the plain behaviour noted below.
#include <cstdint>

class Object;
class AsyncOperation;
struct ScriptingEngineObject;

// The full destroy of an object (a game object with its components and children). Until the
// scene fills the slot, the object is deleted immediately.
typedef void (*DestroyObjectFullyFunction)(Object* object, bool skipDependencyCheck);
void SetDestroyObjectFullyFunction(DestroyObjectFullyFunction function);
DestroyObjectFullyFunction GetDestroyObjectFullyFunction();
void CallDestroyObjectFully(Object* object, bool skipDependencyCheck);

// Asynchronous operations: running the completion callbacks and releasing a reference.
struct AsyncOperationSlots
{
    void (*invokeCompletion)(AsyncOperation* operation);
    void (*release)(AsyncOperation* operation);
};
void SetAsyncOperationSlots(const AsyncOperationSlots& slots);
const AsyncOperationSlots& GetAsyncOperationSlots();
void CallAsyncOperationInvokeCompletion(AsyncOperation* operation);
void CallAsyncOperationRelease(AsyncOperation* operation);

// GC handles of script-side wrappers. Without a scripting runtime no handle is taken (0).
struct ScriptingHandleSlots
{
    uint32_t (*createPinnedHandle)(ScriptingEngineObject* wrapper);
    void (*freeHandle)(uint32_t handle);
};
void SetScriptingHandleSlots(const ScriptingHandleSlots& slots);
const ScriptingHandleSlots& GetScriptingHandleSlots();
uint32_t CallCreatePinnedScriptingHandle(ScriptingEngineObject* wrapper);
void CallFreeScriptingHandle(uint32_t handle);

// The managed runtime's collection points. The frame drains the finalizers other threads queued for
// the main thread; level loads and unused-asset unloads collect unreachable script cycles. Without a
// scripting runtime both do nothing.
struct ScriptingCollectionSlots
{
    void (*runPendingFinalizers)();
    void (*collectGarbage)();
};
void SetScriptingCollectionSlots(const ScriptingCollectionSlots& slots);
const ScriptingCollectionSlots& GetScriptingCollectionSlots();
void CallScriptingRunPendingFinalizers();
void CallScriptingCollectGarbage();
