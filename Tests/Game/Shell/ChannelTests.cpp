// The outside clients' callbacks through the root and the channel manager into the adapters: what each adapter
// shows, sends to the game server and changes, and what a malformed result text leaves alone.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Game/Net/NetClient.h"
#include "Game/Shell/AppRoot.h"
#include "Game/Shell/ChannelAdapters.h"
#include "Game/Shell/ChannelManager.h"
#include "Platform/Channel/Channel.h"
#include "Platform/Managed/Exception.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Tests/Game/Panels/FeatureModelTestSupport.h"

namespace
{
using managed::Ref;
using System::String;

size_t ChannelCount(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

std::string ChannelRaised(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const managed::ManagedException& e)
    {
        return e.Object()->GetClass()->fullName;
    }
    return "";
}

Ref<String> Line(const std::string& text)
{
    return String::New(text);
}

class ChannelTest : public featuremodeltest::FeatureModelTest
{
public:
    void SetUp() override
    {
        FeatureModelTest::SetUp();
        time->SetMaximumDeltaTime(100.0f);  // a test frame may stand for seconds of frame time
        input = static_cast<InputManager*>(
            Object::CreateObjectByClassID(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kInputManager, input);
        channel::Reset();
        manager = ChannelManager::get_Instance();
        manager->set_Channel(nullptr);
        manager->set_Mode(1);
        GetInputManager().SetShouldQuit(false);
    }
    void TearDown() override
    {
        manager->set_Channel(nullptr);
        manager->set_Mode(1);
        GetInputManager().SetShouldQuit(false);
        manager = nullptr;
        channel::Reset();
        SetGlobalManager(kInputManager, nullptr);
        DeleteObjectImmediately(input);
        FeatureModelTest::TearDown();
    }
    // The adapter of the mode, made now.
    Ref<ChannelAdapter> Use(int32_t mode)
    {
        manager->set_Channel(nullptr);
        manager->set_Mode(mode);
        return manager->get_Channel();
    }
    // Runs frames until the server has seen the request or the frames run out; a request not wanted is
    // checked after a few frames only.
    bool SentLogin(const std::string& data)
    {
        return RunUntil([&] { return Sent().find(data) != std::string::npos; });
    }
    // The client drops a request repeated within its repeat window: each case waits it out first.
    static void AwaitRepeatWindow()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(NetClient::SendRepeatWindowMs + 20));
    }
    void SettleFrames()
    {
        for (int i = 0; i < 10; ++i)
            RunFrame();
    }
    Ref<ChannelManager> manager;
    InputManager* input = nullptr;
};

TEST_F(ChannelTest, WithoutAChannelEveryRootCallbackLeavesNoTrace)
{
    Connect("channel-none");
    Ref<AppRoot> root = AppRoot::get_Instance();
    Ref<String> success = Line("0,first,acct,token,a,b,c");
    root->OnClientReady(success.Get());
    root->OnSignInResult(success.Get());
    root->OnSocialResponse(1, 1, 22, nullptr);
    root->OnPaymentResult(success.Get());
    root->OnPaymentCancelled(success.Get());
    root->OnPaymentFailed(success.Get());
    root->OnSignInResultAlt(success.Get());
    manager->Tick();
    SettleFrames();
    EXPECT_EQ(manager->channel, nullptr);
    EXPECT_EQ(manager->get_Mode(), 1);
    EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown());
    EXPECT_EQ(BoxText(), "");
    EXPECT_EQ(ChannelCount(Sent(), "resultAck"), 0u) << Sent();
    EXPECT_EQ(ChannelCount(Sent(), "\"purchase\""), 0u) << Sent();
    EXPECT_EQ(manager->Describe()->ToUtf8(), "");
    EXPECT_EQ(manager->get_Kind(), 0);
}

TEST_F(ChannelTest, AFailedSignInFallsBackToModeOneAndShowsTheCodesText)
{
    struct Case
    {
        const char* text;
        int32_t textId;  // 0: nothing shown
    };
    const Case cases[] = {{"2001", 5911}, {"1002,x", 5902}, {"3101", 5908}, {"9999", 0}};
    for (const Case& c : cases)
    {
        MessageBox::get_Instance()->Hide();
        Use(3);
        AppRoot::get_Instance()->OnSignInResult(Line(c.text).Get());
        EXPECT_EQ(manager->get_Mode(), 1) << c.text;
        EXPECT_EQ(BoxText(), c.textId == 0 ? "" : Text(c.textId)) << c.text;
    }
}

TEST_F(ChannelTest, ASignInSuccessKeepsTheAccountAndSendsTheCredentialOnlyWhereTheGameSignsIn)
{
    Connect("channel-sign-in");
    struct Case
    {
        int32_t sceneState;
        const char* kindText;
        int32_t kind;
        const char* sent;  // null: nothing sent
    };
    const Case cases[] = {
        {0, "first", 7, R"({"string":"acct,token"},{"int":11})"},
        {3, "second", 8, R"({"string":"acct,token"},{"int":12})"},
        {2, "first", 7, nullptr},
    };
    for (const Case& c : cases)
    {
        AwaitRepeatWindow();
        Ref<ChannelAdapter> adapter = Use(3);
        state->set_SceneState(c.sceneState);
        const size_t before = ChannelCount(Sent(), "resultAck");
        AppRoot::get_Instance()->OnSignInResult(Line(std::string("0,") + c.kindText + ",acct,token,a,b,c").Get());
        EXPECT_EQ(WaitingPanel::get_Instance()->get_ShownReason(), 0);
        EXPECT_TRUE(WaitingPanel::get_Instance()->get_HasTimeout());
        EXPECT_EQ(manager->get_Kind(), c.kind);
        EXPECT_EQ(manager->Describe()->ToUtf8(), "acct,token,a,b,c");
        if (c.sent != nullptr)
            EXPECT_TRUE(SentLogin(c.sent)) << Sent();
        else
        {
            SettleFrames();
            EXPECT_EQ(ChannelCount(Sent(), "resultAck"), before) << Sent();
        }
        manager->Reset();
        EXPECT_EQ(manager->get_Kind(), 0);
        EXPECT_EQ(manager->channel, nullptr);
    }
}

TEST_F(ChannelTest, AMalformedResultTextRaisesAndChangesNothingAfterTheFailingField)
{
    Ref<ChannelAdapterD> adapter = managed::As<ChannelAdapterD>(Use(3));
    ASSERT_NE(adapter, nullptr);
    struct Case
    {
        int32_t entry;  // 8 sign-in, 10 payment
        const char* text;
        const char* raised;
    };
    const Case cases[] = {
        {8, "", "System.FormatException"},
        {8, "zero,first", "System.FormatException"},
        {8, "0,first,acct,token", "System.IndexOutOfRangeException"},
        {10, "0,0,1,2,3", "System.IndexOutOfRangeException"},
        {10, "0,0,2,3,4,5,6,7,8,nine,10,11,12,13", "System.FormatException"},
    };
    for (const Case& c : cases)
    {
        Ref<String> text = Line(c.text);
        EXPECT_EQ(ChannelRaised([&] {
                      if (c.entry == 8)
                          manager->OnCallback8(text.Get());
                      else
                          manager->OnCallback10(text.Get());
                  }),
                  c.raised)
            << c.text;
        EXPECT_EQ(adapter->account->ToUtf8(), "") << c.text;
        EXPECT_EQ(adapter->get_Kind(), 0) << c.text;
        EXPECT_EQ(adapter->get_Pending()->get_Count(), 0) << c.text;
        EXPECT_EQ(manager->get_Mode(), 3) << c.text;
    }
}

TEST_F(ChannelTest, AnAcceptedPaymentIsSentAndResentEveryThirtySecondsUntilConfirmed)
{
    Connect("channel-payment");
    Ref<ChannelAdapter> adapter = Use(3);
    AppRoot::get_Instance();  // its Update ticks the channel every frame
    const std::string payment = "0,0,2,p3,p4,p5,p6,p7,p8,9,100,200,300,400";
    manager->OnCallback10(Line(payment).Get());
    ASSERT_EQ(adapter->get_Pending()->get_Count(), 1);
    EXPECT_EQ(WaitingPanel::get_Instance()->get_ShownReason(), 0);
    const std::string purchase = R"("command":"purchase")";
    const std::string amounts = R"({"int":100},{"int":200},{"int":300},{"int":400})";
    ASSERT_TRUE(RunUntil([&] { return ChannelCount(Sent(), purchase) == 1; })) << Sent();
    EXPECT_EQ(ChannelCount(Sent(), amounts), 1u) << Sent();
    EXPECT_NE(Sent().find(",p3,p4,p5,p6,p7,p8,9,100,200,300,400"), std::string::npos) << Sent();
    adapter->resendTimer = 0.0f;
    for (int second = 0; second < 29; ++second)
        RunFrame(1.0);
    for (int i = 0; i < 10; ++i)
        RunFrame(0.0);
    EXPECT_EQ(ChannelCount(Sent(), purchase), 1u) << "not yet 30 s";
    RunFrame(1.0);
    RunFrame(1.0);
    ASSERT_TRUE(RunUntil([&] { return ChannelCount(Sent(), purchase) == 2; })) << Sent();
    EXPECT_EQ(ChannelCount(Sent(), amounts), 2u) << Sent();
    Ref<String> key = nullptr;
    auto keys = adapter->get_Pending()->get_Keys();
    for (Ref<String> each : *keys)
        key = each;
    manager->RemovePending(key.Get());
    EXPECT_EQ(adapter->get_Pending()->get_Count(), 0);
    EXPECT_EQ(adapter->resendTimer, 0.0f);
    for (int second = 0; second < 40; ++second)
        RunFrame(1.0);
    for (int i = 0; i < 10; ++i)
        RunFrame(0.0);
    EXPECT_EQ(ChannelCount(Sent(), purchase), 2u) << "confirmed: no more resends";
}

TEST_F(ChannelTest, ARefusedPaymentShowsItsSubCodesText)
{
    const std::pair<const char*, int32_t> cases[] = {{"-1,4002", 5910}, {"-1,3100", 5909}, {"-1,17", 0}, {"5,0", 0}};
    for (const auto& [head, textId] : cases)
    {
        MessageBox::get_Instance()->Hide();
        Ref<ChannelAdapter> adapter = Use(3);
        manager->OnCallback3(Line(std::string(head) + ",2,3,4,5,6,7,8,9,10,11,12,13").Get());
        EXPECT_EQ(BoxText(), textId == 0 ? "" : Text(textId)) << head;
        EXPECT_EQ(adapter->get_Pending()->get_Count(), 0) << head;
        EXPECT_EQ(WaitingPanel::get_Instance()->get_ShownReason(), 0) << head;
    }
}

// The other channels by the root entry they answer: what is sent, the mode afterwards, a quit, a dropped adapter.
TEST_F(ChannelTest, TheOtherChannelsSignInQuitAndFallBackByTheirCodes)
{
    Connect("channel-others");
    enum Entry
    {
        kSignIn,       // the root's second entry: callback 8
        kPayment,      // the fourth: callback 10
        kCancelled,    // the fifth: callback 11
        kFailed,       // the sixth: callback 12
        kClose,        // the adapter's reset
    };
    struct Case
    {
        int32_t mode;
        Entry entry;
        const char* text;
        int32_t sceneState;
        const char* sent;  // the login request's elements, or null
        int32_t modeAfter;
        bool quits;
        bool dropped;
    };
    const Case cases[] = {
        {2, kSignIn, "0,credA", 3, R"({"string":"credA"},{"int":10})", 2, false, false},
        {2, kSignIn, "0,credA", 2, nullptr, 2, false, false},
        {2, kSignIn, "-1", 3, nullptr, 1, false, false},
        {2, kFailed, "0,credA2", 3, R"({"string":"credA2"},{"int":10})", 2, false, false},
        {2, kCancelled, "4010201", 3, nullptr, 2, false, false},
        {2, kClose, "", 3, nullptr, 1, false, true},
        {5, kSignIn, "0,credB", 2, R"({"string":"credB"},{"int":15})", 5, false, false},
        {5, kPayment, "0", 2, nullptr, 5, true, false},
        {5, kCancelled, "0", 2, nullptr, 1, false, false},
        {6, kSignIn, "0,x,credC", 3, R"({"string":"credC"},{"int":16})", 6, false, false},
        {6, kSignIn, "1", 3, nullptr, 1, false, false},
        {6, kPayment, "1", 3, nullptr, 6, false, false},
        {4, kSignIn, "0,credE", 3, R"({"string":"credE"},{"int":16})", 4, false, false},
        {4, kPayment, "0", 3, nullptr, 4, true, false},
        {4, kSignIn, "-1", 0, nullptr, 1, false, false},
        {7, kClose, "", 3, nullptr, 1, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.text);
        GetInputManager().SetShouldQuit(false);
        AwaitRepeatWindow();
        Ref<ChannelAdapter> adapter = Use(c.mode);
        ASSERT_NE(adapter, nullptr);
        state->set_SceneState(c.sceneState);
        Ref<AppRoot> root = AppRoot::get_Instance();
        Ref<String> text = Line(c.text);
        const size_t before = ChannelCount(Sent(), "resultAck");
        switch (c.entry)
        {
        case kSignIn: root->OnSignInResult(text.Get()); break;
        case kPayment: root->OnPaymentResult(text.Get()); break;
        case kCancelled: root->OnPaymentCancelled(text.Get()); break;
        case kFailed: root->OnPaymentFailed(text.Get()); break;
        case kClose: manager->Reset(); break;
        }
        if (c.sent != nullptr)
            EXPECT_TRUE(SentLogin(c.sent)) << Sent();
        else
        {
            SettleFrames();
            EXPECT_EQ(ChannelCount(Sent(), "resultAck"), before) << Sent();
        }
        EXPECT_EQ(manager->get_Mode(), c.modeAfter);
        EXPECT_EQ(GetInputManager().ShouldQuit(), c.quits);
        EXPECT_EQ(manager->channel == nullptr, c.dropped);
    }
}

// The social channel: a response of the client signs in with the platform's stored values.
TEST_F(ChannelTest, TheSocialClientsResponseSignsInWithTheStoredAuthorisation)
{
    Connect("channel-social");
    Ref<ChannelAdapterF> adapter = managed::As<ChannelAdapterF>(Use(7));
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->StartSignIn(Line("22").Get()), 1);
    EXPECT_EQ(channel::Calls(), (std::vector<std::string>{"authorise 22"}));
    channel::PostSocialResponse({1, 1, 22, {{"uid", "u-7"}, {"access_token", "tk"}}});
    EXPECT_TRUE(SentLogin(R"({"string":"u-7|tk"},{"int":14})")) << Sent();
    AwaitRepeatWindow();
    channel::PostSocialResponse({2, 1, 24, {{"uid", "code-24"}}});
    channel::PostSocialResponse({3, 3, 22, {}});
    EXPECT_TRUE(SentLogin(R"({"string":"code-24"},{"int":13})")) << Sent();
    EXPECT_EQ(WaitingPanel::get_Instance()->get_ShownReason(), 7);
    // A platform without sign-in sends nothing and still waits.
    const size_t before = ChannelCount(Sent(), "resultAck");
    AwaitRepeatWindow();
    manager->OnCallback8(Line("23").Get());
    SettleFrames();
    EXPECT_EQ(ChannelCount(Sent(), "resultAck"), before);
}
} // namespace
