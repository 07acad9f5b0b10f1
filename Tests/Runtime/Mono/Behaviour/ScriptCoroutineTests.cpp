// Coroutines over real frames on the fake clock: when each yielded value resumes, waits on other
// coroutines, coroutines that end at once, every stop form and deactivation.
#include "Runtime/Mono/Behaviour/ScriptCoroutine.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Tests/Runtime/Mono/Behaviour/BehaviourTestScripts.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

using namespace scripttest;
using Orvel::MonoBehaviour;
using Orvel::ScriptCoroutine;

namespace
{
class ScriptCoroutineTest : public ScriptComponentTest
{
public:
    void TearDown() override
    {
        WaiterScript::s_Awaited = nullptr;
        ScriptComponentTest::TearDown();
    }
    using Calls = std::vector<std::string>;
};
} // namespace

TEST_F(ScriptCoroutineTest, NullResumesOncePerFrameFromTheNextFrame)
{
    MonoBehaviour* behaviour = AddScript(WaiterScript::Class());
    EXPECT_NE(behaviour->StartCoroutineByName("EveryFrame", nullptr), nullptr);
    EXPECT_EQ(ScriptCalls(), (Calls{"every 1"}));
    RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"every 1", "every 2"}));
    RunFrame();
    RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"every 1", "every 2", "every 3"}));
    EXPECT_FALSE(behaviour->GetCoroutineList().IsLinked());
}

TEST_F(ScriptCoroutineTest, WaitForSecondsResumesOnceTheTimeHasCome)
{
    MonoBehaviour* behaviour = AddScript(WaiterScript::Class());
    behaviour->StartCoroutineByName("WaitSecond", nullptr);
    for (int frame = 0; frame < 4; frame++)
        RunFrame(0.2);
    EXPECT_EQ(ScriptCalls(), (Calls{"wait"}));
    RunFrame(0.3);
    RunFrame(0.2);
    EXPECT_EQ(ScriptCalls(), (Calls{"wait", "waited"}));
}

TEST_F(ScriptCoroutineTest, ACoroutineEndingInItsFirstStepGivesNull)
{
    MonoBehaviour* behaviour = AddScript(WaiterScript::Class());
    EXPECT_EQ(behaviour->StartCoroutineByName("EndsAtOnce", nullptr), nullptr);
    EXPECT_EQ(ScriptCalls(), (Calls{"ends"}));
    EXPECT_FALSE(behaviour->GetCoroutineList().IsLinked());
    EXPECT_EQ(behaviour->StartCoroutineByName("Missing", nullptr), nullptr);
    EXPECT_EQ(log.Count("Coroutine 'Missing' couldn't be started!"), 1u);
}

TEST_F(ScriptCoroutineTest, AWaitingCoroutineResumesWhenTheAwaitedOneEnds)
{
    MonoBehaviour* behaviour = AddScript(WaiterScript::Class());
    ScriptCoroutine* inner = behaviour->StartCoroutineByName("EveryFrame", nullptr);
    ScriptingObjectRef wrapper = Orvel::CreateManagedCoroutineWrapper(inner);
    WaiterScript::s_Awaited = wrapper;
    behaviour->StartCoroutineByName("WaitsForAnother", nullptr);
    RunFrame();
    RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"every 1", "outer", "every 2", "every 3", "outer resumed"}));
    // A second waiter on the same coroutine is refused with its text.
    ScriptCalls().clear();
    inner = behaviour->StartCoroutineByName("EveryFrame", nullptr);
    ScriptingObjectRef second = Orvel::CreateManagedCoroutineWrapper(inner);
    WaiterScript::s_Awaited = second;
    behaviour->StartCoroutineByName("WaitsForAnother", nullptr);
    behaviour->StartCoroutineByName("WaitsForAnother", nullptr);
    EXPECT_EQ(log.Count("Another coroutine is already waiting for this coroutine!"), 1u);
    // The Coroutine objects give their records back as they die.
    WaiterScript::s_Awaited = nullptr;
    wrapper = nullptr;
    second = nullptr;
}

// The waiter's frame holds the last reference to the awaited one's Coroutine object: stopping the
// awaited one ends the waiter, whose frame lets the object go while the awaited record is being
// released. Every stop form must survive that.
TEST_F(ScriptCoroutineTest, StoppingAnAwaitedCoroutineWhoseObjectOnlyTheWaiterHoldsIsSafe)
{
    MonoBehaviour* behaviour = AddScript(WaiterScript::Class());
    struct Case
    {
        const char* name;
        std::function<void(ScriptCoroutine*)> stop;
    };
    const Case cases[] = {
        {"by name", [&](ScriptCoroutine*) { behaviour->StopCoroutine("EveryFrame"); }},
        {"by record", [&](ScriptCoroutine* c) { behaviour->StopCoroutine(c); }},
        {"by enumerator", [&](ScriptCoroutine* c) { behaviour->StopCoroutineViaEnumerator(c->enumerator); }},
        {"all", [&](ScriptCoroutine*) { behaviour->StopAllCoroutines(); }},
        {"deactivation", [&](ScriptCoroutine*) { behaviour->GetGameObjectPtr()->SetActive(false); }},
        {"destruction", [&](ScriptCoroutine*) { Orvel::DestroyObjectFully(behaviour, false); }},
    };
    for (const Case& c : cases)
    {
        if (std::string(c.name) == "destruction")
            behaviour = AddScript(WaiterScript::Class());
        behaviour->GetGameObjectPtr()->SetActive(true);
        ScriptCalls().clear();
        ScriptCoroutine* awaited = behaviour->StartCoroutineByName("EveryFrame", nullptr);
        ASSERT_NE(awaited, nullptr) << c.name;
        WaiterScript::s_Awaited = Orvel::CreateManagedCoroutineWrapper(awaited);
        behaviour->StartCoroutineByName("WaitsForAnother", nullptr);
        WaiterScript::s_Awaited = nullptr;  // now only the waiter's frame holds the Coroutine object
        c.stop(awaited);
        if (std::string(c.name) != "destruction")
        {
            behaviour->GetGameObjectPtr()->SetActive(true);
            EXPECT_FALSE(behaviour->GetCoroutineList().IsLinked()) << c.name;
        }
        RunFrame();
        RunFrame();
        EXPECT_EQ(ScriptCalls(), (Calls{"every 1", "outer"})) << c.name;
        EXPECT_EQ(calls->GetCallCount(), 0u) << c.name;
    }
}

TEST_F(ScriptCoroutineTest, YieldingManyEndedCoroutinesDoesNotNestSteps)
{
    MonoBehaviour* behaviour = AddScript(WaiterScript::Class());
    ScriptCoroutine* ended = behaviour->StartCoroutineByName("EveryFrame", nullptr);
    ScriptingObjectRef wrapper = Orvel::CreateManagedCoroutineWrapper(ended);
    behaviour->StopCoroutine(ended);  // its last reference goes; the managed object keeps the record
    ASSERT_TRUE(ended->done);
    WaiterScript::s_Awaited = wrapper;
    WaiterScript::s_Yields = 100000;
    EXPECT_EQ(behaviour->StartCoroutineByName("YieldsEndedOnes", nullptr), nullptr);
    EXPECT_EQ(ScriptCalls().back(), "yielded all");
    WaiterScript::s_Awaited = nullptr;
    wrapper = nullptr;  // the Coroutine object frees the ended record as it dies
}

TEST_F(ScriptCoroutineTest, EveryStopFormStopsItsCoroutines)
{
    MonoBehaviour* behaviour = AddScript(WaiterScript::Class());
    struct Case
    {
        const char* name;
        std::function<void(ScriptCoroutine*)> stop;
    };
    const Case cases[] = {
        {"by name", [&](ScriptCoroutine*) { behaviour->StopCoroutine("EveryFrame"); }},
        {"by record", [&](ScriptCoroutine* c) { behaviour->StopCoroutine(c); }},
        {"by enumerator", [&](ScriptCoroutine* c) { behaviour->StopCoroutineViaEnumerator(c->enumerator); }},
        {"all", [&](ScriptCoroutine*) { behaviour->StopAllCoroutines(); }},
        {"deactivation", [&](ScriptCoroutine*) { behaviour->GetGameObjectPtr()->SetActive(false); }},
    };
    for (const Case& c : cases)
    {
        behaviour->GetGameObjectPtr()->SetActive(true);
        ScriptCalls().clear();
        ScriptCoroutine* coroutine = behaviour->StartCoroutineByName("EveryFrame", nullptr);
        ASSERT_NE(coroutine, nullptr) << c.name;
        c.stop(coroutine);
        behaviour->GetGameObjectPtr()->SetActive(true);
        RunFrame();
        RunFrame();
        EXPECT_EQ(ScriptCalls(), (Calls{"every 1"})) << c.name;
        EXPECT_FALSE(behaviour->GetCoroutineList().IsLinked()) << c.name;
        EXPECT_EQ(calls->GetCallCount(), 0u) << c.name;
    }
}

TEST_F(ScriptCoroutineTest, StartingOnAnInactiveObjectIsRefused)
{
    MonoBehaviour* behaviour = AddScript(WaiterScript::Class(), "Sleeper", false);
    EXPECT_EQ(behaviour->StartCoroutineByName("EveryFrame", nullptr), nullptr);
    EXPECT_EQ(log.Count("Coroutine 'EveryFrame' couldn't be started because the the game object 'Sleeper' is inactive!"),
              1u);
    EXPECT_TRUE(ScriptCalls().empty());
}

TEST_F(ScriptCoroutineTest, DestroyingTheBehaviourEndsItsCoroutines)
{
    MonoBehaviour* behaviour = AddScript(WaiterScript::Class());
    behaviour->StartCoroutineByName("EveryFrame", nullptr);
    Orvel::DestroyObjectFully(behaviour, false);
    RunFrame();
    RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"every 1"}));
    EXPECT_EQ(calls->GetCallCount(), 0u);
}
