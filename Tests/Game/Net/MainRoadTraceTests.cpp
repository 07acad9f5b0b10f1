// The main road's trace: silent by default, one line per step when the deployment setting is on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Game/Net/MainRoadTrace.h"
#include "Platform/Managed/Runtime.h"

namespace
{
std::vector<std::string>& TraceLogLines()
{
    static std::vector<std::string> lines;
    return lines;
}

void TraceLogCapture(int level, const char* message)
{
    TraceLogLines().push_back(std::to_string(level) + " " + message);
}

void WalkTheRoad()
{
    MainRoadTrace::SignedIn(7, 1500);
    MainRoadTrace::TableAndSeat(3, 2);
    MainRoadTrace::FishSpawned(9998, 24, 4, 1);
    MainRoadTrace::Shot(2, 12, 10);
    MainRoadTrace::FishFlinches(9998, 24, 1.5f, -2.0f, 270.0f, 300.0f);
    MainRoadTrace::HitReported(12, 1, 9998);
    MainRoadTrace::CatchPaid(2, 10, 1550, 1);
    MainRoadTrace::FishRollsOver(9998, 24, 2.0f, -2.0f, 90.0f, 60.0f);
    MainRoadTrace::FishDeathShows(9998, 9, 0.04f);
    MainRoadTrace::CoinsBurst(2, 9998, 45.34f, -3.5f, -38.4f, 24.0f);
    MainRoadTrace::CoinsArrived(2, 1550);
    MainRoadTrace::GoldShown("1550");
}

class MainRoadTraceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        managed::SetLogHook(&TraceLogCapture);
        TraceLogLines().clear();
    }
    void TearDown() override
    {
        managed::SetLogHook(nullptr);
        unsetenv("ORVEL_GAME_TRACE_MAIN_ROAD");
        MainRoadTrace::ReloadSetting();
    }
    static void UseSetting(const char* value)
    {
        setenv("ORVEL_GAME_TRACE_MAIN_ROAD", value, 1);
        MainRoadTrace::ReloadSetting();
    }
};
} // namespace

TEST_F(MainRoadTraceTest, OnGivesOneLinePerStepInOrder)
{
    UseSetting("on");
    WalkTheRoad();
    const std::vector<std::string> expected = {
        "2 main road: signed in, user 7, gold 1500",
        "2 main road: table 3, seat 2",
        "2 main road: fish 9998 spawned, kind 24, path 4, count 1",
        "2 main road: shot, seat 2, bullet 12, cost 10",
        "2 main road: fish 9998 flinches, kind 24, at (1.50, -2.00), heading 270.0, tilt -60.0",
        "2 main road: hit reported, bullet 12, 1 fish, first fish 9998",
        "2 main road: catch paid, seat 2, bet 10, gold 1550, 1 fish",
        "2 main road: fish 9998 rolls over, kind 24, at (2.00, -2.00), heading 90.0, tilt 60.0",
        "2 main road: fish 9998 shows its death 9 frames after rolling over, 0.040 s into the clip",
        "2 main road: coins burst, seat 2, fish 9998, from (45.34, -3.50) to (-38.40, 24.00)",
        "2 main road: coins arrived, seat 2, gold shown 1550",
        "2 main road: gold label shows 1550",
    };
    EXPECT_EQ(TraceLogLines(), expected);
}

TEST_F(MainRoadTraceTest, OffOrUnreadableStaysSilent)
{
    for (const char* value : {"off", "0", "", "false"})
    {
        UseSetting(value);
        EXPECT_FALSE(MainRoadTrace::IsOn()) << value;
        WalkTheRoad();
        EXPECT_TRUE(TraceLogLines().empty()) << value;
    }
    // A value that is neither on nor off: one warning when read, then silence.
    UseSetting("sometimes");
    WalkTheRoad();
    ASSERT_EQ(TraceLogLines().size(), 1u);
    EXPECT_EQ(TraceLogLines()[0], "1 trace-main-road is \"sometimes\", neither on nor off: the main road trace stays off");
    // The setting is read once: a change shows after a reload only.
    setenv("ORVEL_GAME_TRACE_MAIN_ROAD", "yes", 1);
    EXPECT_FALSE(MainRoadTrace::IsOn());
    MainRoadTrace::ReloadSetting();
    EXPECT_TRUE(MainRoadTrace::IsOn());
}
