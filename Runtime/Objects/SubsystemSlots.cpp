#include "Runtime/Objects/SubsystemSlots.h"

#include "Runtime/Objects/Object.h"

namespace
{
DestroyObjectFullyFunction s_DestroyObjectFully = nullptr;
AsyncOperationSlots s_AsyncOperationSlots = {};
ScriptingHandleSlots s_ScriptingHandleSlots = {};
ScriptingCollectionSlots s_ScriptingCollectionSlots = {};
} // namespace

void SetDestroyObjectFullyFunction(DestroyObjectFullyFunction function) { s_DestroyObjectFully = function; }
DestroyObjectFullyFunction GetDestroyObjectFullyFunction() { return s_DestroyObjectFully; }

void CallDestroyObjectFully(Object* object, bool skipDependencyCheck)
{
    if (object == nullptr)
        return;
    if (s_DestroyObjectFully != nullptr)
        s_DestroyObjectFully(object, skipDependencyCheck);
    else
        DeleteObjectImmediately(object);
}

void SetAsyncOperationSlots(const AsyncOperationSlots& slots) { s_AsyncOperationSlots = slots; }
const AsyncOperationSlots& GetAsyncOperationSlots() { return s_AsyncOperationSlots; }

void CallAsyncOperationInvokeCompletion(AsyncOperation* operation)
{
    if (operation != nullptr && s_AsyncOperationSlots.invokeCompletion != nullptr)
        s_AsyncOperationSlots.invokeCompletion(operation);
}

void CallAsyncOperationRelease(AsyncOperation* operation)
{
    if (operation != nullptr && s_AsyncOperationSlots.release != nullptr)
        s_AsyncOperationSlots.release(operation);
}

void SetScriptingHandleSlots(const ScriptingHandleSlots& slots) { s_ScriptingHandleSlots = slots; }
const ScriptingHandleSlots& GetScriptingHandleSlots() { return s_ScriptingHandleSlots; }

uint32_t CallCreatePinnedScriptingHandle(ScriptingEngineObject* wrapper)
{
    return s_ScriptingHandleSlots.createPinnedHandle != nullptr ? s_ScriptingHandleSlots.createPinnedHandle(wrapper)
                                                                : 0;
}

void CallFreeScriptingHandle(uint32_t handle)
{
    if (handle != 0 && s_ScriptingHandleSlots.freeHandle != nullptr)
        s_ScriptingHandleSlots.freeHandle(handle);
}

void SetScriptingCollectionSlots(const ScriptingCollectionSlots& slots) { s_ScriptingCollectionSlots = slots; }
const ScriptingCollectionSlots& GetScriptingCollectionSlots() { return s_ScriptingCollectionSlots; }

void CallScriptingRunPendingFinalizers()
{
    if (s_ScriptingCollectionSlots.runPendingFinalizers != nullptr)
        s_ScriptingCollectionSlots.runPendingFinalizers();
}

void CallScriptingCollectGarbage()
{
    if (s_ScriptingCollectionSlots.collectGarbage != nullptr)
        s_ScriptingCollectionSlots.collectGarbage();
}
