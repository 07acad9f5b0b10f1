// The seat HUD: the display and offset a seat's value takes for each local seat, one value at a time per display,
// the wheel's rays and tiers, and server seats outside the table.
#include <gtest/gtest.h>

#include "Game/Fishing/SeatEffects.h"
#include "Game/Fishing/SeatHud.h"
#include "Game/Fishing/SeatHudLayout.h"
#include "Game/Fishing/SeatView.h"
#include "Tests/Game/Fishing/FishingSceneTestSupport.h"
#include "Toolkits/UI/PexaTweenMotion.h"

namespace fishingscenetest
{
namespace seat = SeatHudLayout;
using OrvelEngine::Vector3;

class SeatHudTest : public FishingSceneTest
{
public:
    // The HUD's templates and anchors under the table HUD, then the seat HUD on it (which wakes with the HUD).
    Ref<SeatHud> AddSeatHud()
    {
        Ref<GameObject> wheel = Path(hud, seat::kWheelTemplate);
        Add<PexaTweenRotation>(wheel, "Rays");
        Add<PexaTweenScale>(wheel, "Rays/Ray");
        Add<PexaSprite>(wheel, "Tier");
        Add<UILabel>(wheel, "Value");
        Add<UILabel>(hud, std::string(seat::kValueTemplate) + "/Label");
        for (int32_t i = 0; i < 4; ++i)
        {
            Path(hud, seat::kWheelAnchorPrefix + std::to_string(i));
            Path(hud, seat::kValueAnchorPrefix + std::to_string(i));
        }
        Ref<SeatHud> made = hud->AddComponent<SeatHud>();
        controller->seatHud = made;
        state->set_FishingScene(controller);
        return made;
    }
    static std::string ValueShown(SeatHud* seatHud, int32_t display)
    {
        Ref<SeatValuePopup> popup = (*seatHud->valuePopups)[display];
        return popup->IsIdle() ? "" : TableUtf8(popup->valueLabel->get_text().Borrow());
    }
};

TEST_F(SeatHudTest, EachLocalSeatShowsASeatsValueOnItsOwnDisplayAboveOrBelowItsCannon)
{
    // {local seat, seat, display, offset}
    const int32_t cases[][4] = {{0, 0, 0, 190}, {1, 1, 1, 190}, {0, 2, 2, -190}, {1, 3, 3, -190},
                                {2, 0, 2, -190}, {2, 1, 3, -190}, {3, 2, 0, 190}, {2, 3, 1, 190}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "local " << c[0] << ", seat " << c[1]);
        EXPECT_EQ(SeatHud::DisplayOf(c[1], c[0]), c[2]);
        EXPECT_EQ(SeatHud::OffsetOf(c[1], c[0]), float(c[3]));
    }
}

TEST_F(SeatHudTest, WithTheLocalPlayerOnSeatTwoSeatZerosCatchShowsOnDisplayTwoBelowSeatZerosCannonOnce)
{
    BuildTable(2);
    Ref<SeatHud> seatHud = AddSeatHud();
    const Vector3 cannon = View(0)->root->get_transform()->get_localPosition();
    controller->SetSeatHud(700, 0);
    EXPECT_EQ(ValueShown(seatHud, 2), "700");
    EXPECT_EQ(seatHud->placedY, int32_t(cannon.y) - 190);
    EXPECT_TRUE(paneltest::Near((*seatHud->wheelEffects)[2]->get_transform()->get_localPosition(),
                                Vector3(cannon.x, float(int32_t(cannon.y) - 190), cannon.z)));
    // A second catch of that seat while the first shows is dropped, and so is one of the seat drawn there.
    controller->SetSeatHud(900, 0);
    EXPECT_EQ(ValueShown(seatHud, 2), "700");
    for (int32_t display : {0, 1, 3})
        EXPECT_EQ(ValueShown(seatHud, display), "");
    // Six seconds later the display is free again.
    for (int i = 0; i < 70; ++i)
        RunFrame(0.1);
    EXPECT_EQ(ValueShown(seatHud, 2), "");
    controller->SetSeatHud(900, 0);
    EXPECT_EQ(ValueShown(seatHud, 2), "900");
}

TEST_F(SeatHudTest, ASeatOutsideTheTableIsLoggedAndChangesNothing)
{
    BuildTable(0);
    Ref<SeatHud> seatHud = AddSeatHud();
    for (int32_t bad : {-1, 4, 200})
        seatHud->SetSeat(5, bad);
    for (int32_t display = 0; display < 4; ++display)
        EXPECT_EQ(ValueShown(seatHud, display), "");
}

TEST_F(SeatHudTest, TheWheelGrowsSixteenRaysAndPicksItsTierByTheValue)
{
    BuildTable(0);
    Ref<SeatHud> seatHud = AddSeatHud();
    Ref<SeatWheelEffect> wheel = (*seatHud->wheelEffects)[1];
    ASSERT_EQ(wheel->rays->get_Length(), 16);
    for (int32_t i : {1, 15})
    {
        Ref<PexaTweenBase> ray = (*wheel->rays)[i];
        ASSERT_NE(ray, nullptr);
        EXPECT_FLOAT_EQ(ray->startDelay, 0.3f / 16.0f * float(i));
        EXPECT_NEAR(ray->get_transform()->get_localEulerAngles().z, 22.5f * float(i), 1e-3f);
    }
    const std::pair<int64_t, int32_t> tiers[] = {{500000, 0}, {500001, 1}, {1000000, 1}, {1000001, 2}};
    for (const auto& [value, tier] : tiers)
        EXPECT_EQ(SeatWheelEffect::TierOf(value), tier) << value;
    EXPECT_TRUE(wheel->IsIdle());
    wheel->Show(1000001);
    EXPECT_FALSE(wheel->IsIdle());
    EXPECT_EQ(TableUtf8(wheel->valueLabel->get_text().Borrow()), "1000001");
    for (int i = 0; i < 70; ++i)
        RunFrame(0.1);
    EXPECT_TRUE(wheel->IsIdle()) << "hidden after 0.8 + 5.7 s";
}
} // namespace fishingscenetest
