// Application, Time and Random from scripts: the script-side classes through their internal calls into the
// engine started for script components.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <unistd.h>

#include "Platform/Host/HostSettings.h"
#include "Platform/Host/HostURLOpener.h"
#include "Platform/Managed/InternalCalls.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Player/PreloadManagerOperation.h"
#include "Runtime/ScriptBindings/ScriptRandom.h"
#include "Runtime/Utilities/ApplicationFolders.h"
#include "Runtime/Utilities/BaseDirectory.h"
#include "Runtime/Utilities/Log.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace BindingTests
{
// Reads the clocks from FixedUpdate and Update.
class ClockReader : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(ClockReader)
public:
    ORVEL_DECLARE_METHOD(FixedUpdate, void());
    ORVEL_DECLARE_METHOD(Update, void());

    struct Reading
    {
        float time, deltaTime;
    };
    static inline std::vector<Reading> s_Fixed;
    static inline std::vector<Reading> s_Frame;
};

ORVEL_DEFINE_CLASS(ClockReader, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "BindingTests", "ClockReader") {}

void ClockReader::FixedUpdate()
{
    s_Fixed.push_back({OrvelEngine::Time::get_time(), OrvelEngine::Time::get_deltaTime()});
}

void ClockReader::Update()
{
    s_Frame.push_back({OrvelEngine::Time::get_time(), OrvelEngine::Time::get_deltaTime()});
}
} // namespace BindingTests

namespace
{
using managed::Ref;
using OrvelEngine::Application;
using System::String;

typedef ScriptingObjectRef (*ApplicationLoadLevelAsyncFunction)(ScriptingStringPtr, int32_t, bool, bool);
ApplicationLoadLevelAsyncFunction s_ApplicationRealLoadLevelAsync = nullptr;
std::vector<std::tuple<std::string, int32_t, bool, bool>> s_ApplicationLoadRequests;

// Sees what the script side asks for, then does it.
ScriptingObjectRef ApplicationRecordLoadLevelAsync(ScriptingStringPtr name, int32_t index, bool additive,
                                                   bool completeNextFrame)
{
    s_ApplicationLoadRequests.emplace_back(ScriptingStringToCpp(name), index, additive, completeNextFrame);
    return s_ApplicationRealLoadLevelAsync(name, index, additive, completeNextFrame);
}

std::vector<std::tuple<std::string, std::string, int32_t>> s_ApplicationHandled;

void ApplicationRecordingHandler(String* message, String* stackTrace, int32_t type)
{
    s_ApplicationHandled.emplace_back(ScriptingStringToCpp(message), ScriptingStringToCpp(stackTrace), type);
}

void ApplicationThrowingHandler(String*, String*, int32_t)
{
    managed::RaiseInvalidOperation("handler failed");
}

int32_t s_ApplicationFrameRateSeen = 0;
void ApplicationFrameRateChanged(int32_t rate) { s_ApplicationFrameRateSeen = rate; }

class ApplicationBindingTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        // Before any script call binds the call site.
        static const bool recorderInstalled = [] {
            s_ApplicationRealLoadLevelAsync = reinterpret_cast<ApplicationLoadLevelAsyncFunction>(
                const_cast<void*>(managed::ResolveInternalCall("OrvelEngine.Application::LoadLevelAsync")));
            RegisterInternalCall("OrvelEngine.Application::LoadLevelAsync", &ApplicationRecordLoadLevelAsync);
            return true;
        }();
        ASSERT_TRUE(recorderInstalled && s_ApplicationRealLoadLevelAsync != nullptr);
        s_ApplicationLoadRequests.clear();
        s_ApplicationHandled.clear();
    }
};
} // namespace

TEST_F(ApplicationBindingTest, LoadLevelCompletesNextFrameAndLoadLevelAsyncDoesNot)
{
    // No build settings: every level is unknown, logged, and the asynchronous form answers null.
    Application::LoadLevel(3);
    Application::LoadLevel(String::New("Sea").Borrow());
    Ref<OrvelEngine::AsyncOperation> operation = Application::LoadLevelAsync(String::New("Sea").Borrow());
    EXPECT_EQ(operation, nullptr);
    typedef std::tuple<std::string, int32_t, bool, bool> Request;
    EXPECT_EQ(s_ApplicationLoadRequests, (std::vector<Request>{Request{"", 3, false, true}, Request{"Sea", -1, false, true},
                                                               Request{"Sea", -1, false, false}}));
    EXPECT_EQ(log.Count("Level 'Sea' (-1) couldn't be loaded because it has not been added to the build settings.\n"
                        "To add a level to the build settings use the menu File->Build Settings..."),
              2u);
    EXPECT_EQ(log.Count("Level '' (3) couldn't be loaded"), 1u);
}

TEST_F(ApplicationBindingTest, AFoundLevelGivesAnOperationTheScriptObjectReleases)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("application-binding-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // A level file the engine can read (one it cannot is refused as not found, and the script gets no operation).
    ASSERT_TRUE(SerializedFileWriter().WriteToFile((folder / "level0").string()));
    SetBaseDirectory(folder.string());
    BuildSettings* settings = static_cast<BuildSettings*>(
        Object::CreateObjectByClassID(BuildSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    settings->m_Levels = {"First", "Sea"};
    settings->FinishLoad(0);
    SetGlobalManager(kBuildSettings, settings);

    Ref<OrvelEngine::AsyncOperation> operation = Application::LoadLevelAsync(String::New("sea").Borrow());
    ASSERT_NE(operation, nullptr);
    auto* native = static_cast<PreloadManagerOperation*>(operation->m_Ptr);
    ASSERT_NE(native, nullptr);
    EXPECT_FALSE(native->IsSynchronous());
    native->Retain();  // to watch it after the script's release
    const int32_t before = native->GetReferenceCount();
    operation->InternalDestroy();
    EXPECT_EQ(operation->m_Ptr, nullptr);
    EXPECT_EQ(native->GetReferenceCount(), before - 1);
    EXPECT_THROW(operation->InternalDestroy(), managed::ManagedException);  // "GetRef": nothing left to release
    native->Release();

    StopPreloadThread();
    SetGlobalManager(kBuildSettings, nullptr);
    DeleteObjectImmediately(settings);
    ClearBaseDirectory();
    fs::remove_all(folder);
}

TEST_F(ApplicationBindingTest, TheLogHandlerIsHookedExactlyWhileOneIsSet)
{
    Ref<Application::LogCallback> handler = Application::LogCallback::Create<&ApplicationRecordingHandler>();
    Application::SetLogHandler(handler);
    LogString("first");
    WarningString("second");
    Application::SetLogHandler(nullptr);
    LogString("unheard");
    Application::SetLogHandler(handler);
    ErrorString("third");

    // A handler that throws: the exception goes no further than the hook.
    Ref<Application::LogCallback> throwing = Application::LogCallback::Create<&ApplicationThrowingHandler>();
    Application::SetLogHandler(throwing);
    const size_t logged = log.messages.size();
    LogString("fourth");
    Application::SetLogHandler(nullptr);
    EXPECT_EQ(log.messages.size(), logged + 1);

    ASSERT_EQ(s_ApplicationHandled.size(), 3u);
    EXPECT_EQ(std::get<0>(s_ApplicationHandled[0]), "first");
    EXPECT_EQ(std::get<2>(s_ApplicationHandled[0]), LogTypeLog);
    EXPECT_EQ(std::get<0>(s_ApplicationHandled[1]), "second");
    EXPECT_EQ(std::get<2>(s_ApplicationHandled[1]), LogTypeWarning);
    EXPECT_EQ(std::get<0>(s_ApplicationHandled[2]), "third");
    EXPECT_EQ(std::get<2>(s_ApplicationHandled[2]), LogTypeError);
}

TEST_F(ApplicationBindingTest, QuitFrameRateAndURLsReachTheEngine)
{
    InputManager* input = static_cast<InputManager*>(
        Object::CreateObjectByClassID(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetGlobalManager(kInputManager, input);
    EXPECT_FALSE(IsQuitRequested());
    Application::Quit();  // the host ends the player after its next frame
    EXPECT_TRUE(IsQuitRequested());
    SetGlobalManager(kInputManager, nullptr);
    DeleteObjectImmediately(input);

    SetTargetFrameRateChangedCallback(&ApplicationFrameRateChanged);
    Application::set_targetFrameRate(45);
    EXPECT_EQ(GetTargetFrameRate(), 45);
    EXPECT_EQ(s_ApplicationFrameRateSeen, 45);
    SetTargetFrameRateChangedCallback(nullptr);
    SetTargetFrameRate(-1);

    // Without the opener setting the URL is only recorded; script text never reaches a shell.
    host::ClearOpenedURLs();
    Application::OpenURL(String::New("https://example.com/a?b=$(c)").Borrow());
    EXPECT_EQ(host::GetOpenedURLs(), std::vector<std::string>{"https://example.com/a?b=$(c)"});
    host::ClearOpenedURLs();

    EXPECT_TRUE(Application::get_isPlaying());
    SetIsScenePlaying(false);
    EXPECT_FALSE(Application::get_isPlaying());
    SetIsScenePlaying(true);
    EXPECT_FALSE(Application::get_isEditor());
    EXPECT_EQ(Application::get_platform(), 8);
    EXPECT_EQ(Application::get_loadedLevel(), GetLoadedLevel());
    EXPECT_EQ(ScriptingStringToCpp(Application::get_dataPath()), AppDataFolder());

    // The documents folder is made when it is missing.
    namespace fs = std::filesystem;
    const fs::path container = fs::temp_directory_path() / ("application-container-" + std::to_string(getpid()));
    host::SetContainerPath(container.string());
    const std::string documents = ScriptingStringToCpp(Application::get_persistentDataPath());
    EXPECT_EQ(documents, (container / "Documents").string());
    EXPECT_TRUE(fs::is_directory(documents));
    host::SetContainerPath("");
    fs::remove_all(container);

    EXPECT_EQ(Application::GetUserAuthorizationRequestMode(), 0);
    Application::ReplyToUserAuthorizationRequest(true);
}

TEST_F(ApplicationBindingTest, TimeReadsTheFixedClockInsideFixedUpdate)
{
    BindingTests::ClockReader::s_Fixed.clear();
    BindingTests::ClockReader::s_Frame.clear();
    AddScript(BindingTests::ClockReader::Class());
    RunFrame(0.05);
    std::vector<double> fixedTimes;
    while (time->AdvanceFixedStep())
    {
        fixedTimes.push_back(time->GetFixedTime().m_CurFrameTime);
        RunFixedStep();
    }
    ASSERT_EQ(BindingTests::ClockReader::s_Frame.size(), 1u);
    EXPECT_EQ(BindingTests::ClockReader::s_Frame[0].time, static_cast<float>(time->GetDynamicTime().m_CurFrameTime));
    EXPECT_EQ(BindingTests::ClockReader::s_Frame[0].deltaTime, time->GetDynamicTime().m_DeltaTime);
    ASSERT_FALSE(fixedTimes.empty());
    ASSERT_EQ(BindingTests::ClockReader::s_Fixed.size(), fixedTimes.size());
    for (size_t i = 0; i < fixedTimes.size(); i++)
    {
        EXPECT_EQ(BindingTests::ClockReader::s_Fixed[i].time, static_cast<float>(fixedTimes[i]));
        EXPECT_EQ(BindingTests::ClockReader::s_Fixed[i].deltaTime, time->GetFixedDeltaTime());
    }
    EXPECT_NE(BindingTests::ClockReader::s_Fixed.back().time, BindingTests::ClockReader::s_Frame[0].time);

    // Outside the fixed step every getter is the manager's value.
    EXPECT_EQ(OrvelEngine::Time::get_time(), static_cast<float>(time->GetDynamicTime().m_CurFrameTime));
    EXPECT_EQ(OrvelEngine::Time::get_frameCount(), time->GetFrameCount());
    EXPECT_EQ(OrvelEngine::Time::get_fixedDeltaTime(), time->GetFixedDeltaTime());
    EXPECT_EQ(OrvelEngine::Time::get_timeScale(), time->GetTimeScale());
    EXPECT_EQ(OrvelEngine::Time::get_unscaledTime(), static_cast<float>(time->GetUnscaledTime()));
    EXPECT_EQ(OrvelEngine::Time::get_unscaledDeltaTime(), static_cast<float>(time->GetUnscaledDeltaTime()));
    EXPECT_EQ(OrvelEngine::Time::get_maximumDeltaTime(), time->GetMaximumDeltaTime());
    EXPECT_EQ(OrvelEngine::Time::get_realtimeSinceStartup(), static_cast<float>(time->GetRealtimeSinceStartup()));
}

TEST_F(ApplicationBindingTest, RandomThroughItsStubsDrawsFromTheProcessGenerator)
{
    SetScriptRandomSeed(12345);
    EXPECT_EQ(OrvelEngine::Random::Range(5, 5), 5);  // no step
    EXPECT_EQ(OrvelEngine::Random::Range(INT_MIN, INT_MAX), -1454694932);
    EXPECT_EQ(OrvelEngine::Random::RandomRangeInt(INT_MAX, INT_MIN), -1525884109);

    SetScriptRandomSeed(12345);
    ScriptRandom reference(12345);
    EXPECT_EQ(OrvelEngine::Random::Range(0.0f, 1.0f), reference.Range(0.0f, 1.0f));
    const OrvelEngine::Vector3 inside = OrvelEngine::Random::get_insideUnitSphere();
    const Vector3f expectedInside = reference.InsideUnitSphere();
    EXPECT_EQ(inside.x, expectedInside.x);
    EXPECT_EQ(inside.z, expectedInside.z);
    const OrvelEngine::Vector3 on = OrvelEngine::Random::get_onUnitSphere();
    EXPECT_EQ(on.y, reference.OnUnitSphere().y);
    const OrvelEngine::Vector2 point = OrvelEngine::Random::get_PointInUnitCircle();
    EXPECT_EQ(point.x, reference.InsideUnitCircle().x);
    EXPECT_EQ(GetScriptRandom().Next(), reference.Next());
}
