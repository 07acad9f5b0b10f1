#include "Runtime/Player/EngineStartup.h"

#include <chrono>
#include <vector>

#include "Platform/Host/PlatformQueries.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/GlobalCallbacks.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/SubsystemSlots.h"
#include "Runtime/Platform/DeviceInfo.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Player/BuiltinResources.h"
#include "Runtime/Player/CollectUnusedAssets.h"
#include "Runtime/Player/DelayedCallManager.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"
#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFileFormat.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

using namespace Orvel;

namespace
{
enum
{
    kLightmapSettingsClassID = 157,
    kRendererClassID = 25,
    kPhysicsManagerSlot = kPhysicsManager,
    kDontSaveHideFlag = 4,
    kDelayedCallsAfterLoad = 16,
};

bool s_EngineGraphicsInitialized = false;

// The physics refresh, the delayed calls of a level load and the quality level again.
void FinishLevelManagers()
{
    if (Object* physics = GetGlobalManager(kPhysicsManagerSlot))
        physics->FinishLoad(0);
    if (DelayedCallManager* calls = static_cast<DelayedCallManager*>(GetGlobalManager(kDelayedCallManager)))
        calls->Update(kDelayedCallsAfterLoad);
    if (QualitySettings* quality = FindQualitySettings())
        quality->ApplySettings(-1, false);
}

bool IsDontSave(Object& object) { return (object.GetHideFlags() & kDontSaveHideFlag) != 0; }

// Destroys the live objects of the list; roots (no parent transform) first, their children go with them.
void DestroyGameObjectsRootsFirst(const std::vector<int32_t>& ids)
{
    for (int32_t id : ids)
    {
        GameObject* gameObject = static_cast<GameObject*>(Object::FindLoadedObject(id));
        if (gameObject == nullptr)
            continue;
        Transform* transform = gameObject->GetTransform();
        if (transform == nullptr || transform->GetParent() == nullptr)
            DestroyObjectFully(gameObject, true);
    }
    for (int32_t id : ids)
        if (Object* object = Object::FindLoadedObject(id))
            DestroyObjectFully(object, true);
}

void CollectGameObjectIDs(bool (*keep)(Object&), std::vector<int32_t>& ids)
{
    std::vector<Object*> objects;
    Object::ListObjectsOfClass(GameObject::kClassID, &objects, true);
    for (Object* object : objects)
        if (keep(*object))
            ids.push_back(object->GetInstanceID());
}

void ShiftLightmapIndices(LoadedObjectQueue& queue, int32_t shift)
{
    const LightmapSlots& slots = GetLightmapSlots();
    if (slots.rendererLightmapIndex != nullptr && slots.setRendererLightmapIndex != nullptr)
        for (const LoadedObjectQueue::Entry& entry : queue.GetQueue(4))
            if (entry.object != nullptr && entry.object->IsDerivedFromClassID(kRendererClassID))
            {
                const int32_t index = slots.rendererLightmapIndex(entry.object);
                if (index < 254)
                    slots.setRendererLightmapIndex(entry.object, index + shift);
            }
    if (slots.usesTerrainScript == nullptr)
        return;
    for (const LoadedObjectQueue::Entry& entry : queue.GetQueue(LoadedObjectQueue::kScriptQueue))
        if (entry.object != nullptr && slots.usesTerrainScript(entry.object))
        {
            MessageData data = MessageData::FromInt(shift);
            SendMessageToObject(*entry.object, kShiftLightmapIndex, data);
        }
}
} // namespace

EngineStartupSlots& GetEngineStartupSlots()
{
    static EngineStartupSlots slots = {};
    return slots;
}

LightmapSlots& GetLightmapSlots()
{
    static LightmapSlots slots = {};
    return slots;
}

const char* LightmapsModeName(int mode)
{
    static const char* const kNames[] = {"Single Lightmaps", "Dual Lightmaps", "Directional Lightmaps", "RNM"};
    return mode >= 0 && mode < 4 ? kNames[mode] : "Unknown";
}

bool StartEngineWithoutGraphics()
{
    Thread::SetMainThreadID(Thread::GetCurrentThreadID());
    RegisterAllClasses();
    InitializeAllClasses();
    // With the classes: the renamed fields of every class stored data may hold, built here or not.
    RegisterBuiltinFieldRenames();
    CreateMessageHandlerTable();
    ResolveManagerClassIDs();
    CallSlot(GetEngineStartupSlots().createTempRenderTexturePool);
    CreateScreenManager();
    CallSlot(GetEngineStartupSlots().initializeGUIManager);
    // The three ways the preload thread's levels enter the game.
    PreloadSlots& preload = GetPreloadSlots();
    preload.activateLoadedLevel = &ActivateLoadedLevel;
    preload.loadLevelAdditive = &IntegrateAdditiveLevel;
    preload.loadFirstLevelObjects = &IntegrateMainData;
    preload.needsLoadingPause = &DeviceNeedsLoadingPause;
    SetUnloadUnusedAssetsFunction(&CollectUnusedAssets);
    CallInitializeClassCallbacks();
    return true;
}

bool InitializeEngineGraphics()
{
    if (s_EngineGraphicsInitialized)
        return true;
    LogToConsole("Initialize engine version: %s\n", kOrvelVersionText);
    const EngineStartupSlots& slots = GetEngineStartupSlots();
    CallSlot(slots.startJobScheduler);
    CallSlot(slots.initializeShaderSystem);
    CallPostInitializeClassCallbacks();
    BuildMessageHandlerTable();
    InitializeBuiltinResources();
    CallSlot(slots.initializeBuiltinTextures);
    CallSlot(slots.initializeMaterialDefaults);
    s_EngineGraphicsInitialized = true;
    GetGlobalCallbacks()[kInitializedEngineGraphicsCallbacks].Invoke();
    return true;
}

void CloseAndFinishLoad(const std::string& path, LoadedObjectQueue& queue)
{
    PersistentManager* manager = GetPersistentManager();
    if (manager == nullptr)
    {
        queue.FinishLoadAllByID(3);
        return;
    }
    if (!manager->IsMemoryStream(path))
        manager->UnloadStream(path);
    manager->IntegrateQueue(queue);
}

void IntegrateAdditiveLevel(const std::string& path, LoadedObjectQueue& queue)
{
    queue.RegisterObjects();
    CloseAndFinishLoad(path, queue);
    MergeLoadedLightmaps(queue);
}

void IntegrateMainData(LoadedObjectQueue& queue)
{
    PlatformHook(0);
    DestroyLevelGameManagers();
    queue.RegisterObjects();
    LoadLevelGameManagers(&queue);
    CloseAndFinishLoad("mainData", queue);
    FinishLevelManagers();
}

void IntegrateLoadedLevel(const std::string& path, LoadedObjectQueue& queue)
{
    PlatformHook(0);
    queue.RegisterObjects();
    LoadLevelGameManagers(&queue);
    CloseAndFinishLoad(path, queue);
    AfterLevelLoaded();
}

void AfterLevelLoaded()
{
    const EngineStartupSlots& slots = GetEngineStartupSlots();
    CollectUnusedAssets(true);
    CallSlot(slots.clearTextGeneratorCache);
    CallSlot(slots.garbageCollectTempRenderTextures);
    CallSlot(slots.invalidateDeviceState);
    // The unload above may have cut the last outside references into script cycles.
    CallScriptingCollectGarbage();
    CallSlot(slots.beginParticleUpdate);
    CallSlot(slots.endParticleUpdate);
    CallSlot(slots.updateLegacyParticles);
    CallSlot(slots.completeParticleJobs);
    CallSlot(slots.updateRenderers);
    FinishLevelManagers();
}

void MergeLoadedLightmaps(LoadedObjectQueue& queue)
{
    const LightmapSlots& slots = GetLightmapSlots();
    for (const LoadedObjectQueue::Entry& entry : queue.GetQueue(LoadedObjectQueue::kGameManagerQueue))
    {
        Object* loaded = entry.object != nullptr ? entry.object : Object::FindLoadedObject(entry.instanceID);
        if (loaded == nullptr || !loaded->IsDerivedFromClassID(kLightmapSettingsClassID))
            continue;
        Object* current = GetGlobalManager(kLightmapSettings);
        if (current == loaded)
            current = nullptr;
        const auto countOf = [&](Object* settings) {
            return settings != nullptr && slots.lightmapCount != nullptr ? slots.lightmapCount(settings) : 0;
        };
        if (countOf(loaded) > 0 && current != nullptr)
        {
            const auto modeOf = [&](Object* settings) {
                return slots.lightmapsMode != nullptr ? slots.lightmapsMode(settings) : 0;
            };
            const int currentMode = modeOf(current);
            const int loadedMode = modeOf(loaded);
            if (currentMode != loadedMode)
            {
                const std::string message = Format(
                    "The loaded level has a different lightmaps mode than the current one. Current: %s. Loaded: %s. "
                    "Will use: %s.",
                    LightmapsModeName(currentMode), LightmapsModeName(loadedMode), LightmapsModeName(currentMode));
                WarningString(message.c_str());
            }
            const int32_t shift = countOf(current);
            if (shift != 0)
                ShiftLightmapIndices(queue, shift);
            if (slots.appendLightmaps != nullptr)
                slots.appendLightmaps(current, loaded);
        }
        DestroyObjectFully(loaded, true);
        return;
    }
}

void UnloadLevel()
{
    const auto start = std::chrono::steady_clock::now();
    std::vector<int32_t> ids;
    CollectGameObjectIDs([](Object& object) { return !object.IsPersistent() && !IsDontSave(object); }, ids);
    DestroyGameObjectsRootsFirst(ids);

    std::vector<int32_t> managers;
    ListLevelGameManagerIDs(managers);
    for (int32_t id : managers)
        if (Object* manager = Object::FindLoadedObject(id))
            DestroyObjectFully(manager, true);

    GetGlobalCallbacks()[kDidUnloadSceneCallbacks].Invoke();
    const int64_t nanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
    const float seconds = static_cast<float>(static_cast<double>(nanoseconds) * 1e-9);
    LogToConsole("UnloadTime: %f ms\n", static_cast<double>(seconds * 1000.0f));
}

void CleanupEngine()
{
    const EngineStartupSlots& slots = GetEngineStartupSlots();
    CallSlot(slots.waitForGpu);
    CallSlot(slots.clearTextGeneratorCache);

    // Scene objects: don't-save ones last.
    std::vector<int32_t> ids;
    CollectGameObjectIDs([](Object& object) { return !object.IsPersistent() && !IsDontSave(object); }, ids);
    DestroyGameObjectsRootsFirst(ids);
    ids.clear();
    CollectGameObjectIDs([](Object& object) { return !object.IsPersistent(); }, ids);
    DestroyGameObjectsRootsFirst(ids);

    BeginObjectCreationLock();
    CallSlot(slots.clearTextGeneratorCache);
    CallSlot(slots.releaseTempRenderTextures);
    const auto deleteWhere = [](bool (*doomed)(Object&)) {
        std::vector<Object*> objects;
        Object::ListObjectsOfClass(Object::kClassID, &objects, true);
        for (Object* object : objects)
            if (Object::FindLoadedObject(object->GetInstanceID()) == object && doomed(*object))
                DeleteObjectInternal(object);
    };
    deleteWhere([](Object& object) { return !object.IsDerivedFromClassID(GameManager::kClassID) && !IsDontSave(object); });
    deleteWhere([](Object& object) { return !object.IsDerivedFromClassID(GameManager::kClassID); });
    PersistentManager* manager = GetPersistentManager();
    for (int32_t slot = kManagerCount - 1; slot >= 1; slot--)
    {
        Object* managerObject = GetGlobalManager(slot);
        if (managerObject == nullptr)
            continue;
        if (manager != nullptr)
            manager->DetachObjectFromFile(managerObject->GetInstanceID(), false);
        SetGlobalManager(slot, nullptr);
        DeleteObjectInternal(managerObject);
    }
    deleteWhere([](Object&) { return true; });
    SetGlobalManager(kPlayerSettings, nullptr);
    CallSlot(slots.releaseMaterials);
    EndObjectCreationLock();

    DestroyMessageHandlerTable();
    CallCleanupClassCallbacks();
    ClearFieldRenames();
    CallSlot(slots.shutdownShaderSystem);
    CallSlot(slots.destroyTempRenderTexturePool);
    CallSlot(slots.cleanupGUIManager);
    CallSlot(slots.stopJobScheduler);
    CleanupBuiltinResources();
    ReleaseScreenManager();
    s_EngineGraphicsInitialized = false;
}
