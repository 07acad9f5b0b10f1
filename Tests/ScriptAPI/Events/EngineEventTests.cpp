// Engine events over script components: saved calls from data resolved by reflection, runtime
// listeners, the order they run in and what invoking them raises.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Managed/DelegateMethod.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Reflection.h"
#include "Platform/Managed/GenericClosing.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/Events/EngineEvent.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"

namespace EventTests
{
// Its base declares a private listener that saved calls still find.
class ListenerBase : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(ListenerBase)
private:
    ORVEL_DECLARE_METHOD(Hidden, void(int32_t value));
};

class Listener : public ListenerBase
{
    ORVEL_CLASS(Listener)
public:
    ORVEL_DECLARE_METHOD(OnFloat, void(float value));
    ORVEL_DECLARE_METHOD(OnOther, void(float value));
    ORVEL_DECLARE_METHOD(OnObject, void(System::Object* value));
    ORVEL_DECLARE_METHOD(OnGameObject, void(OrvelEngine::GameObject* value));
    ORVEL_DECLARE_METHOD(OnNothing, void());
    // Runtime listeners that change the event while it runs.
    void AddLate(float value);
    void Late(float value);
    void RemoveLate(float value);
    void Raise(float value);
    void Nest(float value);

    ORVEL_DECLARE_FIELD_WITH(m_Event, (.NotSerialized()), managed::Ref<OrvelEngine::Events::EngineEvent<float>>);
};

ORVEL_DEFINE_CLASS(ListenerBase, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "EventTests", "ListenerBase") {}
ORVEL_DEFINE_CLASS(Listener, ListenerBase, "Assembly-CSharp.dll", "EventTests", "Listener") {}

std::vector<std::string>& Heard()
{
    return scripttest::ScriptCalls();
}

void ListenerBase::Hidden(int32_t value)
{
    Heard().push_back("Hidden " + std::to_string(value));
}
void Listener::OnFloat(float value)
{
    Heard().push_back("OnFloat " + std::to_string(value));
}
void Listener::OnOther(float value)
{
    Heard().push_back("OnOther " + std::to_string(value));
}
void Listener::OnObject(System::Object* value)
{
    Heard().push_back(value == nullptr ? "OnObject null" : "OnObject");
}
void Listener::OnGameObject(OrvelEngine::GameObject* value)
{
    Heard().push_back(value == nullptr ? "OnGameObject null" : "OnGameObject");
}
void Listener::OnNothing()
{
    Heard().push_back("OnNothing");
}
void Listener::Late(float value)
{
    Heard().push_back("Late " + std::to_string(value));
}
void Listener::AddLate(float)
{
    Heard().push_back("AddLate");
    m_Event->AddListener(OrvelEngine::Events::EngineAction<float>::Create<&Listener::Late>(this).Borrow());
}
void Listener::RemoveLate(float)
{
    Heard().push_back("RemoveLate");
    m_Event->RemoveListener(OrvelEngine::Events::EngineAction<float>::Create<&Listener::Late>(this).Borrow());
}
void Listener::Raise(float)
{
    Heard().push_back("Raise");
    managed::RaiseInvalidOperation("listener failed");
}
void Listener::Nest(float value)
{
    Heard().push_back("Nest");
    if (value > 1.0f)
        m_Event->Invoke(value - 1.0f);
}
} // namespace EventTests

namespace engineeventtest
{
using managed::Ref;
using OrvelEngine::Events::EngineAction;
using OrvelEngine::Events::EngineEvent;
using OrvelEngine::Events::EngineEventSavedCall;
using OrvelEngine::Events::SavedCallMode;
using EventTests::Heard;
using EventTests::Listener;

class EngineEventTest : public scripttest::ScriptComponentTest
{
protected:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        Orvel::MonoBehaviour* native = AddScript(Listener::Class(), "Listener");
        listener = Ref<Listener>(reinterpret_cast<Listener*>(ScriptingWrapperFor(native)));
        event = managed::New<EngineEvent<float>>();
        listener->m_Event = event;
        Heard().clear();
    }
    void TearDown() override
    {
        listener->m_Event = nullptr;
        listener = nullptr;
        event = nullptr;
        ScriptComponentTest::TearDown();
    }
    // A saved call on the listener, appended to the event's records.
    Ref<EngineEventSavedCall> Save(const char* method, SavedCallMode mode, OrvelEngine::Events::EngineEventBase* on = nullptr)
    {
        Ref<EngineEventSavedCall> call = managed::New<EngineEventSavedCall>();
        call->m_Target = listener.Get();
        call->m_MethodName = System::String::New(method);
        call->m_Mode = mode;
        (on != nullptr ? on : event.Get())->SavedCalls()->m_Calls->Add(call);
        (on != nullptr ? on : event.Get())->OnAfterDeserialize();
        return call;
    }
    template <auto F>
    void Listen()
    {
        event->AddListener(EngineAction<float>::Create<F>(listener.Get()).Borrow());
    }

    Ref<Listener> listener;
    Ref<EngineEvent<float>> event;
};

TEST_F(EngineEventTest, SavedCallsRunBeforeRuntimeCallsEachInTheirOrder)
{
    Listen<&Listener::OnOther>();
    Listen<&Listener::OnFloat>();
    Save("OnOther", SavedCallMode::EventSignature);
    Save("OnFloat", SavedCallMode::FloatArgument)->m_Arguments->m_FloatValue = 0.5f;
    event->Invoke(1.5f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"OnOther 1.500000", "OnFloat 0.500000", "OnOther 1.500000",
                                                 "OnFloat 1.500000"}));
}

TEST_F(EngineEventTest, AListenerAddedDuringAnInvocationRunsNextTimeAndOneRemovedRunsOnceMore)
{
    Listen<&Listener::AddLate>();
    event->Invoke(1.0f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"AddLate"}));
    Heard().clear();
    event->RemoveListener(EngineAction<float>::Create<&Listener::AddLate>(listener.Get()).Borrow());
    event->Invoke(2.0f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Late 2.000000"}));

    Heard().clear();
    Ref<EngineEvent<float>> fresh = managed::New<EngineEvent<float>>();
    listener->m_Event = fresh;
    fresh->AddListener(EngineAction<float>::Create<&Listener::RemoveLate>(listener.Get()).Borrow());
    fresh->AddListener(EngineAction<float>::Create<&Listener::Late>(listener.Get()).Borrow());
    fresh->Invoke(3.0f);
    fresh->Invoke(4.0f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"RemoveLate", "Late 3.000000", "RemoveLate"}));
}

// A raising listener leaves nothing behind for the next invocation, and a nested invocation of the
// same event does not end the outer one.
TEST_F(EngineEventTest, EachInvocationRunsItsOwnSnapshotEvenWhenACallRaisesOrNests)
{
    Listen<&Listener::Raise>();
    Listen<&Listener::OnFloat>();
    EXPECT_EQ(bindingtest::RaisedText([&] { event->Invoke(1.0f); }),
              "System.InvalidOperationException: listener failed");
    EXPECT_EQ(bindingtest::RaisedText([&] { event->Invoke(2.0f); }),
              "System.InvalidOperationException: listener failed");
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Raise", "Raise"}));
    EXPECT_EQ(event->calls->executingCallList->get_Count(), 0);

    Heard().clear();
    Ref<EngineEvent<float>> nested = managed::New<EngineEvent<float>>();
    listener->m_Event = nested;
    nested->AddListener(EngineAction<float>::Create<&Listener::Nest>(listener.Get()).Borrow());
    nested->AddListener(EngineAction<float>::Create<&Listener::OnFloat>(listener.Get()).Borrow());
    nested->Invoke(2.0f);
    // The outer invocation goes on after the inner one; both use the event's one argument array.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Nest", "Nest", "OnFloat 1.000000", "OnFloat 1.000000"}));
}

TEST_F(EngineEventTest, CallsTestTheArgumentCountBeforeTheTypesAndUnboxExactly)
{
    Ref<OrvelEngine::Events::EngineEventCall<float>> call = managed::New<OrvelEngine::Events::EngineEventCall<float>>(
        EngineAction<float>::Create<&Listener::OnFloat>(listener.Get()).Borrow());
    const std::string countText = "System.ArgumentException: The number of arguments does not match the call.";
    struct Case
    {
        std::vector<Ref<System::Object>> arguments;
        std::string raised;
    } cases[] = {
        {{}, countText},
        {{managed::Box(int32_t(1)), managed::Box(int32_t(2))}, countText},
        {{managed::Box(int32_t(1))},
         "System.ArgumentException: An argument of type System.Int32 cannot be passed where System.Single is expected."},
        {{nullptr}, "System.NullReferenceException: Object reference not set to an instance of an object"},
        {{managed::Box(0.25f)}, "(nothing raised)"},
    };
    for (const Case& c : cases)
    {
        Ref<managed::Array<System::Object>> arguments = managed::Array<System::Object>::New(int32_t(c.arguments.size()));
        for (size_t i = 0; i < c.arguments.size(); ++i)
            (*arguments)[int32_t(i)] = c.arguments[i];
        EXPECT_EQ(bindingtest::RaisedText([&] { call->Invoke(arguments.Get()); }), c.raised);
    }
    EXPECT_EQ(Heard(), (std::vector<std::string>{"OnFloat 0.250000"}));
}

// Which saved calls are built into calls, and what each then receives.
TEST_F(EngineEventTest, SavedCallsBindOnlyMethodsTheirModeFits)
{
    Save("OnObject", SavedCallMode::FloatArgument)->m_Arguments->m_FloatValue = 3.0f;  // object parameter: not bound
    Save("Hidden", SavedCallMode::IntArgument)->m_Arguments->m_IntValue = 7;           // private, in a base class
    Save("OnNothing", SavedCallMode::NoArgument);
    Save("OnFloat", SavedCallMode::FloatArgument)->m_CallState = 0;                    // switched off
    Save("", SavedCallMode::NoArgument);
    Save("OnFloat", static_cast<SavedCallMode>(9));
    Ref<EngineEventSavedCall> wrongType = Save("OnGameObject", SavedCallMode::ObjectArgument);
    wrongType->m_Arguments->m_ObjectValue = listener.Get();  // a live object the parameter cannot take
    wrongType->m_Arguments->m_ObjectTypeName = ORVEL_STR("OrvelEngine.GameObject");
    event->Invoke(1.0f);
    event->Invoke(1.0f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Hidden 7", "OnNothing", "OnGameObject null", "Hidden 7", "OnNothing",
                                                 "OnGameObject null"}));
    EXPECT_EQ(event->calls->savedCallList->get_Count(), 3);
}

TEST_F(EngineEventTest, DeserializingTwiceBuildsTheSavedCallsOnce)
{
    Save("OnFloat", SavedCallMode::EventSignature);
    event->OnAfterDeserialize();
    event->OnAfterDeserialize();
    event->Invoke(2.0f);
    EXPECT_EQ(event->calls->savedCallList->get_Count(), 1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"OnFloat 2.000000"}));
}

TEST_F(EngineEventTest, ObjectCallsAreClosedOverTheTypeTheDataNames)
{
    struct Case
    {
        const char* typeName;
        const managed::ClassRecord* expected;
    } cases[] = {
        {"OrvelEngine.GameObject", OrvelEngine::GameObject::Class()},
        {"EventTests.Listener, Assembly-CSharp", Listener::Class()},
        {"No.Such.Type", OrvelEngine::Object::Class()},
        {"", OrvelEngine::Object::Class()},
    };
    for (const Case& c : cases)
    {
        Ref<System::String> name = System::String::New(c.typeName);
        EXPECT_EQ(OrvelEngine::Events::EngineEventArgumentClass(name), c.expected) << c.typeName;
    }
    // A call closed at run time over a type named in data is the class compiled for that type.
    const managed::ClassRecord* closed = managed::MakeGenericClass(
        OrvelEngine::Events::EngineEventCachedCallDefinition(), {OrvelEngine::GameObject::Class()});
    EXPECT_EQ(closed, OrvelEngine::Events::EngineEventCachedCall<OrvelEngine::GameObject>::Class());
    EXPECT_EQ(closed->parent, OrvelEngine::Events::EngineEventCall<OrvelEngine::GameObject>::Class());
    EXPECT_EQ(closed->genericArguments, std::vector<const managed::ClassRecord*>{OrvelEngine::GameObject::Class()});

    Ref<EngineEventSavedCall> call = Save("OnGameObject", SavedCallMode::ObjectArgument);
    call->m_Arguments->m_ObjectTypeName = ORVEL_STR("OrvelEngine.GameObject");
    call->m_Arguments->m_ObjectValue = listener->get_gameObject();
    event->Invoke(0.0f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"OnGameObject"}));
    EXPECT_EQ(event->calls->savedCallList->get_Count(), 1);
    EXPECT_EQ((*event->calls->savedCallList)[0]->m_Class, closed);
}

TEST_F(EngineEventTest, RemovingAListenerLeavesSavedCallsAndANullListenerRaisesWhenReached)
{
    Save("OnFloat", SavedCallMode::EventSignature);
    Listen<&Listener::OnFloat>();
    Listen<&Listener::OnFloat>();
    event->RemoveListener(EngineAction<float>::Create<&Listener::OnFloat>(listener.Get()).Borrow());
    event->Invoke(1.0f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"OnFloat 1.000000"}));
    event->AddListener(nullptr);
    EXPECT_EQ(bindingtest::RaisedText([&] { event->Invoke(1.0f); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
    EXPECT_EQ(bindingtest::RaisedText([&] { event->RemoveListener(nullptr); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
}
TEST_F(EngineEventTest, ListenersAddedAndRemovedTenThousandTimesLeaveNoRecordsBehind)
{
    const size_t before = managed::GetDelegateCalleeRecordCount();
    int32_t heard = 0;
    for (int i = 0; i < 10000; ++i)
    {
        Ref<EngineAction<float>> callback = EngineAction<float>::Create([&heard](float) { ++heard; });
        event->AddListener(callback.Get());
        event->Invoke(1.0f);
        event->RemoveListener(callback.Get());
    }
    EXPECT_EQ(heard, 10000);
    EXPECT_EQ(event->calls->runtimeCallList->get_Count(), 0);
    // Each lambda's record goes some time after its closure: the table never holds many dead ones.
    EXPECT_LT(managed::GetDelegateCalleeRecordCount(), before + 128);
    // A record whose reflection object someone holds stays while it is held.
    Ref<EngineAction<float>> kept = EngineAction<float>::Create([](float) {});
    Ref<System::Reflection::MethodInfo> method = managed::DelegateMethodOf(kept.Get());
    kept = nullptr;
    for (int i = 0; i < 200; ++i)
        managed::DelegateMethodOf(EngineAction<float>::Create([](float) {}).Borrow());
    EXPECT_EQ(method->m_Method->name, "Invoke");
}

// Events over managed classes run the shared code under their own closed classes; a call whose
// target was destroyed still runs (the test is a plain reference test).
TEST_F(EngineEventTest, ReferenceTypeEventsAndDestroyedTargets)
{
    using OrvelEngine::GameObject;
    Ref<EngineEvent<GameObject>> objects = managed::New<EngineEvent<GameObject>>();
    EXPECT_EQ(objects->m_Class->genericArguments, std::vector<const managed::ClassRecord*>{GameObject::Class()});
    Save("OnGameObject", SavedCallMode::EventSignature, objects.Get());
    Ref<GameObject> own = listener->get_gameObject();
    objects->Invoke(own.Get());
    objects->Invoke(nullptr);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"OnGameObject", "OnGameObject null"}));
    ASSERT_EQ(objects->calls->savedCallList->get_Count(), 1);
    EXPECT_EQ((*objects->calls->savedCallList)[0]->m_Class, OrvelEngine::Events::EngineEventCall<GameObject>::Class());

    Heard().clear();
    Orvel::MonoBehaviour* doomed = AddScript(Listener::Class(), "Doomed");
    Ref<Listener> gone(reinterpret_cast<Listener*>(ScriptingWrapperFor(doomed)));
    event->AddListener(EngineAction<float>::Create<&Listener::OnOther>(gone.Get()).Borrow());
    DestroyObjectImmediateFromScripting(doomed);
    EXPECT_FALSE(OrvelEngine::Object::op_Implicit(gone.Get()));
    event->Invoke(4.0f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"OnOther 4.000000"}));
}
} // namespace engineeventtest
