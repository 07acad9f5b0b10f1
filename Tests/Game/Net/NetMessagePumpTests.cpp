// The message pump on the real scene and frame: ten messages a frame in order, a failing message
// lost with the budget it leaves, the reads each route makes, the default route's log line, the
// resume guard and quitting.
#include <gtest/gtest.h>

#include <string>

#include "Game/Net/GameRequest.h"
#include "Game/Net/NetMessagePump.h"
#include "Game/Panels/PlayerInfoBar.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Net/PayloadRecords.h"
#include "Game/Shell/AppRoot.h"
#include "Platform/Managed/Boxing.h"
#include "ScriptAPI/GameObject.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Support/SampleTables.h"

namespace
{
using managed::Ref;
namespace Script = OrvelEngine;

class NetMessagePumpTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override
    {
        scripttest::ScriptComponentTest::SetUp();
        // The level's waiting panel, placed without a prefab: the routes hide it.
        Ref<OrvelEngine::GameObject> waitingObject = managed::New<OrvelEngine::GameObject>(System::String::New("Waiting"));
        waitingObject->SetActive(false);
        WaitingPanel::instance = waitingObject->AddComponent<WaitingPanel>();
        // The lobby's player bar, placed the same way: gold changes in the lobby refresh it.
        Ref<OrvelEngine::GameObject> barObject = managed::New<OrvelEngine::GameObject>(System::String::New("Bar"));
        barObject->SetActive(false);
        PlayerInfoBar::instance = barObject->AddComponent<PlayerInfoBar>();
        // Result codes look their texts up.
        sampletables::Load();
        GameState::s_Instance = nullptr;
        GameRequest::s_Instance = nullptr;
        queue = managed::New<MessageQueue>();
        GameRequest::get_Instance()->queue = queue;
        state = GameState::get_Instance();
        Ref<PlayerData> record = managed::New<PlayerData>();
        state->MyPlayer = managed::New<PlayerInfo>(record, managed::Array<int32_t>::New(4).Borrow());
        Ref<Script::GameObject> holder = managed::New<Script::GameObject>(System::String::New("Pump"));
        pump = holder->AddComponent<NetMessagePump>();
    }
    void TearDown() override
    {
        pump = nullptr;
        NetMessagePump::Instance = nullptr;
        queue = nullptr;
        state = nullptr;
        GameState::s_Instance = nullptr;
        GameRequest::s_Instance = nullptr;
        WaitingPanel::instance = nullptr;
        PlayerInfoBar::instance = nullptr;
        sampletables::Unload();
        scripttest::ScriptComponentTest::TearDown();
    }

    void Queue(MessageCode code, System::Object* payload = nullptr)
    {
        queue->Enqueue(InboundMessage::Create(code, payload).Borrow());
    }
    void QueueGold(int64_t gold)
    {
        Ref<Message4> record = managed::New<Message4>();
        record->gold = gold;
        Queue(MessageCode::Message4, record);
    }
    // Handles one envelope with these named integers; true when it raised.
    bool Raises(MessageCode code, std::initializer_list<std::pair<System::String*, int32_t>> values,
                System::Object* payload = nullptr)
    {
        Ref<InboundMessage> message = InboundMessage::Create(code, payload);
        for (const auto& [key, value] : values)
            message->set_Item(key, managed::Box(value).Borrow());
        try
        {
            pump->HandleMessage(message);
            return false;
        }
        catch (const managed::ManagedException&)
        {
            return true;
        }
    }
    int64_t Gold() { return state->get_MyPlayer()->get_Gold(); }

    Ref<MessageQueue> queue;
    Ref<GameState> state;
    Ref<NetMessagePump> pump;
};
} // namespace

TEST_F(NetMessagePumpTest, AFrameHandlesTenMessagesInOrderAndTheNextTheRest)
{
    for (int64_t gold = 1; gold <= 12; ++gold)
        QueueGold(gold);
    pump->Update();
    EXPECT_EQ(Gold(), 10);
    EXPECT_EQ(queue->get_Count(), 2);
    pump->Update();
    EXPECT_EQ(Gold(), 12);
    EXPECT_EQ(queue->get_Count(), 0);
}

TEST_F(NetMessagePumpTest, AFailingMessageIsLostAndTheNextFrameHasTheBudgetLeft)
{
    QueueGold(1);
    QueueGold(2);
    Queue(MessageCode::Message61, managed::New<Message4>().Borrow());  // another record: null reference
    for (int64_t gold = 3; gold <= 13; ++gold)
        QueueGold(gold);
    EXPECT_THROW(pump->Update(), managed::ManagedException);
    EXPECT_EQ(Gold(), 2);
    EXPECT_EQ(queue->get_Count(), 11);
    pump->Update();
    EXPECT_EQ(queue->get_Count(), 3) << "eight messages, then the budget is ten again";
    EXPECT_EQ(Gold(), 10);
    pump->Update();
    EXPECT_EQ(queue->get_Count(), 0);
}

TEST_F(NetMessagePumpTest, UnroutedCodesLogOneLineAndTheIgnoredCodeNothing)
{
    for (MessageCode code : {MessageCode::Message23, MessageCode::Message29, MessageCode::Message100,
                             MessageCode::Message101, MessageCode::Ignored})
        Queue(code);
    pump->Update();
    for (const char* name : {"Message23", "Message29", "Message100", "Message101"})
        EXPECT_EQ(log.Count(std::string("Server message without a handler: ") + name), 1u) << name;
    EXPECT_EQ(log.Count("Server message without a handler"), 4u);
}

TEST_F(NetMessagePumpTest, ResultProfileAndReturnMessagesWriteTheirLines)
{
    Ref<Message22> result = managed::New<Message22>();
    result->code = 43;
    result->text = System::String::New("busy");
    Ref<Message32> profile = managed::New<Message32>();
    profile->name = System::String::New("Ann");
    profile->profileChoice = 1;
    profile->accountName = System::String::New("ann");
    Queue(MessageCode::Message22, result);
    Queue(MessageCode::Message32, profile);
    Queue(MessageCode::Message37);
    pump->Update();
    EXPECT_EQ(log.Count("Result code: 43, text: busy"), 1u);
    EXPECT_EQ(log.Count("Profile: name Ann, choice 1, account name ann"), 1u);
    EXPECT_EQ(log.Count("Returning to the lobby."), 1u);
    EXPECT_EQ(log.Count("Server message without a handler"), 0u);
}

TEST_F(NetMessagePumpTest, RoutesReadTheirEntriesByType)
{
    // A code boxed as a 64-bit integer cannot be read: the message is lost.
    Ref<InboundMessage> longCode = InboundMessage::Create(MessageCode::Message14);
    longCode->set_Item(InboundMessage::CodeKey(), managed::Box(int64_t{14}).Borrow());
    EXPECT_THROW(pump->HandleMessage(longCode), managed::ManagedException);
    EXPECT_TRUE(state->get_ChatEnabled());

    EXPECT_FALSE(Raises(MessageCode::Message14, {}));
    EXPECT_FALSE(state->get_ChatEnabled());
    EXPECT_FALSE(Raises(MessageCode::Message15, {}));
    EXPECT_TRUE(state->get_ChatEnabled());

    EXPECT_FALSE(Raises(MessageCode::Message47, {}, managed::New<Message4>().Borrow())) << "47 takes its record only if it is one";
    EXPECT_TRUE(Raises(MessageCode::Message61, {}, managed::New<Message4>().Borrow()));
    EXPECT_TRUE(Raises(MessageCode::Message4, {}, managed::New<Message61>().Borrow())) << "4 refuses another record";

    Ref<Message38> list = managed::New<Message38>();
    list->entries = managed::Array<ListEntry>::New(14);
    EXPECT_FALSE(Raises(MessageCode::Message38, {}, list));
    EXPECT_EQ(state->ListEntries.Get(), list->entries.Get());

    state->set_SceneState(1);
    EXPECT_FALSE(Raises(MessageCode::Message74, {{InboundMessage::ResultKey(), 3}}));
    EXPECT_TRUE(Raises(MessageCode::Message74, {})) << "the result must be there";
}

TEST_F(NetMessagePumpTest, GoldAndPlayerValuesChangeTheLocalPlayer)
{
    state->set_SceneState(2);
    QueueGold(1500);
    pump->Update();
    EXPECT_EQ(Gold(), 1500);

    struct Case
    {
        int32_t kind;
        int64_t value;
        int32_t value2;
    };
    for (const Case& item : {Case{1, 0x100000007LL, 0}, Case{2, 40, 90}, Case{3, 0x1FF, 0}, Case{5, 6, 0},
                             Case{8, 2, 0}, Case{14, 5000000000LL, 0}, Case{11, 99, 0}, Case{0, 2500, 0}})
    {
        Ref<Message10> record = managed::New<Message10>();
        record->kind = item.kind;
        record->value = item.value;
        record->value2 = item.value2;
        EXPECT_FALSE(Raises(MessageCode::Message10, {}, record)) << item.kind;
    }
    Ref<PlayerInfo> player = state->get_MyPlayer();
    EXPECT_EQ(player->get_Currency2(), 7);
    EXPECT_EQ(player->get_Progress(), 40);
    EXPECT_EQ(player->get_ProgressTarget(), 90);
    EXPECT_EQ(player->get_Level(), 0xFF);
    EXPECT_EQ((*player->get_ItemCounts())[1], 6);
    EXPECT_EQ(player->get_Tier(), 2);
    EXPECT_EQ(player->get_ExchangeBalance(), 5000000000LL);
    EXPECT_EQ(Gold(), 2500);
}

TEST_F(NetMessagePumpTest, VersionsNeedTheirFirstValueAndReachTheRoot)
{
    Ref<AppRoot> root = AppRoot::get_Instance();
    EXPECT_EQ(AppRoot::get_Instance(), root.Get()) << "one root";
    EXPECT_TRUE(Raises(MessageCode::Message62,
                       {{InboundMessage::Value2Key(), 40005}, {InboundMessage::Value3Key(), 50}, {InboundMessage::Value4Key(), 2}}));
    EXPECT_EQ(root->ServerVersionA, 1) << "nothing applied without value1";
    EXPECT_FALSE(Raises(MessageCode::Message62, {{InboundMessage::Value1Key(), 0},
                                                 {InboundMessage::Value2Key(), 40005},
                                                 {InboundMessage::Value3Key(), 50},
                                                 {InboundMessage::Value4Key(), 2}}));
    EXPECT_EQ(root->ServerVersionA, 50);
    EXPECT_EQ(root->ServerVersionB, 2);
    EXPECT_TRUE(root->IsBehindVersionA());
    EXPECT_TRUE(root->IsBehindVersionB());
}

TEST_F(NetMessagePumpTest, AResumeGuardsSpawnsForOneAndAHalfSecondsEvenWhenTheConnectionKeepsRunning)
{
    state->KeepConnectionOnPause = true;
    pump->OnApplicationPause(true);
    EXPECT_FALSE(pump->get_ResumeGuard());
    pump->OnApplicationPause(false);
    EXPECT_TRUE(pump->get_ResumeGuard());
    EXPECT_EQ(log.Count("Application resumed."), 1u);
    for (int frame = 0; frame < 7; ++frame)
        RunFrame(0.2);
    EXPECT_TRUE(pump->get_ResumeGuard()) << "1.4 seconds later";
    RunFrame(0.2);
    RunFrame(0.2);
    EXPECT_FALSE(pump->get_ResumeGuard());
}

TEST_F(NetMessagePumpTest, QuittingStopsTheCountdownAndLoginNeedsALivePump)
{
    state->SetCountdown(60.0f, 0);
    state->StartCountdown();
    pump->OnApplicationQuit();
    EXPECT_TRUE(state->get_CountdownThread()->Join(20000));

    NetMessagePump::Instance = nullptr;
    EXPECT_THROW(NetMessagePump::LoginWithDeviceId(), managed::ManagedException);
}
