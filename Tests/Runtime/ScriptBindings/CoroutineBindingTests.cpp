// Coroutines and delayed calls started from scripts: by enumerator and by name, stopped by name,
// enumerator and Coroutine object, with the failures scripts see, and the Coroutine object's claim given
// back on the main thread.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/Threads.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/Behaviour/ScriptCoroutine.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/YieldInstruction.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"

namespace BindingTests
{
class Swimmer : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(Swimmer)
public:
    ORVEL_DECLARE_METHOD(Swim, managed::Enumerator());
    ORVEL_DECLARE_METHOD(Rest, managed::Enumerator());
    ORVEL_DECLARE_METHOD(Ping, void());
};

ORVEL_DEFINE_CLASS(Swimmer, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "BindingTests", "Swimmer") {}

managed::Enumerator Swimmer::Swim()
{
    for (;;)
    {
        scripttest::ScriptCalls().push_back("swim");
        co_yield nullptr;
    }
}

managed::Enumerator Swimmer::Rest()
{
    scripttest::ScriptCalls().push_back("resting");
    co_yield managed::New<OrvelEngine::WaitForSeconds>(1.5f);
    scripttest::ScriptCalls().push_back("rested");
}

void Swimmer::Ping()
{
    scripttest::ScriptCalls().push_back("ping");
}
} // namespace BindingTests

namespace coroutinebindingtest
{
using BindingTests::Swimmer;
using managed::Ref;
using System::String;
using System::Collections::IEnumerator;
typedef std::vector<std::string> Calls;

class CoroutineBindingTest : public scripttest::ScriptComponentTest
{
public:
    Ref<Swimmer> Script(const char* name = "Fish", bool active = true)
    {
        native = AddScript(Swimmer::Class(), name, active);
        return Ref<Swimmer>(reinterpret_cast<Swimmer*>(ScriptingWrapperFor(native)));
    }
    Orvel::MonoBehaviour* native = nullptr;
};

TEST_F(CoroutineBindingTest, StoppingByEnumeratorStopsThatVeryEnumerator)
{
    Ref<Swimmer> fish = Script();
    Ref<IEnumerator> swim = fish->Swim();
    Ref<OrvelEngine::Coroutine> running = fish->StartCoroutine(swim.Get());  // the first step runs at once
    EXPECT_NE(running, nullptr);
    RunFrame();
    Ref<IEnumerator> another = fish->Swim();
    fish->StopCoroutine(another.Get());  // never started: nothing stops
    RunFrame();
    fish->StopCoroutine(swim.Get());
    RunFrame();
    EXPECT_EQ(scripttest::ScriptCalls(), (Calls{"swim", "swim", "swim"}));
}

TEST_F(CoroutineBindingTest, ByNameWithAndWithoutAValueAreOneCall)
{
    Ref<Swimmer> fish = Script();
    EXPECT_NE(fish->StartCoroutine(String::New("Swim").Borrow()), nullptr);
    EXPECT_NE(fish->StartCoroutine(String::New("Swim").Borrow(), nullptr), nullptr);
    EXPECT_EQ(scripttest::ScriptCalls(), (Calls{"swim", "swim"}));
    fish->StopCoroutine(static_cast<String*>(nullptr));  // the empty name: stops nothing
    RunFrame();
    EXPECT_EQ(scripttest::ScriptCalls().size(), 4u);
    fish->StopCoroutine(String::New("Swim").Borrow());
    RunFrame();
    EXPECT_EQ(scripttest::ScriptCalls().size(), 4u);
}

TEST_F(CoroutineBindingTest, WaitForSecondsResumesOnceItsTimeHasPassed)
{
    Ref<Swimmer> fish = Script();
    fish->StartCoroutine(fish->Rest());
    for (int frame = 0; frame < 5; frame++)
        RunFrame(0.25);
    EXPECT_EQ(scripttest::ScriptCalls(), (Calls{"resting"}));  // the bridge read the 1.5 seconds
    for (int frame = 0; frame < 3; frame++)
        RunFrame(0.25);
    EXPECT_EQ(scripttest::ScriptCalls(), (Calls{"resting", "rested"}));
}

TEST_F(CoroutineBindingTest, NullArgumentsAndDestroyedBehavioursRaise)
{
    Ref<Swimmer> fish = Script();
    const std::string null = "System.NullReferenceException: (null)";
    EXPECT_EQ(bindingtest::RaisedText([&] { fish->StartCoroutine(static_cast<IEnumerator*>(nullptr)); }), null);
    EXPECT_EQ(bindingtest::RaisedText([&] { fish->StartCoroutine(static_cast<String*>(nullptr), nullptr); }), null);
    EXPECT_EQ(bindingtest::RaisedText([&] { fish->StopCoroutine(static_cast<IEnumerator*>(nullptr)); }), null);
    EXPECT_EQ(bindingtest::RaisedText([&] { fish->StopCoroutine(static_cast<OrvelEngine::Coroutine*>(nullptr)); }), null);
    EXPECT_EQ(bindingtest::RaisedText([&] { fish->InvokeRepeating(String::New("Ping").Borrow(), 0.0f, 0.000001f); }),
              "OrvelEngine.OrvelException: Invoke repeat rate has to be larger than 0.00001F)");

    DestroyObjectImmediateFromScripting(native);
    const std::string gone = "System.NullReferenceException: ";
    EXPECT_EQ(bindingtest::RaisedText([&] { fish->StartCoroutine(String::New("Swim").Borrow()); }), gone);
    EXPECT_EQ(bindingtest::RaisedText([&] { fish->StopAllCoroutines(); }), gone);
    EXPECT_EQ(bindingtest::RaisedText([&] { fish->Invoke(String::New("Ping").Borrow(), 0.0f); }), gone);
}

TEST_F(CoroutineBindingTest, OnlyScriptBehavioursStartOrStopCoroutines)
{
    Ref<Swimmer> fish = Script();
    Ref<IEnumerator> swim = fish->Swim();
    // A script-side MonoBehaviour that stands for a behaviour of another class.
    Object* listener = Object::CreateObjectByClassID(AudioListener::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    Ref<OrvelEngine::MonoBehaviour> other(reinterpret_cast<OrvelEngine::MonoBehaviour*>(ScriptingWrapperFor(listener)));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(bindingtest::RaisedText([&] { other->StartCoroutine(swim.Get()); }),
              "System.ArgumentException: Coroutines can only be started from a MonoBehaviour");
    EXPECT_EQ(bindingtest::RaisedText([&] { other->StartCoroutine(String::New("Swim").Borrow()); }),
              "System.ArgumentException: Coroutines can only be started from a MonoBehaviour");
    EXPECT_EQ(bindingtest::RaisedText([&] { other->StopCoroutine(swim.Get()); }),
              "System.ArgumentException: Coroutines can only be stopped on a MonoBehaviour");
    DestroyObjectImmediateFromScripting(listener);
}

TEST_F(CoroutineBindingTest, AnInactiveGameObjectStartsNothingAndSaysSo)
{
    Ref<Swimmer> fish = Script("Idle", false);
    EXPECT_EQ(fish->StartCoroutine(String::New("Swim").Borrow()), nullptr);
    EXPECT_EQ(fish->StartCoroutine(fish->Swim()), nullptr);
    EXPECT_EQ(log.Count("Coroutine 'Swim' couldn't be started because the the game object 'Idle' is inactive!"), 1u);
    EXPECT_EQ(log.Count("Coroutine couldn't be started because the the game object 'Idle' is inactive!"), 1u);
    EXPECT_TRUE(scripttest::ScriptCalls().empty());
}

TEST_F(CoroutineBindingTest, InvokeCallsByNameOnTheDelayedCalls)
{
    Ref<Swimmer> fish = Script();
    fish->Invoke(String::New("Ping").Borrow(), 0.0f);
    fish->InvokeRepeating(String::New("Ping").Borrow(), 0.0f, 0.0f);  // a rate of 0 is one call
    RunFrame();
    RunFrame();
    EXPECT_EQ(scripttest::ScriptCalls(), (Calls{"ping", "ping"}));
}

TEST_F(CoroutineBindingTest, ACoroutineObjectDroppedOnAWorkerIsReleasedOnTheMainThread)
{
    Ref<Swimmer> fish = Script();
    Ref<OrvelEngine::Coroutine> running = fish->StartCoroutine(fish->Swim());
    Orvel::ScriptCoroutine* record = Orvel::CoroutineFromManagedWrapper(running.Get());
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->scriptClaim);
    std::thread worker([object = std::move(running)]() mutable {
        managed::ThreadAttachScope attach;
        object = nullptr;
    });
    worker.join();
    EXPECT_TRUE(record->scriptClaim);  // queued for the main thread, not released on the worker
    managed::RunPendingFinalizers();   // the frame's drain
    EXPECT_FALSE(record->scriptClaim);  // still running: only the claim goes
    fish->StopAllCoroutines();
}

TEST_F(CoroutineBindingTest, ReleasingTwiceIsHarmless)
{
    Ref<Swimmer> fish = Script();
    Ref<OrvelEngine::Coroutine> running = fish->StartCoroutine(fish->Swim());
    fish->StopCoroutine(running.Get());  // ended: the object's claim is the record's last hold
    running->ReleaseCoroutine();         // frees the record
    EXPECT_EQ(Orvel::CoroutineFromManagedWrapper(running.Get()), nullptr);
    running->ReleaseCoroutine();  // nothing left to release
}
} // namespace coroutinebindingtest
