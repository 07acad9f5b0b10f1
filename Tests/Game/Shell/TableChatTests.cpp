// The table's chat panel and the item pop-up of message 61, on a small table HUD.
#include <gtest/gtest.h>

#include <string>

#include "Game/Data/GameUtil.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Panels/BagPanel.h"
#include "Game/Fishing/SeatView.h"
#include "Game/Shell/ChatPanel.h"
#include "Game/Shell/Panel61.h"
#include "Tests/Game/Fishing/FishingSceneTestSupport.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaGrid.h"
#include "Toolkits/UI/PexaScrollingTextLog.h"
#include "Toolkits/UI/PexaTweenMotion.h"
#include "Toolkits/UI/PexaTweenNumbers.h"
#include "Toolkits/UI/UIInput.h"

namespace
{
using fishingscenetest::LabelText;
using managed::Ref;
using OrvelEngine::GameObject;
using System::String;

class TableChatTest : public fishingscenetest::FishingSceneTest
{
public:
    void SetUp() override
    {
        FishingSceneTest::SetUp();
        BuildTable(0);
        state->FishingScene = controller;
        state->set_SceneState(1);
        (*controller->seatNames)[1] = String::New("Bo");
        for (int32_t seat = 0; seat < 4; ++seat)
            View(seat)->bubbleLabel->get_gameObject()->AddComponent<PexaTweenPosition>();
    }
    void TearDown() override
    {
        ChatPanel::instance = nullptr;
        Panel61::instance = nullptr;
        FishingSceneTest::TearDown();
    }

    Ref<ChatPanel> BuildChat()
    {
        Ref<GameObject> panel = NewChild(root->get_gameObject().Borrow(), ChatPanel::kPrefabName, false);
        NewChild(panel, ChatPanel::kLogName)->AddComponent<PexaScrollingTextLog>();
        Ref<GameObject> phrase = NewChild(panel, ChatPanel::kPhraseTemplateName);
        NewChild(phrase, ChatPanel::kPhraseLabelName)->AddComponent<UILabel>();
        NewChild(panel, ChatPanel::kSendButtonName);
        NewChild(panel, ChatPanel::kInputName)->AddComponent<UIInput>();
        Ref<GameObject> grid = NewChild(panel, ChatPanel::kPhraseGridName);
        grid->AddComponent<PexaGrid>();
        NewChild(grid, "Leftover");
        NewChild(panel, ChatPanel::kCloseButtonAName);
        NewChild(panel, ChatPanel::kCloseButtonBName);
        Ref<ChatPanel> chat = panel->AddComponent<ChatPanel>();
        ChatPanel::instance = chat;
        chat->EnsureInit();
        return chat;
    }
    static Ref<GameObject> Child(PanelBase* panel, const char* name)
    {
        return panel->get_transform()->Find(String::New(name).Borrow())->get_gameObject();
    }
    static void Relay(ChatPanel* chat, int32_t seat, const char* text, const char* tag = "")
    {
        chat->OnMessage13(seat, String::New(text).Borrow(), String::New(tag).Borrow());
    }
    static std::string Line(ChatPanel* chat, int32_t index)
    {
        return chat->lines->get_Item(index)->ToUtf8();
    }
};

TEST_F(TableChatTest, ThePhrasesOfTheTableFillTheGridAndAPickedOneWaitsInTheInput)
{
    Ref<ChatPanel> chat = BuildChat();
    chat->Show();
    RunFrame();
    Ref<OrvelEngine::Transform> grid = Child(chat, ChatPanel::kPhraseGridName)->get_transform();
    ASSERT_EQ(grid->get_childCount(), 10) << "the leftover went and the ten phrases came";
    Ref<GameObject> first = grid->GetChild(0)->get_gameObject();
    EXPECT_EQ(first->get_name()->ToUtf8(), ChatPanel::kPhraseName);
    EXPECT_FALSE(chat->phraseTemplate->get_activeSelf());
    Ref<UILabel> shown = first->GetComponentInChildren<UILabel>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(LabelText(shown), GameUtil::GetChatPhraseText(1)->ToUtf8());
    PexaEventSink::For(first)->OnClick();
    EXPECT_EQ(chat->input->get_value()->ToUtf8(), GameUtil::GetChatPhraseText(1)->ToUtf8());
}

TEST_F(TableChatTest, SendingNeedsChatAllowedAndATextAndOnlyThenHidesThePanel)
{
    Ref<ChatPanel> chat = BuildChat();
    chat->Show();
    Ref<GameObject> send = Child(chat, ChatPanel::kSendButtonName);
    PexaEventSink::For(send)->OnClick();
    EXPECT_TRUE(chat->get_gameObject()->get_activeSelf()) << "an empty input only clicks";
    chat->input->set_value(String::New("hello").Borrow());
    state->set_ChatEnabled(false);
    PexaEventSink::For(send)->OnClick();
    EXPECT_TRUE(chat->get_gameObject()->get_activeSelf()) << "chat not allowed";
    state->set_ChatEnabled(true);
    PexaEventSink::For(send)->OnClick();
    EXPECT_FALSE(chat->get_gameObject()->get_activeSelf());
    EXPECT_EQ(chat->input->get_value()->ToUtf8(), "");
}

// The panel made before the table's scene was in the game state (the table's first chat, before any line came in)
// still sends: it takes the scene when the line goes.
TEST_F(TableChatTest, APanelMadeBeforeTheTableSendsTheFirstLine)
{
    state->FishingScene = nullptr;
    Ref<ChatPanel> chat = BuildChat();
    state->FishingScene = controller;
    chat->Show();
    chat->input->set_value(String::New("hello").Borrow());
    state->set_ChatEnabled(true);
    EXPECT_NO_THROW(PexaEventSink::For(Child(chat, ChatPanel::kSendButtonName).Borrow())->OnClick());
    EXPECT_FALSE(chat->get_gameObject()->get_activeSelf()) << "sent and hidden";
}

TEST_F(TableChatTest, LinesNameTheirSpeakerAndTagAndTheLogKeepsTheLastFifty)
{
    Ref<ChatPanel> chat = BuildChat();
    const std::string own = GameUtil::GetText(ChatPanel::kOwnNameText)->ToUtf8();
    Relay(chat, 0, "mine");
    Relay(chat, 1, "hi", "VIP");
    EXPECT_EQ(Line(chat, 0), std::string(ChatPanel::kLineOpening) + own + ChatPanel::kNameSeparator + "mine");
    EXPECT_EQ(Line(chat, 1), std::string(ChatPanel::kLineOpening) + "VIP" + ChatPanel::kTagClosing + "Bo" +
                                 ChatPanel::kNameSeparator + "hi");
    for (int32_t i = 2; i < 51; ++i)
        Relay(chat, 2, ("line " + std::to_string(i)).c_str());
    ASSERT_EQ(chat->lines->get_Count(), ChatPanel::kLogLines);
    EXPECT_NE(Line(chat, 0).find("hi"), std::string::npos) << "the 51st line dropped the first";
    EXPECT_NE(Line(chat, 49).find("line 50"), std::string::npos);
}

TEST_F(TableChatTest, TheSettingsSwitchDropsOtherSeatsButNeverTheOwnLine)
{
    Ref<ChatPanel> chat = BuildChat();
    state->Settings = managed::New<GameSettings>();
    state->Settings->HideOtherChat = true;
    Relay(chat, 1, "other");
    Relay(chat, 0, "own");
    ASSERT_EQ(chat->lines->get_Count(), 1);
    EXPECT_NE(Line(chat, 0).find("own"), std::string::npos);
    EXPECT_FALSE(View(1)->bubble->get_activeSelf());
}

TEST_F(TableChatTest, TwoLinesOfASeatShareOneBubbleWhoseClimbStartsOnce)
{
    Ref<ChatPanel> chat = BuildChat();
    Ref<SeatView> view = View(1);
    Ref<PexaTweenPosition> climb = view->bubbleLabel->get_gameObject()->GetComponent<PexaTweenPosition>();
    climb->set_enabled(false);
    Relay(chat, 1, "one");
    EXPECT_TRUE(view->bubble->get_activeSelf());
    EXPECT_FALSE(view->bubbleIdle);
    EXPECT_TRUE(climb->get_enabled());
    EXPECT_FLOAT_EQ(climb->to.y, ChatPanel::kBubbleRise);
    EXPECT_EQ(view->bubbleLabel->get_gameObject()->get_name()->ToUtf8(), std::string(TableNames::kBubbleLabelPrefix) + "1");
    EXPECT_FALSE(view->bubbleLabel->AllowMarkup) << "other players' text is shown as typed";
    climb->set_enabled(false);
    Relay(chat, 1, "two");
    EXPECT_EQ(LabelText(view->bubbleLabel), std::string("one") + BagPanel::kFirstSummarySeparator + "two");
    EXPECT_FALSE(climb->get_enabled()) << "the climb started only for the first line";
}

TEST_F(TableChatTest, ASeatOutsideTheTableOrAnotherSceneChangesNothing)
{
    Ref<ChatPanel> chat = BuildChat();
    Relay(chat, 4, "far");
    Relay(chat, -1, "far");
    state->set_SceneState(2);
    Relay(chat, 1, "lobby");
    EXPECT_EQ(chat->lines->get_Count(), 0);
    for (int32_t seat = 0; seat < 4; ++seat)
        EXPECT_TRUE(View(seat)->bubbleIdle) << seat;
}

class ItemPopupTest : public TableChatTest
{
public:
    Ref<Panel61> BuildPopup()
    {
        Ref<GameObject> panel = NewChild(root->get_gameObject().Borrow(), Panel61::kPrefabName);
        NewChild(panel, Panel61::kCountName)->AddComponent<UILabel>();
        NewChild(panel, Panel61::kIconName)->AddComponent<PexaSprite>();
        NewChild(panel, Panel61::kCloseButtonName);
        Ref<GameObject> effect = NewChild(panel, Panel61::kEffectName);
        for (const char* name : {Panel61::kFirstEffectName, Panel61::kSecondEffectName})
        {
            Ref<GameObject> part = NewChild(effect, name);
            part->AddComponent<PexaTweenScale>();
            part->AddComponent<PexaTweenAlpha>();
        }
        Ref<Panel61> popup = panel->AddComponent<Panel61>();
        Panel61::instance = popup;
        popup->EnsureInit();
        return popup;
    }
};

TEST_F(ItemPopupTest, TheMessageFillsWithoutShowingAndPlayShowsForThreeSeconds)
{
    Ref<Panel61> popup = BuildPopup();
    EXPECT_FALSE(popup->get_gameObject()->get_activeSelf()) << "hidden after set-up";
    EXPECT_FLOAT_EQ(popup->secondTweenA->startDelay, Panel61::kSecondDelay);
    EXPECT_FLOAT_EQ(popup->secondTweenB->startDelay, Panel61::kSecondDelay);
    popup->OnMessage61(41, 3);
    EXPECT_TRUE(popup->get_IsPlaying()) << "the item buttons wait";
    EXPECT_FALSE(popup->get_gameObject()->get_activeSelf());
    EXPECT_EQ(LabelText(popup->countLabel), "3");
    EXPECT_GE(log.Count(GameUtil::GetItemIconName(41)->ToUtf8()), 1u) << "the item's icon was asked for by name";
    for (int i = 0; i < 20; ++i)
        RunFrame(0.25);
    EXPECT_TRUE(popup->get_IsPlaying()) << "no play: still blocking";

    popup->Play();
    EXPECT_TRUE(popup->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(popup->firstTweenA->get_enabled());
    for (int i = 0; i < 11; ++i)
        RunFrame(0.25);
    EXPECT_TRUE(popup->get_gameObject()->get_activeSelf());
    RunFrame(0.3);
    EXPECT_FALSE(popup->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(popup->get_IsPlaying());
}

TEST_F(ItemPopupTest, CloseDuringThePopInHidesAtOnceAndStopsTheAutoHide)
{
    Ref<Panel61> popup = BuildPopup();
    popup->OnMessage61(41, 3);
    popup->Play();
    RunFrame(0.1);
    PexaEventSink::For(Child(popup, Panel61::kCloseButtonName).Borrow())->OnClick();
    EXPECT_FALSE(popup->get_gameObject()->get_activeSelf());
    // Shown again at once: the first play's routine is gone and does not hide this one early.
    popup->OnMessage61(41, 2);
    popup->Play();
    for (int i = 0; i < 10; ++i)
        RunFrame(0.25);
    EXPECT_TRUE(popup->get_gameObject()->get_activeSelf());
}
} // namespace
