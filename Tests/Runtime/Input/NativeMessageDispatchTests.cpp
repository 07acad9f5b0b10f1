// Delivery of queued native messages to named game objects through a stand-in receiver.
#include "InputTestSupport.h"
#include "Runtime/Input/NativeMessageDispatch.h"
#include "Runtime/Input/ScriptMessageQueue.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"

using namespace inputtest;
using namespace Orvel;

namespace
{
struct Received
{
    std::string object, method, argument;
    bool isNull;
};
std::vector<Received> s_Received;

// Answers for every method but "Missing"; "Again" sends one more message from inside the delivery.
bool StandIn(GameObject& gameObject, const char* methodName, ScriptingStringRef argument)
{
    const std::string method = methodName;
    if (method == "Missing")
        return false;
    s_Received.push_back({gameObject.GetName(), method, ScriptingStringToCpp(argument), argument.Get() == nullptr});
    if (method == "Again")
        OrvelSendMessage("Player", "FromInside", "x");
    return true;
}

class NativeMessageTest : public InputTest
{
public:
    void SetUp() override
    {
        InputTest::SetUp();
        s_Received.clear();
        SetScriptSendMessageFunction(&StandIn);
        const char* const components[] = {"Transform", nullptr};
        player = CreateGameObjectWithComponents("Player", components);
        hidden = CreateGameObjectWithComponents("Hidden", components);
        hidden->SetActive(false);
    }
    void TearDown() override
    {
        SetScriptSendMessageFunction(nullptr);
        DestroyGameObjectHierarchy(*player);
        DestroyGameObjectHierarchy(*hidden);
        InputTest::TearDown();
    }
    GameObject* player = nullptr;
    GameObject* hidden = nullptr;
};

TEST_F(NativeMessageTest, DeliversInOrderAndReportsMissingObjectsAndReceivers)
{
    LogRecorder log;
    OrvelSendMessage("Player", "OnBought", "gem");
    OrvelSendMessage("Nobody", "OnBought", "gem");
    OrvelSendMessage("Hidden", "OnBought", "gem");
    OrvelSendMessage("Player", "Missing", "gem");
    OrvelSendMessage("Player", "OnEmpty", "");
    OrvelSendMessage("Player", nullptr, "%s%n");
    OrvelSendMessage("%s%n", "Missing", "");
    // Through the player loop's slot, where the input manager's class start put the drain.
    ASSERT_NE(GetPlayerLoopSlots().dispatchNativeMessages, nullptr);
    GetPlayerLoopSlots().dispatchNativeMessages();

    ASSERT_EQ(s_Received.size(), 3u);
    EXPECT_EQ(s_Received[0].method, "OnBought");
    EXPECT_EQ(s_Received[0].argument, "gem");
    EXPECT_EQ(s_Received[1].method, "OnEmpty");
    EXPECT_EQ(s_Received[1].argument, "");
    EXPECT_FALSE(s_Received[1].isNull);
    EXPECT_EQ(s_Received[2].method, "");
    EXPECT_EQ(s_Received[2].argument, "%s%n");
    const std::vector<std::string> expected = {
        "SendMessage: object Nobody not found!\n", "SendMessage: object Hidden not found!\n",
        "SendMessage: object Player does not have receiver for function Missing!\n",
        "SendMessage: object %s%n not found!\n"};
    EXPECT_EQ(log.console, expected);
    EXPECT_EQ(GetScriptMessageQueue().GetCountForTests(), 0u);
}

TEST_F(NativeMessageTest, AMessageQueuedDuringDeliveryArrivesInTheSamePass)
{
    OrvelSendMessage("Player", "Again", "");
    OrvelSendMessage("Player", "Second", "");
    DispatchNativeMessages(GetScriptMessageQueue());
    ASSERT_EQ(s_Received.size(), 3u);
    EXPECT_EQ(s_Received[1].method, "Second");
    EXPECT_EQ(s_Received[2].method, "FromInside");
}
} // namespace
