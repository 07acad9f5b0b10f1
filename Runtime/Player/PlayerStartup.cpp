#include "Runtime/Player/PlayerStartup.h"

#include <cstdlib>
#include <set>
#include <vector>

#include "Platform/Host/PlayerPrefs.h"
#include "Platform/Host/RunFailure.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Memory/MemoryManager.h"
#include "Runtime/Objects/GlobalCallbacks.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/EngineStartup.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/PreloadLevelOperation.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFileCheck.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/BaseDirectory.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/Log.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/VersionNumber.h"

namespace
{
enum
{
    kRunning = 0,
    kPaused = 2,
    kKeepHideFlag = 4, // the scene destruction leaves objects with it alone
};

struct LevelState
{
    int32_t loadedLevelIndex = -1;
    std::vector<int32_t> survivors;
    bool loadedFromBundle = false;
    std::string loadedLevelName;
    std::string pendingBundleLevelName;
};

struct PlayerState
{
    int32_t pauseState = kRunning;
    int32_t targetFrameRate = -1;
    bool processStarted = false;
    bool quitRequested = false;
    TargetFrameRateChangedCallback frameRateChanged = nullptr;
    HostShutdownCallback hostShutdown = nullptr;
};

LevelState& Level()
{
    static LevelState state;
    return state;
}

PlayerState& Player()
{
    static PlayerState state;
    return state;
}

void RunStaticCleanupAtExit() { RunStaticCleanup(); }

// A level whose file cannot be read would come up without objects, where the game could neither go on nor say
// why: such a level is not loaded, and the host keeps its name for the game's message box beside the reason.
bool LevelCannotBeRead(const std::string& name, const std::string& levelFile)
{
    const std::string damage = DescribeSerializedFileHeader(MakeAbsolutePath(levelFile));
    if (!damage.empty())
    {
        // The host that drives the run prints the line itself.
        const std::string line = Format("The level '%s' cannot be read: %s", name.c_str(), damage.c_str());
        if (!host::ReportUnloadableLevel(name, host::WithDamagedBundleAdvice(line)))
            LogErrorToConsole("%s\n", line.c_str());
        return true;
    }
    // A sound header: opening the file reads its table of types and objects (the load would read it next), and
    // the reader reports damage there itself.
    PersistentManager* manager = GetPersistentManager();
    if (manager == nullptr)
        return false;
    manager->Lock();
    const bool opened = manager->GetSerializedFile(levelFile) != nullptr;
    manager->Unlock();
    if (!opened)
        host::ReportUnloadableLevel(name, std::string());
    return !opened;
}

void SendToEveryone(const MessageIdentifier& message, MessageData data)
{
    if (GetMessageHandlerTable() != nullptr)
        SendMessageToEveryone(message, data);
}

} // namespace

void PlayerProcessStartup()
{
    if (Player().processStarted)
        return;
    Player().processStarted = true;
    Thread::SetMainThreadID(Thread::GetCurrentThreadID());
    InitializeThreadMemory();
    RunInitializeCallbacks();
    // The statics the clean-up touches must outlive it: made before the handler is registered, they are
    // destroyed after it runs.
    GetBaseDirectory();
    atexit(&RunStaticCleanupAtExit);
}

void RunStaticCleanup()
{
    if (!Player().processStarted)
        return;
    Player().processStarted = false;
    RunCleanupCallbacks();
    ClearBaseDirectory();
    GetMemoryManager().FrameMaintenance(true);
    CleanupThreadMemory();
}

bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& bundleFolder)
{
    if (!FileExists(dataFolder + "/mainData"))
    {
        LogToConsole("No mainData file was found, quitting player!\n");
        return false;
    }
    PersistentManager* manager = CreatePersistentManager(2);
    SetBaseDirectory(dataFolder);
    manager->SetPathRemap("library/orvel default resources", bundleFolder + "/Data/orvel default resources");
    // A damaged resource file loads none of its resources; the run goes on without them, each miss logged by name.
    if (const std::string damage = DescribeSerializedFileHeader(bundleFolder + "/Data/orvel default resources");
        !damage.empty())
        LogErrorToConsole("The built-in resources cannot be read: %s\n", damage.c_str());
    manager->SetPathRemap("resources/orvel_builtin_extra", "Resources/orvel_builtin_extra");
    if (!StartEngineWithoutGraphics())
    {
        LogToConsole("PlayerInitEngineNoGraphics: InitializeEngine failed\n");
        return false;
    }
    const std::string error = PreloadGlobalManagers("mainData");
    if (!error.empty())
    {
        // The file and why it cannot be read, when its header says so, ahead of the manager that failed.
        const std::string damage = DescribeSerializedFileHeader(dataFolder + "/mainData");
        LogErrorToConsole("The player data cannot be read: %s\n",
                          damage.empty() ? ("'" + dataFolder + "/mainData': its objects do not load").c_str() : damage.c_str());
        LogToConsole("PlayerInitEngineNoGraphics settings: %s\n", error.c_str());
        return false;
    }
    return true;
}

bool PlayerInitEngineGraphics()
{
    if (!InitializeEngineGraphics())
    {
        LogToConsole("PlayerInitEngineGraphics: InitializeEngineGraphics failed\n");
        return false;
    }
    const EngineStartupSlots& slots = GetEngineStartupSlots();
    if (slots.gpuSupportError != nullptr)
    {
        const std::string gpuError = slots.gpuSupportError();
        if (!gpuError.empty())
        {
            LogToConsole("PlayerInitEngineGraphics: GPU not supported; %s\n", gpuError.c_str());
            return false;
        }
    }
    CallSlot(slots.startHardwareStatistics);
    const std::string error = PlayerLoadGlobalManagers("mainData");
    if (!error.empty())
    {
        LogToConsole("PlayerInitEngineGraphics: %s\n", error.c_str());
        return false;
    }
    CallSlot(slots.setDefaultGUIFont);
    return true;
}

void LoadFirstLevel(int32_t levelIndex)
{
    // The level managers of the main data, then the first level read by the preload thread and waited for.
    {
        LoadedObjectQueue queue(kMemSerialization);
        LoadLevelGameManagers(&queue);
    }
    const BuildSettings* settings = FindBuildSettings();
    const std::string levelFile = settings != nullptr ? settings->GetLevelPathName(levelIndex) : std::string();
    if (levelFile.empty())
        levelIndex = 0;
    else if (levelIndex != 0 && static_cast<size_t>(levelIndex) < settings->GetLevels().size() &&
             LevelCannotBeRead(StripPathExtension(LastPathComponent(settings->GetLevels()[static_cast<size_t>(levelIndex)])),
                               levelFile))
        levelIndex = 0;  // the first level of the bundle stands in, and the game's box there names the level
    ResetLevelState(levelIndex);
    PreloadManagerOperation* operation = CreatePreloadLevelOperation(
        levelIndex == 0 ? std::string("mainData") : levelFile, Format("sharedassets%d.assets", levelIndex), levelIndex,
        PreloadLevelOperation::kFirstLevel, true);
    GetPreloadManager().FinishAllLoadingOperations();
    operation->Release();
    if (TimeManager* time = GetTimeManager())
        time->ResetClocks();
    if (TimeManager* time = GetTimeManager())
        time->ResetClocks();
}

void ResetLevelState(int32_t levelIndex)
{
    LevelState& level = Level();
    level.survivors.clear();
    level.loadedLevelIndex = levelIndex;
    level.loadedFromBundle = false;
    level.loadedLevelName.clear();
    level.pendingBundleLevelName.clear();
}

ResolvedLevel ResolveLevel(const std::string& name, int32_t index)
{
    ResolvedLevel result;
    PersistentManager* manager = GetPersistentManager();
    if (index == -1)
    {
        const std::string stream = "BuildPlayer-" + name;
        if (manager != nullptr && manager->IsStreamLoaded(stream))
        {
            result.found = true;
            result.levelFile = stream;
            result.sharedAssetsFile = stream + ".sharedAssets";
            Level().pendingBundleLevelName = name;
            return result;
        }
        BuildSettings* settings = FindBuildSettings();
        index = settings != nullptr ? settings->GetLevelIndexByName(name) : -1;
    }
    // Only the build's own level list names files; the path is checked inside the data folder.
    BuildSettings* settings = FindBuildSettings();
    const std::string path = settings != nullptr ? settings->GetLevelPathName(index) : std::string();
    if (!path.empty() && FileExists(MakeAbsolutePath(path)))
    {
        // The current level stays; the caller hears that the level was not found.
        if (LevelCannotBeRead(name.empty() ? StripPathExtension(LastPathComponent(path)) : name, path))
            return result;
        result.found = true;
        result.levelFile = path;
        result.levelIndex = index;
        result.sharedAssetsFile = Format("sharedassets%d.assets", index);
        return result;
    }
    const std::string message =
        Format("Level '%s' (%d) couldn't be loaded because it has not been added to the build settings.\nTo add a "
               "level to the build settings use the menu File->Build Settings...",
               name.c_str(), index);
    ErrorString(message.c_str());
    return result;
}

void ActivateLoadedLevel(int32_t levelIndex, const std::string& levelFile, LoadedObjectQueue& queue)
{
    const EngineStartupSlots& slots = GetEngineStartupSlots();
    CallSlot(slots.hideKeyboard);

    // Survivors and everything they reach; entries of destroyed objects are dropped.
    LevelState& level = Level();
    std::set<int32_t> keep;
    for (size_t i = 0; i < level.survivors.size();)
    {
        Object* object = Object::FindLoadedObject(level.survivors[i]);
        if (object == nullptr)
        {
            level.survivors[i] = level.survivors.back();
            level.survivors.pop_back();
            continue;
        }
        CollectReferencedIDs(*object, keep);
        ++i;
    }
    // Remembered by instance ID: a marked object may still go with the previous level (a kept child whose
    // parent is destroyed goes with the parent's hierarchy).
    std::vector<int32_t> marked;
    for (int32_t id : keep)
        if (Object* object = Object::FindLoadedObject(id); object != nullptr && (object->GetHideFlags() & kKeepHideFlag) == 0)
        {
            object->SetHideFlags(object->GetHideFlags() | kKeepHideFlag);
            marked.push_back(id);
        }
    CallSlot(slots.pauseVideoTextures);
    UnloadLevel();
    for (int32_t id : marked)
        if (Object* object = Object::FindLoadedObject(id))
            object->SetHideFlags(object->GetHideFlags() & ~static_cast<uint32_t>(kKeepHideFlag));

    level.loadedLevelIndex = levelIndex;
    level.loadedFromBundle = false;
    if (levelIndex < 0)
    {
        level.loadedFromBundle = true;
        level.loadedLevelName = level.pendingBundleLevelName;
        level.pendingBundleLevelName.clear();
    }
    IntegrateLoadedLevel(levelFile, queue);
    SendToEveryone(kOnLevelWasLoaded, MessageData::FromInt(levelIndex));
    GetGlobalCallbacks()[kDidLoadLevelCallbacks].Invoke();
    if (TimeManager* time = GetTimeManager())
        time->NotifyLevelLoaded();
}

void DontDestroyOnLoad(Object* object) { DontDestroyOnLoadInstanceID(object != nullptr ? object->GetInstanceID() : 0); }
void DontDestroyOnLoadInstanceID(int32_t instanceID) { Level().survivors.push_back(instanceID); }
int32_t GetLoadedLevel() { return Level().loadedLevelIndex; }
bool IsLoadedLevelFromBundle() { return Level().loadedFromBundle; }
const std::string& GetLoadedLevelName() { return Level().loadedLevelName; }

int32_t GetPauseState() { return Player().pauseState; }

void SetPauseState(int32_t state)
{
    PlayerState& player = Player();
    if (state == player.pauseState || FindBuildSettings() == nullptr)
        return;
    const EngineStartupSlots& slots = GetEngineStartupSlots();
    if (slots.setAudioPause != nullptr)
        slots.setAudioPause(state != kRunning);
    if (TimeManager* time = GetTimeManager())
        time->NotifyPauseChanged();
    if (state == kPaused)
    {
        if (ScreenManager* screen = GetScreenManagerPtr())
        {
            screen->SetAllowCursorLock(false);
            screen->SetCursorInsideWindow(false);
        }
        player.pauseState = kPaused;
        SendToEveryone(kOnApplicationPause, MessageData::FromBool(true));
    }
    else if (state == kRunning)
    {
        player.pauseState = kRunning;
        SendToEveryone(kOnApplicationPause, MessageData::FromBool(false));
    }
}

void NotifyApplicationFocus(bool focused)
{
    static const uint32_t kFocusVersion = VersionStringToNumber("2.6.1f3");
    BuildSettings* settings = FindBuildSettings();
    if (settings != nullptr && settings->GetVersionNumber() > kFocusVersion)
        SendToEveryone(kOnApplicationFocus, MessageData::FromBool(focused));
}

bool RequestApplicationQuit()
{
    if (FindPlayerSettings() == nullptr)
        return true;
    const EngineStartupSlots& slots = GetEngineStartupSlots();
    Player().quitRequested = true;
    CallSlot(slots.setInputQuitRequest);
    SendToEveryone(kOnApplicationQuit, MessageData::None());
    CallSlot(slots.stopVideoTextures);
    CallSlot(slots.networkShutdownNotice);
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->SetAllowCursorLock(false);
    ::StopPreloadThread();
    return true;
}

bool IsQuitRequested()
{
    const EngineStartupSlots& slots = GetEngineStartupSlots();
    return Player().quitRequested || (slots.isInputQuitRequested != nullptr && slots.isInputQuitRequested());
}

bool ShutdownPlayer(int, bool)
{
    Player().pauseState = kPaused;
    RequestApplicationQuit();
    const EngineStartupSlots& slots = GetEngineStartupSlots();
    DestroyPreloadManager();
    PlayerPrefs::Sync();
    CallSlot(Player().hostShutdown);
    CleanupEngine();
    CleanupPersistentManager();
    CallSlot(slots.releaseHardwareStatistics);
    ResetLevelState(-1);
    Player().quitRequested = false;
    return true;
}

int32_t GetTargetFrameRate() { return Player().targetFrameRate; }

void SetTargetFrameRate(int32_t rate)
{
    Player().targetFrameRate = rate;
    if (Player().frameRateChanged != nullptr)
        Player().frameRateChanged(rate);
}

void SetTargetFrameRateChangedCallback(TargetFrameRateChangedCallback callback) { Player().frameRateChanged = callback; }
TargetFrameRateChangedCallback GetTargetFrameRateChangedCallback() { return Player().frameRateChanged; }
void SetHostShutdownCallback(HostShutdownCallback callback) { Player().hostShutdown = callback; }
HostShutdownCallback GetHostShutdownCallback() { return Player().hostShutdown; }
