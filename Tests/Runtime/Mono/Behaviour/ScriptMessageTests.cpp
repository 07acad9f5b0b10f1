// Calls of script methods by name (SendMessage, BroadcastMessage, Invoke) and engine messages to
// scripts: argument conversions, count errors, receivers, order and delayed calls.
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Exception.h"
#include "Runtime/Mono/Behaviour/ScriptMessages.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Runtime/Mono/Behaviour/BehaviourTestScripts.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

using namespace scripttest;
using Orvel::GameObject;
using Orvel::MonoBehaviour;

namespace
{
class ScriptMessageTest : public ScriptComponentTest
{
public:
    void TearDown() override
    {
        ReceiverScript::s_OnPing = nullptr;
        ScriptComponentTest::TearDown();
    }
    using Calls = std::vector<std::string>;
};

void ScriptMessageParent(GameObject& child, GameObject& parent)
{
    child.GetTransform()->SetParent(parent.GetTransform(), 0);
}
} // namespace

TEST_F(ScriptMessageTest, ArgumentsAreConvertedNativelyOrThroughReflection)
{
    MonoBehaviour* behaviour = AddScript(ReceiverScript::Class());
    GameObject& gameObject = *behaviour->GetGameObjectPtr();
    struct Case
    {
        const char* method;
        ScriptingObjectRef argument;
        const char* call;  // null: no call
    };
    const Case cases[] = {
        {"TakeDouble", managed::Box(2.5f), "double 2.500000"},
        {"TakeDouble", managed::Box(int32_t(7)), "double 7.000000"},
        {"TakeInt", managed::Box(-2.75f), "int -2"},
        {"TakeInt", managed::Box(3.9), "int 3"},
        {"TakeInt", managed::Box(std::numeric_limits<double>::quiet_NaN()), "int 0"},
        {"TakeInt", ScriptingStringNew("41"), "int 41"},   // reflection converts the text
        {"TakeInt", ScriptingStringNew("four"), nullptr},  // reflection raises: logged
    };
    for (const Case& c : cases)
    {
        ScriptCalls().clear();
        EXPECT_TRUE(Orvel::ScriptSendMessage(gameObject, c.method, c.argument)) << c.method;
        EXPECT_EQ(ScriptCalls(), c.call != nullptr ? Calls{c.call} : Calls{}) << c.method;
    }
}

TEST_F(ScriptMessageTest, AMethodOfTwoParametersIsNotCalledWithOneArgument)
{
    MonoBehaviour* behaviour = AddScript(ReceiverScript::Class());
    ScriptingObjectRef one = managed::Box(int32_t(1));
    EXPECT_TRUE(Orvel::ScriptSendMessage(*behaviour->GetGameObjectPtr(), "TakeTwo", one));
    EXPECT_TRUE(ScriptCalls().empty());
    EXPECT_EQ(log.Count("Failed to call function TakeTwo of class ReceiverScript\n"
                        "Calling function TakeTwo with 1 parameter but the function requires 2."),
              1u);
    EXPECT_TRUE(Orvel::ScriptSendMessage(*behaviour->GetGameObjectPtr(), "TakeInt", nullptr));
    EXPECT_EQ(log.Count("Calling function TakeInt with no parameters but the function requires 1."), 1u);
}

TEST_F(ScriptMessageTest, InactiveObjectsAndMissingMethodsFindNoReceiver)
{
    MonoBehaviour* inactive = AddScript(ReceiverScript::Class(), "Inactive", false);
    EXPECT_FALSE(Orvel::ScriptSendMessage(*inactive->GetGameObjectPtr(), "Ping", nullptr));
    MonoBehaviour* active = AddScript(ReceiverScript::Class());
    EXPECT_FALSE(Orvel::ScriptSendMessage(*active->GetGameObjectPtr(), "NoSuchMethod", nullptr));
    active->SetEnabled(false);  // disabled behaviours still receive calls by name
    EXPECT_TRUE(Orvel::ScriptSendMessage(*active->GetGameObjectPtr(), "Ping", nullptr));
    EXPECT_EQ(ScriptCalls(), (Calls{"ping"}));
}

TEST_F(ScriptMessageTest, AReceiverThatDestroysItsGameObjectStopsTheSend)
{
    GameObject* gameObject = NewGameObject("Target", true);
    AddScriptTo(*gameObject, ReceiverScript::Class());
    AddScriptTo(*gameObject, ReceiverScript::Class());
    ReceiverScript::s_OnPing = [gameObject](ReceiverScript*) { Orvel::DestroyObjectFully(gameObject, false); };
    EXPECT_TRUE(Orvel::ScriptSendMessage(*gameObject, "Ping", nullptr));
    EXPECT_EQ(ScriptCalls(), (Calls{"ping"}));
}

TEST_F(ScriptMessageTest, BroadcastVisitsTheRootThenEachChildSubtreeInOrder)
{
    GameObject* root = NewGameObject("root", true);
    GameObject* a = NewGameObject("a", true);
    GameObject* a1 = NewGameObject("a1", true);
    GameObject* b = NewGameObject("b", true);
    ScriptMessageParent(*a, *root);
    ScriptMessageParent(*a1, *a);
    ScriptMessageParent(*b, *root);
    std::vector<std::string> order;
    for (GameObject* gameObject : {root, a, a1, b})
        AddScriptTo(*gameObject, ReceiverScript::Class());
    ReceiverScript::s_OnPing = [&order](ReceiverScript* script) {
        MonoBehaviour* native = static_cast<MonoBehaviour*>(GetCachedPtrFromScriptingWrapper(script));
        order.push_back(native->GetName());
    };
    EXPECT_TRUE(Orvel::ScriptBroadcastMessage(*root, "Ping", nullptr));
    EXPECT_EQ(order, (Calls{"root", "a", "a1", "b"}));
}

TEST_F(ScriptMessageTest, BroadcastOverAVeryDeepHierarchyDoesNotRecurse)
{
    // Linked through the raw hierarchy storage, as loaded data is: each parenting step of the scene
    // walks the chain, which would make building the chain itself quadratic.
    GameObject* top = NewGameObject("root", true);
    GameObject* parent = top;
    for (int i = 0; i < 100000; i++)
    {
        GameObject* child = NewGameObject("child", true);
        parent->GetTransform()->GetChildrenInternal().PushBack(Orvel::Transform::TransformRef());
        parent->GetTransform()->GetChildrenInternal().Back().Set(child->GetTransform());
        child->GetTransform()->GetFatherInternal().Set(parent->GetTransform());
        parent = child;
    }
    AddScriptTo(*parent, ReceiverScript::Class());
    EXPECT_TRUE(Orvel::ScriptBroadcastMessage(*top, "Ping", nullptr));
    EXPECT_EQ(ScriptCalls(), (Calls{"ping"}));
}

TEST_F(ScriptMessageTest, InvokeRatesRaiseRunOnceOrRepeat)
{
    MonoBehaviour* behaviour = AddScript(ReceiverScript::Class());
    EXPECT_THROW(Orvel::InvokeDelayed(*behaviour, "Tick", 0.0f, 0.000005f), managed::ManagedException);
    EXPECT_EQ(calls->GetCallCount(), 0u);
    ASSERT_TRUE(Orvel::InvokeDelayed(*behaviour, "Tick", 0.0f, 0.0f));
    RunFrame();
    RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"tick"}));
    ScriptCalls().clear();
    ASSERT_TRUE(Orvel::InvokeDelayed(*behaviour, "Tick", 0.0f, 0.00002f));
    RunFrame();
    RunFrame();
    EXPECT_GE(ScriptCalls().size(), 2u);
    Orvel::CancelInvoke(*behaviour, "Tick");
    ScriptCalls().clear();
    RunFrame();
    EXPECT_TRUE(ScriptCalls().empty());
}

TEST_F(ScriptMessageTest, EngineMessagesReachEnabledScriptsWithTheirData)
{
    MonoBehaviour* behaviour = AddScript(MessageRuleScript::Class());
    MessageData level = MessageData::FromInt(4);
    behaviour->GetGameObjectPtr()->SendMessage(kOnLevelWasLoaded, level);
    MessageData none;
    behaviour->GetGameObjectPtr()->SendMessage(kOnApplicationQuit, none);
    EXPECT_EQ(ScriptCalls(), (Calls{"level 4", "quit"}));
}
