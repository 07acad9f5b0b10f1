// The script behaviour's life cycle over real frames: Awake, OnEnable and Start before the first
// Update, joins during a pass, failures in Awake, destruction and disabling.
#include "Platform/Managed/Collector.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Objects/ScriptingWrapper.h"
#include "Runtime/Scene/BehaviourManager.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Tests/Runtime/Mono/Behaviour/BehaviourTestScripts.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

using namespace scripttest;
using Orvel::GameObject;
using Orvel::MonoBehaviour;

namespace lifecyclescripts
{
// Destroys its own game object in Update, holding no count on itself, and goes on using its fields.
class SelfDestroyingScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SelfDestroyingScript)
public:
    int32_t steps = 0;
    ORVEL_DECLARE_METHOD(Update, void());
};
ORVEL_DEFINE_CLASS(SelfDestroyingScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SelfDestroyingScript") {}

void SelfDestroyingScript::Update()
{
    ::Object* native = GetCachedPtrFromScriptingWrapper(this);
    Orvel::DestroyObjectFully(static_cast<Orvel::MonoBehaviour*>(native)->GetGameObjectPtr(), false);
    steps += 1;
    ScriptCalls().push_back("after destroy " + std::to_string(steps));
}
} // namespace lifecyclescripts

namespace
{
class LifeCycleTest : public ScriptComponentTest
{
public:
    void TearDown() override
    {
        LifeCycleScript::s_Hook = nullptr;
        ScriptComponentTest::TearDown();
    }
    using Calls = std::vector<std::string>;
};
} // namespace

TEST_F(LifeCycleTest, AwakeEnableAndStartRunBeforeTheFirstUpdate)
{
    MonoBehaviour* behaviour = AddScript(LifeCycleScript::Class());
    ASSERT_NE(behaviour->GetInstance(), nullptr);
    EXPECT_EQ(ScriptCalls(), (Calls{"Awake", "OnEnable"}));
    RunFrame();
    RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"Awake", "OnEnable", "Start", "Update", "Update"}));
    EXPECT_TRUE(behaviour->IsStartCalled());
}

TEST_F(LifeCycleTest, ABehaviourMadeDuringUpdateIsUpdatedFromTheNextPass)
{
    MonoBehaviour* first = AddScript(LifeCycleScript::Class(), "First");
    RunFrame();
    MonoBehaviour* made = nullptr;
    LifeCycleScript::s_Hook = [&](LifeCycleScript*, const std::string& what) {
        if (what == "Update" && made == nullptr)
            made = AddScript(LifeCycleScript::Class(), "Made");
    };
    ScriptCalls().clear();
    RunFrame();
    ASSERT_NE(made, nullptr);
    // The new one: Awake and OnEnable at once, Start after Update, no Update in this pass.
    EXPECT_EQ(ScriptCalls(), (Calls{"Update", "Awake", "OnEnable", "Start"}));
    ScriptCalls().clear();
    RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"Update", "Update"}));
    EXPECT_NE(first, made);
}

TEST_F(LifeCycleTest, AnExceptionInAwakeDisablesUntilEnabledAgainWithoutASecondAwake)
{
    LifeCycleScript::s_Hook = [](LifeCycleScript*, const std::string& what) {
        if (what == "Awake")
            managed::RaiseInvalidOperation("awake failed");
    };
    MonoBehaviour* behaviour = AddScript(LifeCycleScript::Class());
    // Disabling leaves the managers, which runs OnDisable since Awake ran.
    EXPECT_FALSE(behaviour->GetEnabled());
    RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"Awake", "OnDisable"}));
    LifeCycleScript::s_Hook = nullptr;
    behaviour->SetEnabled(true);
    RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"Awake", "OnDisable", "OnEnable", "Start", "Update"}));
}

TEST_F(LifeCycleTest, DestroyingTheGameObjectInAwakeSkipsOnEnable)
{
    LifeCycleScript::s_Hook = [](LifeCycleScript* script, const std::string& what) {
        if (what == "Awake")
        {
            Object* native = GetCachedPtrFromScriptingWrapper(script);
            Orvel::DestroyObjectFully(static_cast<MonoBehaviour*>(native)->GetGameObjectPtr(), false);
        }
    };
    AddScript(LifeCycleScript::Class());
    RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"Awake", "OnDisable", "OnDestroy"}));
}

TEST_F(LifeCycleTest, AnUpdateThatDestroysItsOwnObjectRunsToItsEndAndTheInstanceGoesAfterIt)
{
    MonoBehaviour* behaviour = AddScript(lifecyclescripts::SelfDestroyingScript::Class());
    const managed::GCHandle weak =
        managed::GCHandleNewWeak(reinterpret_cast<ScriptingObjectPtr>(behaviour->GetCachedScriptingObject()));
    RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"after destroy 1"}));
    EXPECT_EQ(managed::GCHandleGetTarget(weak), nullptr) << "the message let go of the instance it was handed";
    managed::GCHandleFree(weak);
}

// A pass that reaches a behaviour before its scheduled Start ran runs Start first. A Start that destroys the
// behaviour or deactivates its object leaves no Update to call; one that only disables the behaviour still gets
// this pass's Update (the call asks for a bound instance and an active object), and none in the next pass.
TEST_F(LifeCycleTest, AStartRunByTheUpdatePassThatEndsItsBehaviourLeavesNoLaterUpdate)
{
    enum Ending
    {
        kNone,
        kDestroyObject,
        kDeactivateObject,
        kDisable
    };
    struct Case
    {
        Ending ending;
        Calls expected;
    };
    const Case cases[] = {
        {kNone, {"Awake", "OnEnable", "Start", "Update", "Update"}},
        {kDestroyObject, {"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"}},
        {kDeactivateObject, {"Awake", "OnEnable", "Start", "OnDisable"}},
        {kDisable, {"Awake", "OnEnable", "Start", "OnDisable", "Update"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.ending));
        ScriptCalls().clear();
        LifeCycleScript::s_Hook = [&](LifeCycleScript* script, const std::string& what) {
            if (what != "Start")
                return;
            auto* native = static_cast<MonoBehaviour*>(GetCachedPtrFromScriptingWrapper(script));
            if (c.ending == kDestroyObject)
                Orvel::DestroyObjectFully(native->GetGameObjectPtr(), false);
            else if (c.ending == kDeactivateObject)
                native->GetGameObjectPtr()->SetActive(false);
            else if (c.ending == kDisable)
                native->SetEnabled(false);
        };
        GameObject* gameObject = AddScript(LifeCycleScript::Class())->GetGameObjectPtr();
        Orvel::GetBehaviourManager().Update();  // before the delayed calls: the pass runs Start itself
        Orvel::GetBehaviourManager().Update();
        EXPECT_EQ(ScriptCalls(), c.expected);
        LifeCycleScript::s_Hook = nullptr;
        if (c.ending != kDestroyObject)
            Orvel::DestroyObjectFully(gameObject, false);  // out of the next case's passes
    }
}

TEST_F(LifeCycleTest, ABehaviourThatNeverWokeGetsNoDisableOrDestroy)
{
    MonoBehaviour* behaviour = AddScript(LifeCycleScript::Class(), "Inactive", false);
    RunFrame();
    EXPECT_FALSE(behaviour->IsAwakeCalled());
    Orvel::DestroyObjectFully(behaviour->GetGameObjectPtr(), false);
    EXPECT_TRUE(ScriptCalls().empty());
}

TEST_F(LifeCycleTest, DisablingCancelsAPendingStartAndEnablingSchedulesItAgain)
{
    MonoBehaviour* behaviour = AddScript(LifeCycleScript::Class());
    behaviour->SetEnabled(false);
    RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"Awake", "OnEnable", "OnDisable"}));
    EXPECT_FALSE(behaviour->IsStartCalled());
    behaviour->SetEnabled(true);
    RunFrame();
    behaviour->SetEnabled(false);
    behaviour->SetEnabled(true);
    RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"Awake", "OnEnable", "OnDisable", "OnEnable", "Start", "Update", "OnDisable",
                                    "OnEnable", "Update"}));
}

TEST_F(LifeCycleTest, DestroyingAnAwakeBehaviourDisablesThenDestroys)
{
    MonoBehaviour* behaviour = AddScript(LifeCycleScript::Class());
    RunFrame();
    ScriptCalls().clear();
    Orvel::DestroyObjectFully(behaviour, false);
    EXPECT_EQ(ScriptCalls(), (Calls{"OnDisable", "OnDestroy"}));
}

TEST_F(LifeCycleTest, ARestingUpdateIsSkippedUntilWokenOrJoinedAgain)
{
    MonoBehaviour* behaviour = AddScript(LifeCycleScript::Class());
    RunFrame();
    ScriptCalls().clear();
    const ScriptingMethodPtr update = behaviour->GetMethods()[kScriptMethodUpdate].method;
    // Only the Update the engine calls for the behaviour may rest: another method's record changes nothing.
    behaviour->RestUpdateCalls(behaviour->GetMethods()[kScriptMethodAwake].method);
    RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"Update"}));
    behaviour->RestUpdateCalls(update);
    EXPECT_TRUE(behaviour->IsUpdateResting());
    RunFrame();
    RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"Update"}));
    behaviour->WakeUpdateCalls();
    RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"Update", "Update"}));
    // Leaving and joining the managers ends a rest as well.
    behaviour->RestUpdateCalls(update);
    behaviour->SetEnabled(false);
    behaviour->SetEnabled(true);
    EXPECT_FALSE(behaviour->IsUpdateResting());
    RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"Update", "Update", "OnDisable", "OnEnable", "Update"}));
    // A disabled behaviour woken stays out of the list until it is enabled.
    behaviour->RestUpdateCalls(update);
    behaviour->SetEnabled(false);
    behaviour->WakeUpdateCalls();
    RunFrame();
    EXPECT_EQ(ScriptCalls().back(), "OnDisable");
    behaviour->RestUpdateCalls(update);
    Orvel::DestroyObjectFully(behaviour->GetGameObjectPtr(), false);
    RunFrame();
}

TEST_F(LifeCycleTest, StartAsACoroutineStepsOncePerFrameAfterUpdate)
{
    AddScript(CoroutineStartScript::Class());
    RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"Start 1"}));
    RunFrame();
    RunFrame();
    RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"Start 1", "Start 2", "Start 3"}));
}

TEST_F(LifeCycleTest, AScriptWithoutAUsableClassStaysAComponentWithoutInstance)
{
    MonoBehaviour* behaviour = AddScript(AbstractScript::Class());
    EXPECT_EQ(behaviour->GetInstance(), nullptr);
    EXPECT_EQ(behaviour->GetScriptType(), kScriptTypeAbstract);
    RunFrame();
    EXPECT_TRUE(ScriptCalls().empty());
}

TEST_F(LifeCycleTest, TheScriptSideWrapperFieldsSitWhereTheEngineReadsThem)
{
    ScriptingClassPtr object = OrvelEngine::Object::Class();
    EXPECT_EQ(ScriptingFieldGetOffset(ScriptingClassGetFieldFromName(object, "instanceID")),
              static_cast<int32_t>(offsetof(ScriptingEngineObject, m_InstanceID)));
    EXPECT_EQ(ScriptingFieldGetOffset(ScriptingClassGetFieldFromName(object, "nativePtr")),
              static_cast<int32_t>(offsetof(ScriptingEngineObject, m_CachedPtr)));
    MonoBehaviour* behaviour = AddScript(LifeCycleScript::Class());
    EXPECT_EQ(GetInstanceIDFromScriptingWrapper(behaviour->GetInstance()), behaviour->GetInstanceID());
}
