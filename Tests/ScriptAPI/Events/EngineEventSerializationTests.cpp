// An engine event held by a script component goes through the component's serialized form with its
// saved calls, and the copy's first invocation builds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "ScriptAPI/Events/EngineEvent.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tools/SerializedFileWriter/EngineEventBodies.h"

namespace EventTests
{
class EventHolder : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(EventHolder)
public:
    ORVEL_DECLARE_FIELD(m_Signal, managed::Ref<OrvelEngine::Events::EngineEvent0>);
    void Ctor();
    ORVEL_DECLARE_METHOD(Heard, void(int32_t value));
};

ORVEL_DEFINE_CLASS(EventHolder, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "EventTests", "EventHolder") {}

void EventHolder::Ctor()
{
    m_Signal = managed::New<OrvelEngine::Events::EngineEvent0>();
}

void EventHolder::Heard(int32_t value)
{
    scripttest::ScriptCalls().push_back(get_name()->ToUtf8() + " heard " + std::to_string(value));
}
} // namespace EventTests

namespace engineeventserializationtest
{
using managed::Ref;
using EventTests::EventHolder;
using OrvelEngine::Events::EngineEventSavedCall;
using OrvelEngine::Events::SavedCallMode;

typedef scripttest::ScriptComponentTest EngineEventSerializationTest;

TEST_F(EngineEventSerializationTest, SavedCallsTravelWithTheComponentAndRunInTheCopy)
{
    Orvel::MonoBehaviour* source = AddScript(EventHolder::Class(), "Source");
    Ref<EventHolder> holder(reinterpret_cast<EventHolder*>(ScriptingWrapperFor(source)));
    Ref<EngineEventSavedCall> call = managed::New<EngineEventSavedCall>();
    call->m_Target = holder.Get();
    call->m_MethodName = ORVEL_STR("Heard");
    call->m_Mode = SavedCallMode::IntArgument;
    call->m_Arguments->m_IntValue = 7;
    holder->m_Signal->SavedCalls()->m_Calls->Add(call);

    std::vector<UInt8> bytes;
    WriteObjectToMemory(*source, bytes, kNoTransferInstructionFlags);
    Orvel::MonoBehaviour* copy = AddScript(EventHolder::Class(), "Copy");
    ReadObjectFromMemory(*copy, bytes, kNoTransferInstructionFlags);
    Ref<EventHolder> copied(reinterpret_cast<EventHolder*>(ScriptingWrapperFor(copy)));
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied->m_Signal, nullptr);
    ASSERT_EQ(copied->m_Signal->SavedCalls()->m_Calls->get_Count(), 1);
    scripttest::ScriptCalls().clear();
    copied->m_Signal->Invoke();
    EXPECT_EQ(scripttest::ScriptCalls(), (std::vector<std::string>{"Source heard 7"}));
}
// The scene writer's form of an event is what a component's fields read: a behaviour written with an
// event saving one int call to another behaviour runs that call.
TEST_F(EngineEventSerializationTest, TheSceneWritersEventBodyReadsBackIntoSavedCalls)
{
    Orvel::MonoBehaviour* target = AddScript(EventHolder::Class(), "Target");
    Orvel::MonoBehaviour* reader = AddScript(EventHolder::Class(), "Reader");
    SavedCallBody call;
    call.targetFileID = target->GetInstanceID();  // the in-memory form: references by instance ID
    call.methodName = "Heard";
    call.mode = 3;
    call.intValue = 11;
    SavedCallBody off = call;
    off.callState = 0;
    ObjectBodyWriter body;
    body.PPtr(reader->GetGameObjectPtr()->GetInstanceID(), 0).Bool(true).Align().PPtr(0, 0).String("");
    EngineEventBody(body, {call, off}, "OrvelEngine.Events.EngineEvent");
    ReadObjectFromMemory(*reader, body.Bytes(), kNoTransferInstructionFlags);
    Ref<EventHolder> holder(reinterpret_cast<EventHolder*>(ScriptingWrapperFor(reader)));
    ASSERT_EQ(holder->m_Signal->SavedCalls()->m_Calls->get_Count(), 2);
    scripttest::ScriptCalls().clear();
    holder->m_Signal->Invoke();
    EXPECT_EQ(scripttest::ScriptCalls(), (std::vector<std::string>{"Target heard 11"}));
}
} // namespace engineeventserializationtest
