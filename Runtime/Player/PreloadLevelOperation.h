#pragma once
// Loading a level on the preload thread: the objects its shared-assets file lists for preloading, the
// shared-assets file itself, then the level's own objects, which wait in the operation's queue until the
// main-thread step makes them the current level (or adds them to it). Progress rises to 0.9 on the thread
// and reaches 1 with the main-thread step, which waits while scene activation is not allowed.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Player/PreloadManagerOperation.h"
#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/Utilities/DynamicArray.h"

class PreloadLevelOperation : public PreloadManagerOperation
{
public:
    enum Mode
    {
        kReplaceLevel = 0,
        kAddLevel = 1,
        kFirstLevel = 2,
    };

    PreloadLevelOperation(const std::string& levelPath, const std::string& sharedAssetsPath, int levelIndex, int mode,
                          bool mustCompleteNextFrame);

    bool GetAllowSceneActivation() override { return m_AllowSceneActivation.load(std::memory_order_acquire); }
    void SetAllowSceneActivation(bool allow) override
    {
        m_AllowSceneActivation.store(allow, std::memory_order_release);
    }

    void RunOnLoadingThread() override;
    void RunOnMainThread() override;
    bool NeedsMainThreadStep() override { return !m_LevelPath.empty(); }
    bool IsSynchronous() override { return m_MustCompleteNextFrame; }

    int GetLevelIndex() const { return m_LevelIndex; }
    int GetMode() const { return m_Mode; }
    const std::string& GetLevelPath() const { return m_LevelPath; }

private:
    // The objects to read of the level file: global managers never, level managers only when the level
    // replaces the current one (lightmap settings always), everything else.
    void SelectLevelObjects(std::vector<int32_t>& localIDs);

    std::atomic<bool> m_AllowSceneActivation;
    DynamicArray<int32_t> m_PreloadList;
    int m_LevelIndex;
    std::string m_LevelPath;
    std::string m_SharedAssetsPath;
    int m_Mode;
    bool m_MustCompleteNextFrame;
    LoadedObjectQueue m_LoadedObjects;
};
