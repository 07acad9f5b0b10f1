// The lucky draw: the wheel's landing angles, too few points, the spin's request and its time-out, a late result,
// results with and without a prize, the winners' feed and the marker lists' limits.
#include <gtest/gtest.h>

#include <string>

#include "Game/Data/ConfigData.h"
#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Panels/DrawPanel.h"
#include "Game/Panels/DrawPanelLayout.h"
#include "Game/Panels/DrawResultPopup.h"
#include "Game/Panels/PanelChildren.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Panels/FeatureModelTestSupport.h"
#include "Tests/Game/Panels/Lobby/DrawPanelTestSupport.h"
#include "Tests/Game/Shell/MoneyPanelsTestSupport.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaTextLog.h"
#include "Toolkits/UI/PexaTweenMotion.h"
#include "Toolkits/UI/UILabel.h"

namespace drawpaneltest
{
namespace
{
using managed::Ref;
using moneypanelstest::PathPart;
using moneypanelstest::PathWith;
using moneypanelstest::Shown;
using OrvelEngine::GameObject;
namespace n = DrawPanelLayout;

class DrawPanelTest : public featuremodeltest::FeatureModelTest
{
public:
    void SetUp() override
    {
        FeatureModelTest::SetUp();
        // The feed's generated names, from two short lists.
        for (const char* list : {GameUtil::kRandomTextFirst, GameUtil::kRandomTextSecond})
            ConfigData::get_Instance()->TableCache->set_Item(System::String::New(list).Borrow(), System::String::New("Fin\nGill\n").Borrow());
        panel = moneypanelstest::Place<DrawPanel>(drawpaneltestsupport::FillDraw);
        panel->random = managed::New<System::Random>(11);
        Ref<GameObject> holder = managed::New<GameObject>(System::String::New(n::kResultPopup));
        for (const char* button : {n::kResultClose, n::kResultCollect, n::kResultAgain})
            PathPart(holder, button);
        PathWith<UILabel>(holder, n::kResultLabel);
        holder->SetActive(false);
        DrawResultPopup::instance = holder->AddComponent<DrawResultPopup>();
        popup = DrawResultPopup::instance;
        state->MyPlayer = managed::New<PlayerInfo>(managed::New<PlayerData>().Borrow(), managed::Array<int32_t>::New(4).Borrow());
    }
    void TearDown() override
    {
        for (const char* list : {GameUtil::kRandomTextFirst, GameUtil::kRandomTextSecond})
            ConfigData::get_Instance()->TableCache->Remove(System::String::New(list).Borrow());
        DrawPanel::instance = nullptr;
        DrawResultPopup::instance = nullptr;
        panel = nullptr;
        popup = nullptr;
        FeatureModelTest::TearDown();
    }
    void SetPoints(int64_t points) { state->MyPlayer->ExchangeBalance = points; }
    std::string PopupText() { return Shown(popup->resultLabel.Get()); }
    static int32_t Lines(PexaTextLog* log) { return log->paragraphs->size; }
    int32_t Markers(const char* list)
    {
        return panelchildren::Child(panel.Get(), list)->get_transform()->get_childCount() - 1;
    }
    void Click(const char* path) { PexaEventSink::For(panelchildren::Child(panel.Get(), path).Borrow())->OnClick(); }
    void ClickPopup(const char* path)
    {
        PexaEventSink::For(panelchildren::Child(popup.Get(), path).Borrow())->OnClick();
    }
    float CollectX() { return popup->collectButton->get_transform()->get_localPosition().x; }

    Ref<DrawPanel> panel;
    Ref<DrawResultPopup> popup;
};
} // namespace

TEST(DrawLanding, TheWheelGoesAFurtherTurnOnlyWhenTheResultLiesLessThanSixtyDegreesBeyondIt)
{
    struct Case
    {
        float z;
        int32_t result;
        float target;
    };
    for (const Case c : {Case{-300.0f, 1, -680.0f}, Case{60.0f, 1, -680.0f}, Case{0.0f, 1, -340.0f}, Case{-500.0f, 5, -1030.0f},
                         Case{-100.0f, 8, -560.0f}, Case{-10.0f, 0, -360.0f}, Case{-10.0f, 9, -360.0f}})
        EXPECT_FLOAT_EQ(DrawPanel::LandingAngle(c.z, c.result), c.target) << c.z << " to result " << c.result;
}

TEST_F(DrawPanelTest, TooFewPointsShowKindZeroAndTheAgainButtonStaysHiddenForLaterResults)
{
    SetPoints(99);
    panel->Open();
    Click(n::kSpinButton);
    EXPECT_FALSE(panel->spinning);
    EXPECT_FALSE(panel->wheelTween->get_enabled()) << "the wheel does not move";
    EXPECT_TRUE(popup->get_gameObject()->get_activeSelf());
    EXPECT_EQ(PopupText(), Text(n::kTooFewPointsText));
    EXPECT_FALSE(popup->againButton->get_activeSelf());
    EXPECT_FLOAT_EQ(CollectX(), -6.0f);
    // With points again, a prize shows, and the buttons stay as they were.
    SetPoints(500);
    DrawResultPopup::ShowKind(DrawResultPopup::kPrizeWon, 3);
    EXPECT_EQ(PopupText(), Text(n::kWonText) + "500" + Text(n::kCoinUnitText));
    EXPECT_FALSE(popup->againButton->get_activeSelf());
    EXPECT_FLOAT_EQ(CollectX(), -6.0f);
}

TEST_F(DrawPanelTest, ASpinGivesUpAfterEightSecondsWithoutAResultAndALateResultStillLands)
{
    SetPoints(300);
    panel->Open();
    Click(n::kSpinButton);
    EXPECT_TRUE(panel->spinning);
    EXPECT_TRUE(panel->wheelTween->get_enabled());
    // Closing is refused while the wheel turns.
    Click(n::kCloseButtonA);
    EXPECT_TRUE(panel->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(RunUntil([this] { return !panel->spinning; }));
    EXPECT_EQ(BoxText(), Text(n::kTimeoutText));
    EXPECT_EQ(panel->stepInterval, 0.0f) << "the chasers' interval is never reset";
    // A result after the time-out still lands the wheel and shows its prize.
    Ref<Message54> late = managed::New<Message54>();
    late->value = 4;
    panel->OnMessage54(late.Get());
    EXPECT_TRUE(RunUntil([this] { return popup->get_gameObject()->get_activeSelf(); }));
    EXPECT_EQ(PopupText(), Text(n::kWonText) + "1000" + Text(n::kCoinUnitText));
    EXPECT_EQ(Lines(panel->recordLog.Get()), 1);
    EXPECT_EQ(Markers(n::kRecordMarkers), 1);
    Click(n::kCloseButtonB);
    EXPECT_FALSE(panel->get_gameObject()->get_activeSelf());
}

TEST_F(DrawPanelTest, ResultOneShowsNothingWonWithoutLogLinesAndResultsOffTheWheelShowNothing)
{
    panel->Open();
    const int32_t winners = Lines(panel->winnersLog.Get());
    panel->SpinTo(1);
    panel->OnSpinFinished();
    EXPECT_EQ(PopupText(), Text(n::kNothingText));
    EXPECT_EQ(Lines(panel->winnersLog.Get()), winners);
    EXPECT_EQ(Lines(panel->recordLog.Get()), 0);
    popup->SetVisible(false);
    panel->SpinTo(12);
    EXPECT_FLOAT_EQ(panel->wheelTween->to.z, -360.0f);
    panel->OnSpinFinished();
    EXPECT_FALSE(popup->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Lines(panel->recordLog.Get()), 0);
}

TEST_F(DrawPanelTest, AFeedDrawOfOneAddsNoLineAndTheMarkerListsStopAtTheirLimits)
{
    panel->Open();
    // A generator whose first draw in [1, 9) is 1, and one whose first is not.
    int32_t one = -1, other = -1;
    for (int32_t seed = 0; seed < 1000 && (one < 0 || other < 0); ++seed)
        (managed::New<System::Random>(seed)->Next(1, 9) == 1 ? one : other) = seed;
    ASSERT_GE(one, 0);
    const auto feed = [this](int32_t seed) {
        panel->random = managed::New<System::Random>(seed);
        panel->feedTimer = panel->feedInterval;
        panel->Update();
        return Lines(panel->winnersLog.Get());
    };
    const int32_t before = Lines(panel->winnersLog.Get());
    EXPECT_EQ(feed(one), before);
    EXPECT_EQ(feed(other), before + 1);
    for (int32_t i = 0; i < 8; ++i)
    {
        panel->AddNewMarker(panelchildren::Child(panel.Get(), n::kWinnerMarkers)->get_transform().Borrow());
        panel->AddNewMarker(panelchildren::Child(panel.Get(), n::kRecordMarkers)->get_transform().Borrow());
    }
    EXPECT_EQ(Markers(n::kWinnerMarkers), 4) << "five children at most";
    EXPECT_EQ(Markers(n::kRecordMarkers), 5) << "the record list takes a sixth";
}
} // namespace drawpaneltest
