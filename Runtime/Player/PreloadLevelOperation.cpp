#include "Runtime/Player/PreloadLevelOperation.h"

#include <atomic>

#include "Runtime/Objects/GameManager.h"
#include "Runtime/Player/PreloadData.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"

namespace
{
const int32_t kPreloadLightmapSettingsClassID = 157;
const float kLoadedProgress = 0.9f;

void CallPreloadSlot(void (*function)())
{
    if (function != nullptr)
        function();
}
} // namespace

PreloadLevelOperation::PreloadLevelOperation(const std::string& levelPath, const std::string& sharedAssetsPath,
                                             int levelIndex, int mode, bool mustCompleteNextFrame)
    : m_AllowSceneActivation(true)
    , m_PreloadList(kMemDynamicArray)
    , m_LevelIndex(levelIndex)
    , m_LevelPath(levelPath)
    , m_SharedAssetsPath(sharedAssetsPath)
    , m_Mode(mode)
    , m_MustCompleteNextFrame(mustCompleteNextFrame)
    , m_LoadedObjects(kMemSerialization)
{
}

void PreloadLevelOperation::SelectLevelObjects(std::vector<int32_t>& localIDs)
{
    PersistentManager& manager = *GetPersistentManager();
    manager.Lock();
    if (SerializedFile* file = manager.GetSerializedFile(m_LevelPath))
    {
        std::vector<int32_t> all;
        file->GetAllFileIDs(all);
        for (int32_t localID : all)
        {
            const int32_t classID = file->GetClassIDOfObject(localID);
            if (Object::IsDerivedFrom(classID, GlobalGameManager::kClassID))
                continue;
            if (Object::IsDerivedFrom(classID, LevelGameManager::kClassID) && m_Mode == kAddLevel &&
                classID != kPreloadLightmapSettingsClassID)
                continue;
            localIDs.push_back(localID);
        }
    }
    manager.Unlock();
}

void PreloadLevelOperation::RunOnLoadingThread()
{
    PreloadSlots& slots = GetPreloadSlots();
    CallPreloadSlot(slots.proceduralLoadBegins);
    PersistentManager* manager = GetPersistentManager();
    if (manager != nullptr)
    {
        if (!m_SharedAssetsPath.empty())
        {
            const int32_t instanceID = manager->PathAndLocalIDToInstanceID(m_SharedAssetsPath, 1);
            Object* object = Object::FindLoadedObject(instanceID);
            if (object == nullptr)
                object = manager->ReadObjectOnWorker(instanceID);
            if (object != nullptr && object->GetCachedClassID() == PreloadData::kClassID)
            {
                for (int32_t asset : static_cast<PreloadData*>(object)->GetAssetInstanceIDs())
                    m_PreloadList.PushBack(asset);
            }
        }

        std::vector<int32_t> levelLocalIDs;
        if (!m_LevelPath.empty())
            SelectLevelObjects(levelLocalIDs);

        LoadProgress progress;
        progress.target = GetProgressTarget();
        progress.scale = kLoadedProgress;
        progress.total = static_cast<float>(m_PreloadList.Size() + levelLocalIDs.size());

        manager->LoadObjectsOnWorker(m_PreloadList.Data(), static_cast<int32_t>(m_PreloadList.Size()), &progress);
        if (!m_SharedAssetsPath.empty())
        {
            std::vector<int32_t> sharedLocalIDs;
            std::vector<int32_t> sharedInstanceIDs;
            manager->LoadFileCompletelyOnWorker(m_SharedAssetsPath, sharedLocalIDs, sharedInstanceIDs, -1, 0,
                                                &progress);
        }
        manager->WaitForIntegration();
        if (!levelLocalIDs.empty())
        {
            // The level's objects go to this operation's queue: the main-thread step finishes them all at
            // once, not the per-frame integration.
            manager->Lock();
            std::vector<int32_t> levelInstanceIDs;
            manager->LoadFileCompletelyOnWorker(m_LevelPath, levelLocalIDs, levelInstanceIDs,
                                                static_cast<int32_t>(levelLocalIDs.size()),
                                                PersistentManager::kLoadAsSceneObjects, &progress);
            manager->MovePendingToQueue(m_LoadedObjects);
            manager->Unlock();
        }
    }
    CallPreloadSlot(slots.proceduralLoadEnds);
    SetProgress(kLoadedProgress);
}

void PreloadLevelOperation::RunOnMainThread()
{
    PreloadSlots& slots = GetPreloadSlots();
    CallPreloadSlot(slots.uploadQueuedTextures);
    bool installed = false;
    if (m_Mode == kReplaceLevel && slots.activateLoadedLevel != nullptr)
    {
        slots.activateLoadedLevel(m_LevelIndex, m_LevelPath, m_LoadedObjects);
        installed = true;
    }
    else if (m_Mode == kAddLevel && slots.loadLevelAdditive != nullptr)
    {
        slots.loadLevelAdditive(m_LevelPath, m_LoadedObjects);
        installed = true;
    }
    else if (m_Mode == kFirstLevel && slots.loadFirstLevelObjects != nullptr)
    {
        slots.loadFirstLevelObjects(m_LoadedObjects);
        installed = true;
    }
    if (!installed)
    {
        // Nothing installs levels yet: the objects enter the game as they are.
        m_LoadedObjects.RegisterObjects();
        m_LoadedObjects.FinishLoadAllByID(3);
    }
    m_PreloadList.Clear();
    m_LoadedObjects.ClearAll();
    SetProgress(1.0f);
    MarkDone();
}
