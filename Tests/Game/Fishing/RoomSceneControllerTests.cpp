// The practice table's controller on the table's HUD: the player alone at seat 0 with the practice balance whatever
// their real gold, local hits adding to the shown gold with the online table's warnings, and the scene state.
#include <gtest/gtest.h>

#include "Platform/Managed/Boxing.h"
#include "Tests/Game/Fishing/FishingSceneTestSupport.h"

namespace fishingscenetest
{
namespace
{
using System::Object;

TEST_F(FishingSceneTest, ThePracticeTableSeatsThePlayerAtSeatZeroWithThePracticeBalance)
{
    state->MyPlayer->SetGold(3);  // a real balance far below the practice one
    BuildTable(2, true);  // the room's seat does not matter: practice is played at seat 0
    RunFrame();  // starts the controller
    EXPECT_EQ(state->SceneState, 4);
    EXPECT_EQ(state->get_FishingScene(), nullptr);
    SeatView* seat = (*practice->seatViews)[0].Get();
    EXPECT_EQ(practice->localSeatView.Get(), seat);
    EXPECT_EQ(LabelText(seat->goldLabel), "10000");
    EXPECT_EQ(LabelText(seat->currencyLabel), "10000");
    EXPECT_EQ(LabelText(seat->betLabel), "10");
    EXPECT_EQ(LabelText(seat->levelLabel), "Lv.0");
    EXPECT_EQ(LabelText(seat->nameLabel), "Me");
    EXPECT_EQ(practice->shownGold, RoomSceneController::kPracticeGold);
    EXPECT_EQ((*practice->seatGold)[0], RoomSceneController::kPracticeGold);
    EXPECT_TRUE((*practice->seatOccupied)[0]);
    Ref<GameObject> warning = Path(hud, TableNames::kLowGoldWarning);
    EXPECT_FALSE(Shown(warning));
    for (int32_t slot : {0, 1, 3})
        EXPECT_TRUE(Shown((*practice->skillBar->priceTags)[slot].Get())) << "no items: slot " << slot << " shows its price";
}

TEST_F(FishingSceneTest, APracticeHitAddsToTheShownGoldAndTheLowGoldWarningFollowsIt)
{
    BuildTable(0, true);
    RunFrame();
    SeatView* seat = (*practice->seatViews)[0].Get();
    Ref<GameObject> warning = Path(hud, TableNames::kLowGoldWarning);
    practice->UpdateSeatInfo(0, 0, managed::Box<int64_t>(-9998).Borrow());
    EXPECT_EQ(LabelText(seat->goldLabel), "2");
    EXPECT_TRUE(Shown(warning));
    practice->UpdateSeatInfo(0, 0, managed::Box<int64_t>(10).Borrow());
    EXPECT_EQ(LabelText(seat->goldLabel), "12");
    EXPECT_FALSE(Shown(warning));
    // A level item shows the level and nothing more on the practice table.
    practice->UpdateSeatInfo(0, 3, managed::Box<uint8_t>(5).Borrow());
    EXPECT_EQ(LabelText(seat->levelLabel), "Lv.6");
    // A value of another type and a seat outside the table change nothing.
    practice->UpdateSeatInfo(0, 0, managed::Box<int32_t>(7).Borrow());
    practice->UpdateSeatInfo(9, 0, managed::Box<int64_t>(7).Borrow());
    EXPECT_EQ(LabelText(seat->goldLabel), "12");
    // While the coins roll the label keeps showing the shown gold as it is.
    practice->goldRolling = true;
    practice->shownGold = 40;
    practice->Update();
    EXPECT_EQ(LabelText(seat->goldLabel), "40");
}
} // namespace
} // namespace fishingscenetest
