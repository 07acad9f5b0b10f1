#include "Runtime/Mono/UnusedAssetScriptScan.h"

#include <vector>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/UnusedAssetScriptingSlots.h"

namespace
{
struct ScriptScan
{
    ScriptingLivenessState* liveness;
    ScriptLivenessMarkFunction mark;
    void* userData;
    std::vector<int32_t> batch;
};

// Every object the walk reports derives from the managed engine object class: its instance ID is read.
void ReportWrappers(ScriptingObjectPtr* objects, size_t count, void* userData)
{
    ScriptScan* scan = static_cast<ScriptScan*>(userData);
    scan->batch.clear();
    for (size_t i = 0; i < count; ++i)
        scan->batch.push_back(GetInstanceIDFromScriptingWrapper(objects[i]));
    scan->mark(scan->userData, scan->batch.data(), scan->batch.size());
}

void* BeginScan(size_t capacity, ScriptLivenessMarkFunction mark, void* userData)
{
    ScriptingManager* manager = GetScriptingManager();
    ScriptingClassPtr engineObject = manager != nullptr ? manager->ClassIDToScriptingClass(Object::kObjectClassID)
                                                        : nullptr;
    if (engineObject == nullptr || mark == nullptr)
        return nullptr;
    ScriptScan* scan = ORVEL_NEW(ScriptScan, kMemGarbageCollector){nullptr, mark, userData, {}};
    scan->liveness = ScriptingLivenessBegin(engineObject, capacity, &ReportWrappers, scan, nullptr, nullptr);
    if (scan->liveness == nullptr)
    {
        ORVEL_DELETE(scan, kMemGarbageCollector);
        return nullptr;
    }
    return scan;
}

const UnusedAssetBehaviourFunctions* s_BehaviourFunctions = nullptr;

void ScanFromRoot(ScriptingObjectPtr root, void* scan)
{
    if (root != nullptr)
        ScriptingLivenessFromRoot(root, static_cast<ScriptScan*>(scan)->liveness);
}

void ScanFromBehaviour(Object* behaviour, void* scan)
{
    // A script behaviour's wrapper is its script instance; its running coroutines' enumerators are roots too.
    ScanFromRoot(reinterpret_cast<ScriptingObjectPtr>(behaviour->GetCachedScriptingObject()), scan);
    if (s_BehaviourFunctions != nullptr && s_BehaviourFunctions->forEachCoroutineEnumerator != nullptr)
        s_BehaviourFunctions->forEachCoroutineEnumerator(behaviour, &ScanFromRoot, scan);
}

void ScanFromStatics(void* scan) { ScriptingLivenessFromStatics(static_cast<ScriptScan*>(scan)->liveness); }

void EndScan(void* scan)
{
    ScriptScan* state = static_cast<ScriptScan*>(scan);
    ScriptingLivenessEnd(state->liveness);
    ORVEL_DELETE(state, kMemGarbageCollector);
}

UnusedAssetScriptingSlots s_ScanSlots = {&BeginScan, &ScanFromBehaviour, &ScanFromStatics, &EndScan, nullptr, nullptr};
} // namespace

void InstallUnusedAssetScriptScan() { SetUnusedAssetScriptingSlots(&s_ScanSlots); }

void SetUnusedAssetBehaviourFunctions(const UnusedAssetBehaviourFunctions* functions)
{
    s_BehaviourFunctions = functions;
    s_ScanSlots.getScriptInstanceID = functions != nullptr ? functions->getScriptInstanceID : nullptr;
    s_ScanSlots.prepareForUnload = functions != nullptr ? functions->prepareForUnload : nullptr;
}
