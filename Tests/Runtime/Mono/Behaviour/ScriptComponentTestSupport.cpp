#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/Mono/Behaviour/BehaviourTestScripts.h"

#include <unistd.h>

#include <cstdarg>
#include <filesystem>

#include "Platform/Managed/Metadata.h"
#include "Platform/Managed/Startup.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/BehaviourManager.h"
#include "Runtime/Scene/Component.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Support/EngineTestStart.h"

using namespace Orvel;

namespace scripttest
{
namespace
{
std::string s_DataFolder;
MonoManager* s_Manager = nullptr;
ScriptLogCapture* s_Capture = nullptr;
double s_Now = 50.0;

double FakeClock()
{
    return s_Now;
}

void RunLoopSlot(PlayerLoopCallback slot)
{
    if (slot != nullptr)
        slot();
}

void Record(const std::string& message, std::string&, std::string&, int32_t, std::string&, int32_t&, uint32_t mode,
            int32_t)
{
    if (s_Capture != nullptr)
    {
        s_Capture->messages.push_back(message);
        s_Capture->modes.push_back(mode);
    }
}

int Silent(int, const char*, va_list)
{
    return 0;
}

class ScriptComponentEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        StartEngineForTests();
        namespace fs = std::filesystem;
        s_DataFolder = (fs::temp_directory_path() / ("script-component-tests-" + std::to_string(getpid()))).string();
        fs::create_directories(fs::path(s_DataFolder) / "Metadata");
        ASSERT_TRUE(managed::WriteMetadataFile(s_DataFolder + "/Metadata/global-metadata.dat"));
        const char* args[] = {""};
        ASSERT_TRUE(StartScripting(s_DataFolder.c_str(), s_DataFolder.c_str(), 1, args));
        SetConsolePrintHook(&Silent);  // the table fill names the engine classes the script API lacks
        s_Manager = static_cast<MonoManager*>(
            Object::CreateObjectByClassID(MonoManager::kClassID, 0, kMemManager, kCreateObjectDefault));
        SetGlobalManager(kMonoManager, s_Manager);
        s_Manager->SetAssemblyNames({"OrvelEngine.dll", "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll"});
        s_Manager->FinishLoad(0);
        SetConsolePrintHook(nullptr);
    }

    void TearDown() override
    {
        SetGlobalManager(kMonoManager, nullptr);
        DeleteObjectImmediately(s_Manager);
        s_Manager = nullptr;
        std::filesystem::remove_all(s_DataFolder);
        StopEngineForTests();
    }
};

[[maybe_unused]] testing::Environment* const s_Environment =
    testing::AddGlobalTestEnvironment(new ScriptComponentEnvironment);
} // namespace

std::vector<std::string>& ScriptCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

ScriptLogCapture::ScriptLogCapture()
{
    s_Capture = this;
    SetLogPreprocessHook(&Record);
    SetConsolePrintHook(&Silent);
}

ScriptLogCapture::~ScriptLogCapture()
{
    SetLogPreprocessHook(nullptr);
    SetConsolePrintHook(nullptr);
    s_Capture = nullptr;
}

size_t ScriptLogCapture::Count(const std::string& text) const
{
    size_t count = 0;
    for (const std::string& message : messages)
        count += message.find(text) != std::string::npos ? 1 : 0;
    return count;
}

void ScriptComponentTest::SetUp()
{
    ScriptCalls().clear();
    time = static_cast<TimeManager*>(
        Object::CreateObjectByClassID(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    time->SetClock(&FakeClock);
    time->ResetClocks();
    SetGlobalManager(kTimeManager, time);
    calls = static_cast<DelayedCallManager*>(
        Object::CreateObjectByClassID(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetGlobalManager(kDelayedCallManager, calls);
    // The two frames after a reset that do not follow the clock.
    for (int frame = 0; frame < 2; frame++)
        RunFrame(0.0);
}

void ScriptComponentTest::TearDown()
{
    std::vector<Object*> objects;
    Object::ListObjectsOfClass(GameObject::kClassID, &objects, false);
    Object::ListObjectsOfClass(Component::kClassID, &objects, false);
    for (Object* object : objects)
        DeleteObjectImmediately(object);
    calls->ClearAll();
    SetGlobalManager(kDelayedCallManager, nullptr);
    SetGlobalManager(kTimeManager, nullptr);
    DeleteObjectImmediately(calls);
    DeleteObjectImmediately(time);
    ScriptCalls().clear();
}

void ScriptComponentTest::RunFrame(double seconds)
{
    s_Now += seconds;
    time->Update();
    calls->Update(kRunEarlyInFrame);
    GetBehaviourManager().Update();
    calls->Update(kRunAfterUpdate);
    // The animation passes as the player loop runs them (empty hooks when no animation module is linked).
    RunLoopSlot(GetPlayerLoopHooks().animatorPrepare);
    RunLoopSlot(GetPlayerLoopHooks().legacyAnimationUpdate);
    RunLoopSlot(GetPlayerLoopHooks().animatorFinish);
    // The particle steps sit where the player loop has them (empty slots when no particle module is linked).
    RunLoopSlot(GetPlayerLoopSlots().beginParticleUpdate);
    GetLateBehaviourManager().Update();
    calls->Update(kRunAfterUpdate);
    RunLoopSlot(GetPlayerLoopSlots().updateLegacyParticles);
    RunLoopSlot(GetPlayerLoopSlots().endParticleUpdate);
    calls->Update(kRunAtEndOfFrame);
}

void ScriptComponentTest::RunFixedStep()
{
    GetFixedBehaviourManager().Update();
    calls->Update(kRunAfterFixedStep);
}

GameObject* ScriptComponentTest::NewGameObject(const char* name, bool active)
{
    GameObject* gameObject = static_cast<GameObject*>(
        Object::CreateObjectByClassID(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->Reset();
    gameObject->SetName(name);
    // Reset as the engine's own creation does: a transform starts at unit scale, not zero.
    Transform* transform = static_cast<Transform*>(
        Object::CreateObjectByClassID(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    transform->Reset();
    gameObject->AttachComponent(*transform);
    gameObject->SetActive(active);
    return gameObject;
}

MonoBehaviour* ScriptComponentTest::AddScriptTo(GameObject& gameObject, ScriptingClassPtr klass)
{
    return static_cast<MonoBehaviour*>(AddComponent(gameObject, MonoBehaviour::kClassID,
                                                    const_cast<void*>(static_cast<const void*>(klass)), nullptr));
}

MonoBehaviour* ScriptComponentTest::AddScript(ScriptingClassPtr klass, const char* name, bool active)
{
    return AddScriptTo(*NewGameObject(name, active), klass);
}
} // namespace scripttest
