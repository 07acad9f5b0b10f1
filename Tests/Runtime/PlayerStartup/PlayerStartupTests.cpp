// The player's whole life in one program: start-up on a data folder written here, levels, pause, focus,
// lightmap merging and shutdown. The tests run in the order written; the engine starts once.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdarg>
#include <map>
#include <string>
#include <vector>

#include "Platform/Host/DeviceProfile.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectDefines.h"
#include "Runtime/Platform/DeviceInfo.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/EngineStartup.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/PreloadLevelOperation.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/Component.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"
#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Support/StartupBundle.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

using namespace Orvel;

namespace startuptest
{
// A component that records the application messages it receives.
class Listener : public Component
{
    REGISTER_DERIVED_CLASS(Listener, Component, 122)
public:
    Listener(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    void OnPause(MessageData& data) { Calls().push_back(Format("pause %d", data.data.boolValue ? 1 : 0)); }
    void OnFocus(MessageData& data) { Calls().push_back(Format("focus %d", data.data.boolValue ? 1 : 0)); }
    void OnLevel(MessageData& data) { Calls().push_back(Format("level %d", data.data.intValue)); }
    void OnShift(MessageData& data) { Calls().push_back(Format("shift %d", data.data.intValue)); }
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }
    static void InitializeClass()
    {
        RegisterMessageMethod<Listener, &Listener::OnPause>(kOnApplicationPause, 0);
        RegisterMessageMethod<Listener, &Listener::OnFocus>(kOnApplicationFocus, 0);
        RegisterMessageMethod<Listener, &Listener::OnLevel>(kOnLevelWasLoaded, 0);
        RegisterMessageMethod<Listener, &Listener::OnShift>(kShiftLightmapIndex, 0);
    }
};

// Lightmap stand-ins: settings with a count and a mode, renderers with an index.
class LightmapSettings : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(LightmapSettings, LevelGameManager, 157)
public:
    LightmapSettings(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}
    int32_t count = 0;
    int32_t lightmapsMode = 0;
};

class Renderer : public Component
{
    REGISTER_DERIVED_CLASS(Renderer, Component, 25)
public:
    Renderer(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    int32_t lightmapIndex = 255;
};

IMPLEMENT_OBJECT_CLASS(Listener)
IMPLEMENT_OBJECT_CLASS(LightmapSettings)
IMPLEMENT_OBJECT_CLASS(Renderer)

namespace
{
void RegisterTestClasses()
{
    REGISTER_CLASS_CALLBACKS(Listener, &Listener::InitializeClass, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(LightmapSettings, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Renderer, nullptr, nullptr, nullptr);
}
ORVEL_REGISTER_LIBRARY_CLASSES(RegisterTestClasses);

std::string s_Console;
std::vector<std::string> s_Log;

int CaptureConsole(int, const char* format, va_list args)
{
    char text[1024];
    vsnprintf(text, sizeof(text), format, args);
    s_Console += text;
    return 0;
}

void CaptureLog(const std::string& message, std::string&, std::string&, int32_t, std::string&, int32_t&, uint32_t,
                int32_t)
{
    s_Log.push_back(message);
}

class Capture
{
public:
    Capture()
    {
        s_Console.clear();
        s_Log.clear();
        SetConsolePrintHook(&CaptureConsole);
        SetLogPreprocessHook(&CaptureLog);
    }
    ~Capture()
    {
        SetConsolePrintHook(nullptr);
        SetLogPreprocessHook(nullptr);
    }
};

std::string TempFolder(const char* name)
{
    std::string folder = testing::TempDir() + "orvel-startup-" + std::to_string(getpid()) + "-" + name;
    mkdir(folder.c_str(), 0755);
    return folder;
}

GameObject* NewListenerObject(const char* name)
{
    GameObject* gameObject = CreateDefaultGameObject(name);
    Listener* listener = static_cast<Listener*>(
        Object::CreateObjectByClassID(Listener::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->AttachComponent(*listener);
    return gameObject;
}

int32_t CountGameObjectsNamed(const char* name)
{
    std::vector<Object*> objects;
    Object::ListObjectsOfClass(GameObject::kClassID, &objects, false);
    int32_t count = 0;
    for (Object* object : objects)
        count += std::string(static_cast<GameObject*>(object)->GetName()) == name ? 1 : 0;
    return count;
}

void LoadLevelByName(const std::string& name) { ASSERT_TRUE(startupbundle::LoadLevel(name, -1)) << name; }
} // namespace

TEST(PlayerStartup, WithoutMainDataTheStartFailsWithItsMessage)
{
    Capture capture;
    EXPECT_FALSE(PlayerInitEngineNoGraphics(TempFolder("empty"), "/bundle"));
    EXPECT_EQ(s_Console, "No mainData file was found, quitting player!\n");
    EXPECT_EQ(GetPersistentManager(), nullptr);
}

class PlayerLifecycle : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        s_DataFolder = TempFolder("data");
        startupbundle::BundleShape shape;
        ASSERT_TRUE(startupbundle::WriteBundle(s_DataFolder, shape));
        Capture capture;
        // What PlayerProcessStartup does, without its clean-up at exit: that shuts the memory manager down
        // under the test framework's own statics.
        RunInitializeCallbacks();
        ASSERT_TRUE(PlayerInitEngineNoGraphics(s_DataFolder, "/bundle")) << s_Console;
        ASSERT_TRUE(PlayerInitEngineGraphics()) << s_Console;
        // A second graphics start prints the version line no more.
        EXPECT_TRUE(InitializeEngineGraphics());
        EXPECT_EQ(s_Console.find("Initialize engine version: "), s_Console.rfind("Initialize engine version: "));
        EXPECT_NE(s_Console.find("Initialize engine version: "), std::string::npos) << s_Console;
        LoadFirstLevel();
        s_StartConsole = s_Console;
        EXPECT_TRUE(s_Log.empty()) << s_Log.front(); // a clean start logs nothing
    }
    static std::string s_DataFolder;
    static std::string s_StartConsole;
};
std::string PlayerLifecycle::s_DataFolder;
std::string PlayerLifecycle::s_StartConsole;

TEST_F(PlayerLifecycle, StartsOnTheBundleAndRunsFrames)
{
    EXPECT_NE(GetPersistentManager(), nullptr);
    EXPECT_NE(FindBuildSettings(), nullptr);
    EXPECT_NE(GetScreenManagerPtr(), nullptr);
    EXPECT_EQ(GetLoadedLevel(), 0);
    ASSERT_NE(GetTimeManager(), nullptr);
    std::vector<Object*> buildSettings;
    Object::ListObjectsOfClass(BuildSettings::kClassID, &buildSettings, false);
    EXPECT_EQ(buildSettings.size(), 1u); // the first level does not read the managers twice
    // A resolution request waits for the end of the next frame.
    GetScreenManager().RequestResolution(640, 960, true, 0);
    for (int frame = 0; frame < 3; frame++)
        EXPECT_TRUE(PlayerLoop());
    EXPECT_EQ(GetScreenManager().GetRequestedWidth(), -1);
    EXPECT_EQ(GetTargetFrameRate(), -1);
}

// The start hands the device's loading pause to the preload manager: the two oldest generations (3 and 8) pause
// 1 ms before each loading step so that the preload thread gets the processor.
TEST_F(PlayerLifecycle, OlderDevicesPauseBeforeEachLoadingStep)
{
    const PreloadSlots& slots = GetPreloadSlots();
    ASSERT_NE(slots.needsLoadingPause, nullptr);
    struct Case
    {
        const char* model;
        bool pause;
    };
    const Case cases[] = {{"iPhone2,1", true},  {"iPhone3,1", true},  {"iPhone3,3", true}, {"iPhone4,1", false},
                          {"iPod4,1", false},   {"iPhone7,2", false}, {"x86_64", false}};
    host::DeviceProfile profile = host::DefaultDeviceProfile();
    for (const Case& c : cases)
    {
        profile.model = c.model;
        host::SetDeviceProfile(profile);
        ResetDeviceInfoCache();
        EXPECT_EQ(slots.needsLoadingPause(), c.pause) << c.model;
    }
    // The pause is taken even when nothing is queued.
    profile.model = "iPhone3,1";
    host::SetDeviceProfile(profile);
    ResetDeviceInfoCache();
    const auto before = std::chrono::steady_clock::now();
    GetPreloadManager().BackgroundLoadingStep(false);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1));
    host::SetDeviceProfile(host::DefaultDeviceProfile());
    ResetDeviceInfoCache();
}

// Stored data may name fields by their old names, of classes built here and of classes that are not.
TEST_F(PlayerLifecycle, TheStartRegistersTheRenamedFieldsOfEveryStoredClass)
{
    const char* const renames[][3] = {
        {"LineRenderer", "m_UseWorldSpace", "m_WorldSpace"},
        {"RectTransform", "m_AnchoredPosition", "m_Position"},
        {"Animation", "m_AnimateOnlyIfVisible", "m_AnimateIfVisible"},
        {"Camera", "orthographic", "is ortho graphic"},
    };
    for (const auto& [className, field, old] : renames)
    {
        const OldFieldNames* names = GetFieldRenames(className, field);
        ASSERT_NE(names, nullptr) << className << "." << field;
        EXPECT_EQ(names->count(old), 1u) << className << "." << field;
    }
}

TEST_F(PlayerLifecycle, ResolvesLevelsByIndexAndNameOnlyThroughTheBuild)
{
    ResolvedLevel level = ResolveLevel("", 1);
    EXPECT_TRUE(level.found);
    EXPECT_EQ(level.levelFile, "level0");
    EXPECT_EQ(level.sharedAssetsFile, "sharedassets1.assets");
    EXPECT_EQ(level.levelIndex, 1);
    level = ResolveLevel("", 0);
    EXPECT_EQ(level.levelFile, "mainData");
    EXPECT_EQ(level.sharedAssetsFile, "sharedassets0.assets");
    level = ResolveLevel("level2", -1); // names fold ASCII case
    EXPECT_EQ(level.levelFile, "level1");
    EXPECT_EQ(level.levelIndex, 2);

    // Unknown names and indices, and names that look like paths, are not found and change nothing.
    const int32_t loaded = GetLoadedLevel();
    for (const char* name : {"Nowhere", "../mainData", "/etc/passwd", "level9", "mainData", "sharedassets0.assets"})
    {
        Capture capture;
        level = ResolveLevel(name, -1);
        EXPECT_FALSE(level.found) << name;
        EXPECT_TRUE(level.levelFile.empty()) << name;
        ASSERT_EQ(s_Log.size(), 1u) << name;
        EXPECT_EQ(s_Log[0], Format("Level '%s' (-1) couldn't be loaded because it has not been added to the build "
                                   "settings.\nTo add a level to the build settings use the menu File->Build "
                                   "Settings...",
                                   name));
    }
    {
        Capture capture;
        EXPECT_FALSE(ResolveLevel("", 7).found);
        EXPECT_FALSE(ResolveLevel("", -5).found);
        EXPECT_EQ(s_Log.size(), 2u);
    }
    EXPECT_EQ(GetLoadedLevel(), loaded);

    // A loaded bundle's level stream wins over the build's level of the same name.
    SerializedFileWriter bundleLevel;
    bundleLevel.versionText = "1.6.0";
    std::vector<uint8_t> bytes = bundleLevel.Build();
    UInt8* blocks[] = {bytes.data()};
    ASSERT_TRUE(GetPersistentManager()->LoadFromMemory("BuildPlayer-Level1", blocks, 0, bytes.size()));
    ASSERT_TRUE(GetPersistentManager()->IsStreamLoaded("BuildPlayer-Level1"));
    level = ResolveLevel("Level1", -1);
    EXPECT_TRUE(level.found);
    EXPECT_EQ(level.levelFile, "BuildPlayer-Level1");
    EXPECT_EQ(level.sharedAssetsFile, "BuildPlayer-Level1.sharedAssets");
    EXPECT_EQ(level.levelIndex, -1);
    GetPersistentManager()->UnloadStream("BuildPlayer-Level1");
}

TEST_F(PlayerLifecycle, SurvivorsKeepTheirChildrenAndComponentsOverLevelLoads)
{
    GameObject* kept = NewListenerObject("Kept");
    GameObject* child = CreateDefaultGameObject("KeptChild");
    child->GetTransform()->SetParent(kept->GetTransform());
    GameObject* lost = CreateDefaultGameObject("Lost");
    const int32_t keptID = kept->GetInstanceID();
    const int32_t childID = child->GetInstanceID();
    const int32_t lostID = lost->GetInstanceID();
    DontDestroyOnLoad(kept);
    DontDestroyOnLoad(kept); // twice is harmless
    GameObject* gone = CreateDefaultGameObject("Gone");
    DontDestroyOnLoad(gone);
    DestroyObjectFully(gone, true); // its entry is dropped at the next activation

    Listener::Calls().clear();
    {
        Capture capture;
        LoadLevelByName("Level1");
        EXPECT_NE(s_Console.find("UnloadTime: "), std::string::npos) << s_Console;
        EXPECT_NE(s_Console.find(" ms\n"), std::string::npos);
    }
    EXPECT_EQ(GetLoadedLevel(), 1);
    EXPECT_FALSE(IsLoadedLevelFromBundle());
    EXPECT_EQ(Object::FindLoadedObject(lostID), nullptr);
    ASSERT_NE(Object::FindLoadedObject(keptID), nullptr);
    ASSERT_NE(Object::FindLoadedObject(childID), nullptr);
    EXPECT_EQ(kept->GetComponentCount(), 2);
    EXPECT_EQ(child->GetTransform()->GetParent(), kept->GetTransform());
    EXPECT_EQ(kept->GetHideFlags() & 4u, 0u); // the keep mark is taken off again
    EXPECT_EQ(CountGameObjectsNamed("Root0"), 1);
    EXPECT_EQ(CountGameObjectsNamed("Child1"), 1);
    EXPECT_EQ(Listener::Calls(), std::vector<std::string>{"level 1"});

    // The next level replaces this one; the survivor is still there.
    {
        Capture capture;
        LoadLevelByName("Level2");
    }
    EXPECT_EQ(GetLoadedLevel(), 2);
    EXPECT_EQ(CountGameObjectsNamed("Root0"), 1);
    EXPECT_NE(Object::FindLoadedObject(childID), nullptr);
    DestroyObjectFully(kept, true);
}

TEST_F(PlayerLifecycle, AKeptChildKeepsItsReferencesNotItsParentAndAdditiveLevelsDestroyNothing)
{
    GameObject* parent = CreateDefaultGameObject("Parent");
    GameObject* child = CreateDefaultGameObject("Child");
    child->GetTransform()->SetParent(parent->GetTransform());
    const int32_t parentID = parent->GetInstanceID();
    const int32_t childTransformID = child->GetTransform()->GetInstanceID();
    DontDestroyOnLoad(child);
    {
        Capture capture;
        LoadLevelByName("Level1");
    }
    EXPECT_EQ(Object::FindLoadedObject(parentID), nullptr);
    // Only what the child reaches was kept; the parent's destruction takes its whole hierarchy along, and
    // the activation does not touch the destroyed child afterwards.
    EXPECT_EQ(Object::FindLoadedObject(childTransformID), nullptr);

    // An additive level adds its objects; the current level stays.
    const int32_t before = CountGameObjectsNamed("Root0");
    const ResolvedLevel level = ResolveLevel("Level2", -1);
    ASSERT_TRUE(level.found);
    PreloadManagerOperation* operation = CreatePreloadLevelOperation(
        level.levelFile, level.sharedAssetsFile, level.levelIndex, PreloadLevelOperation::kAddLevel, true);
    GetPreloadManager().FinishAllLoadingOperations();
    operation->Release();
    EXPECT_EQ(CountGameObjectsNamed("Root0"), before + 1);
    EXPECT_EQ(GetLoadedLevel(), 1);
}

TEST_F(PlayerLifecycle, PauseTwiceSendsOneMessageAndTheFrameAfterAdvancesOneDefaultFrame)
{
    GameObject* listener = NewListenerObject("PauseListener");
    Listener::Calls().clear();
    SetPlayerPause(2);
    SetPlayerPause(2);
    EXPECT_EQ(GetPlayerPause(), 2);
    EXPECT_EQ(Listener::Calls(), std::vector<std::string>{"pause 1"});
    SetPauseState(0);
    EXPECT_EQ(Listener::Calls(), (std::vector<std::string>{"pause 1", "pause 0"}));

    // After resuming the next frame advances game time by one default frame, not by the time spent paused.
    TimeManager* time = GetTimeManager();
    PlayerLoop();
    const double before = time->GetCurTime();
    PlayerLoop();
    EXPECT_NEAR(time->GetCurTime() - before, 0.02 * 1.0, 1e-6);

    Listener::Calls().clear();
    SetPlayerFocus(false);
    EXPECT_EQ(Listener::Calls(), std::vector<std::string>{"focus 0"});
    DestroyObjectFully(listener, true);
}

TEST_F(PlayerLifecycle, UnloadLevelKeepsDontSaveObjects)
{
    GameObject* hidden = CreateDefaultGameObject("DontSave");
    hidden->SetHideFlags(4);
    GameObject* plain = CreateDefaultGameObject("Plain");
    const int32_t hiddenID = hidden->GetInstanceID();
    const int32_t plainID = plain->GetInstanceID();
    {
        Capture capture;
        UnloadLevel();
    }
    EXPECT_NE(Object::FindLoadedObject(hiddenID), nullptr);
    EXPECT_EQ(Object::FindLoadedObject(plainID), nullptr);
    DestroyObjectFully(hidden, true);
}

TEST_F(PlayerLifecycle, MergesLoadedLightmapsAndShiftsIndices)
{
    LightmapSlots& slots = GetLightmapSlots();
    slots.lightmapCount = [](Object* settings) { return static_cast<LightmapSettings*>(settings)->count; };
    slots.lightmapsMode = [](Object* settings) { return static_cast<LightmapSettings*>(settings)->lightmapsMode; };
    slots.appendLightmaps = [](Object* current, Object* loaded) {
        static_cast<LightmapSettings*>(current)->count += static_cast<LightmapSettings*>(loaded)->count;
    };
    slots.rendererLightmapIndex = [](Object* renderer) { return static_cast<Renderer*>(renderer)->lightmapIndex; };
    slots.setRendererLightmapIndex = [](Object* renderer, int32_t index) {
        if (index > 255)
        {
            ErrorString("Lightmap index must be less than 256");
            index = 255;
        }
        static_cast<Renderer*>(renderer)->lightmapIndex = index;
    };
    LoadLevelGameManagers(nullptr); // the level managers, whatever earlier tests unloaded
    auto* current = static_cast<LightmapSettings*>(GetGlobalManager(kLightmapSettings));
    ASSERT_NE(current, nullptr);

    struct Case
    {
        int32_t currentCount, currentMode, loadedCount, loadedMode;
        std::vector<int32_t> indices, expected;
        const char* warning;
    };
    const Case cases[] = {
        {3, 0, 2, 1, {1, 255, 254, 253}, {4, 255, 254, 255},
         "The loaded level has a different lightmaps mode than the current one. Current: Single Lightmaps. Loaded: "
         "Dual Lightmaps. Will use: Single Lightmaps."},
        {0, 0, 2, 0, {1, 7}, {1, 7}, nullptr},   // no current lightmaps: indices stay as loaded
        {3, 2, 0, 3, {1}, {1}, nullptr},         // nothing loaded: nothing merged, no warning
    };
    for (const Case& c : cases)
    {
        current->count = c.currentCount;
        current->lightmapsMode = c.currentMode;
        LoadedObjectQueue queue(kMemTempAlloc);
        auto* loaded = static_cast<LightmapSettings*>(
            Object::CreateObjectByClassID(LightmapSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        loaded->count = c.loadedCount;
        loaded->lightmapsMode = c.loadedMode;
        const int32_t loadedID = loaded->GetInstanceID();
        queue.Add(loaded);
        std::vector<Renderer*> renderers;
        for (int32_t index : c.indices)
        {
            auto* renderer = static_cast<Renderer*>(
                Object::CreateObjectByClassID(Renderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            renderer->lightmapIndex = index;
            renderers.push_back(renderer);
            queue.Add(renderer);
        }
        {
            Capture capture;
            MergeLoadedLightmaps(queue);
            std::vector<std::string> expectedLog;
            if (c.warning != nullptr)
                expectedLog.push_back(c.warning);
            if (c.expected.size() == 4)
                expectedLog.push_back("Lightmap index must be less than 256");
            EXPECT_EQ(s_Log, expectedLog);
        }
        for (size_t i = 0; i < renderers.size(); i++)
        {
            EXPECT_EQ(renderers[i]->lightmapIndex, c.expected[i]) << i;
            DestroyObjectFully(renderers[i], true);
        }
        EXPECT_EQ(current->lightmapsMode, c.currentMode);
        EXPECT_EQ(current->count, c.currentCount + c.loadedCount);
        EXPECT_EQ(Object::FindLoadedObject(loadedID), nullptr); // the loaded settings are destroyed
    }
    slots = LightmapSlots{};
}

TEST_F(PlayerLifecycle, ShutdownLeavesNothingAlive)
{
    int32_t changedRate = 0;
    static int32_t* s_Rate = &changedRate;
    SetTargetFrameRateChangedCallback([](int32_t rate) { *s_Rate = rate; });
    SetTargetFrameRate(30);
    EXPECT_EQ(GetTargetFrameRate(), 30);
    EXPECT_EQ(changedRate, 30);
    SetTargetFrameRateChangedCallback(nullptr);

    // A level load still pending when the player quits: its activation is held, its objects read.
    const ResolvedLevel pending = ResolveLevel("Level2", -1);
    ASSERT_TRUE(pending.found);
    PreloadManagerOperation* load = CreatePreloadLevelOperation(pending.levelFile, pending.sharedAssetsFile,
                                                                pending.levelIndex, PreloadLevelOperation::kReplaceLevel, false);
    load->SetAllowSceneActivation(false);
    // Two minutes at most: a bound against a hang only, whatever the machine's pace.
    for (int i = 0; i < 12000 && GetPreloadManager().GetOperationAwaitingIntegration() != load; ++i)
    {
        GetPreloadManager().BackgroundLoadingStep(false);
        Thread::Sleep(0.01);
    }
    EXPECT_EQ(GetPreloadManager().GetOperationAwaitingIntegration(), load);

    static bool s_HostShutdown = false;
    SetHostShutdownCallback([] { s_HostShutdown = true; });
    {
        Capture capture;
        EXPECT_TRUE(ShutdownPlayer());
    }
    SetHostShutdownCallback(nullptr);
    EXPECT_TRUE(s_HostShutdown);
    EXPECT_EQ(GetPersistentManager(), nullptr);
    EXPECT_EQ(GetScreenManagerPtr(), nullptr);
    EXPECT_EQ(GetFieldRenames("Camera", "orthographic"), nullptr);
    std::vector<Object*> alive;
    Object::ListObjectsOfClass(Object::kClassID, &alive, false);
    EXPECT_TRUE(alive.empty()) << alive.size() << " objects alive";
    for (int32_t slot = 0; slot < kManagerCount; slot++)
        EXPECT_EQ(GetGlobalManager(slot), nullptr) << slot;
    EXPECT_TRUE(RequestApplicationQuit()); // no engine: nothing to tell
    EXPECT_TRUE(load->IsDone());
    load->Release();
}
} // namespace startuptest
