// The waiting panel on the test clock: which hides hide which shows, and the timeouts.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Data/PanelDepths.h"
#include "Game/Panels/WaitingPanel.h"
#include "Tests/Game/Panels/PanelTestSupport.h"
#include "Toolkits/UI/PexaPanel.h"

namespace waitingpaneltest
{
using managed::Ref;

class WaitingPanelTest : public paneltest::PanelTest
{
public:
    void SetUp() override
    {
        PanelTest::SetUp();
        AddWaitingPrefab();
        panel = WaitingPanel::get_Instance();
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override
    {
        panel = nullptr;
        PanelTest::TearDown();
    }
    // Frames of a tenth of a second until the clock has moved the seconds.
    void Advance(double seconds)
    {
        for (double moved = 0.0; moved < seconds - 1e-6; moved += 0.1)
            RunFrame(0.1);
    }
    Ref<WaitingPanel> panel;
};

TEST_F(WaitingPanelTest, InitialisationSetsItsDepthAndReasonZero)
{
    EXPECT_EQ(panel->get_gameObject()->GetComponent<PexaPanel>()->get_depth(), 300);
    EXPECT_EQ(panel->get_ShownReason(), 0);
    EXPECT_FALSE(panel->IsShown());
}

TEST_F(WaitingPanelTest, AHideHidesOnlyTheReasonShownAndTwelveAllButAPurchase)
{
    struct Case
    {
        int shown;
        std::vector<int> hides;
        bool shownAfter;
    };
    const Case cases[] = {
        {3, {4}, true}, {3, {4, 3}, false}, {3, {12}, false}, {1, {12}, true}, {1, {12, 1}, false}, {5, {12}, false},
        {0, {12}, false},
    };
    for (const Case& c : cases)
    {
        panel->Show(c.shown, 0.0f);
        EXPECT_TRUE(panel->IsShown());
        for (int reason : c.hides)
            panel->Hide(reason);
        EXPECT_EQ(panel->IsShown(), c.shownAfter) << "shown " << c.shown;
        EXPECT_EQ(panel->get_ShownReason(), c.shown);  // a hide keeps the reason
        panel->Hide(c.shown);
    }
    // Timeout 0 starts no routine.
    panel->Show(0, 0.0f);
    EXPECT_FALSE(panel->get_HasTimeout());
}

TEST_F(WaitingPanelTest, TimeoutsHideForTheirOwnReason)
{
    // Alone: hidden at 10 s.
    panel->Show(3, 10.0f);
    EXPECT_TRUE(panel->get_HasTimeout());
    Advance(9.8);
    EXPECT_TRUE(panel->IsShown());
    Advance(0.4);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(panel->get_HasTimeout());

    // Another reason 5 s later: the first timeout's hide does nothing; the second hides at 15 s.
    panel->Show(3, 10.0f);
    Advance(5.0);
    panel->Show(4, 10.0f);
    Advance(5.2);
    EXPECT_TRUE(panel->IsShown());
    Advance(4.6);
    EXPECT_TRUE(panel->IsShown());
    Advance(0.4);
    EXPECT_FALSE(panel->IsShown());

    // The same reason 5 s later: the first timeout hides at 10 s and stops the second.
    panel->Show(3, 10.0f);
    Advance(5.0);
    panel->Show(3, 10.0f);
    Advance(5.2);
    EXPECT_FALSE(panel->IsShown());
    panel->Show(3, 0.0f);
    Advance(6.0);
    EXPECT_TRUE(panel->IsShown());

    // A later show without a timeout leaves the first routine running: at 5 s it hides for its own
    // reason only, so the panel stays shown for the later one.
    panel->Hide(WaitingPanel::kAnyReason);
    panel->Show(0, 5.0f);
    panel->Show(4, 0.0f);
    EXPECT_TRUE(panel->get_HasTimeout());
    Advance(5.2);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->get_ShownReason(), 4);
}
} // namespace waitingpaneltest
