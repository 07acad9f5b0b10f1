// Game, fixed and unscaled clocks over a fake real-time clock; the settings' serialized form and repair.
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "PlayerTestSupport.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"

using namespace playertest;

namespace
{
typedef FrameTest TimeManagerTest;

int CountFixedSteps(TimeManager& time)
{
    int steps = 0;
    while (time.AdvanceFixedStep())
        steps++;
    return steps;
}

TEST_F(TimeManagerTest, AfterAResetTheFirstFrameStandsStillAndTheSecondAdvancesOneDefaultFrame)
{
    Tick(5.0);
    EXPECT_EQ(time->GetFrameCount(), 1);
    EXPECT_EQ(time->GetCurTime(), 0.0);
    // Exactly one fixed step runs at fixed time 0.
    EXPECT_EQ(CountFixedSteps(*time), 1);
    EXPECT_EQ(time->GetFixedTime().m_CurFrameTime, 0.0);

    Tick(5.0);
    EXPECT_EQ(time->GetFrameCount(), 2);
    EXPECT_NEAR(time->GetCurTime(), 0.02, 1e-9);
    EXPECT_EQ(CountFixedSteps(*time), 1);
    EXPECT_FALSE(time->IsUsingFixedTimeStep());

    // From here on game time follows the clock.
    Tick(0.1);
    EXPECT_NEAR(time->GetCurTime(), 0.12, 1e-9);
    EXPECT_NEAR(time->GetDeltaTime(), 0.1, 1e-6);
    EXPECT_EQ(CountFixedSteps(*time), 5);
    // Unscaled time counts from the reset, also across the frames that stood still.
    EXPECT_NEAR(time->GetUnscaledTime(), 10.1, 1e-9);
    Tick(0.25);
    EXPECT_NEAR(time->GetUnscaledDeltaTime(), 0.25, 1e-9);
}

double g_SteppedNow = 0.0;
double SteppedNow() { return g_SteppedNow; }

// A clock stepped by whole frames from 0 gives the same times to the bit however long the run took before it
// started, and wherever the real clock stood: the player's reproducible runs rest on it.
TEST_F(TimeManagerTest, AClockStartedHereGivesTheSameTimesWhateverTheRealClockReadBefore)
{
    struct Run
    {
        double realReading;
        std::vector<double> times, realtimes;
        std::vector<float> deltas;
    };
    Run runs[] = {{0.7312}, {3.0000001}, {12345.678}};
    for (Run& run : runs)
    {
        FakeNow() = run.realReading;
        time->ResetClocks();
        FakeNow() += 0.0421; // the first level's load
        g_SteppedNow = 0.0;
        time->StartClockHere(&SteppedNow);
        EXPECT_EQ(time->GetRealtimeSinceStartup(), 0.0);
        for (int frame = 0; frame < 200; ++frame)
        {
            time->Update();
            while (time->AdvanceFixedStep())
            {
            }
            run.times.push_back(time->GetCurTime());
            run.deltas.push_back(time->GetDeltaTime());
            run.realtimes.push_back(time->GetRealtimeSinceStartup());
            g_SteppedNow += 1.0 / 60.0;
        }
        time->SetClock(&FakeClock);
    }
    for (const Run& run : {runs[1], runs[2]})
    {
        SCOPED_TRACE(run.realReading);
        EXPECT_EQ(run.times, runs[0].times);
        EXPECT_EQ(run.deltas, runs[0].deltas);
        EXPECT_EQ(run.realtimes, runs[0].realtimes);
    }
    EXPECT_NEAR(runs[0].times.back(), 0.02 + 198.0 / 60.0, 1e-9);
}

TEST_F(TimeManagerTest, FrameLengthsFollowScaleAndLimits)
{
    struct Case
    {
        const char* name;
        float scale;
        double realSeconds;
        double expectedAdvance;
    };
    const Case cases[] = {
        {"a 2-second frame is capped", 1.0f, 2.0, 1.0 / 3.0},
        {"capped frames are scaled too", 0.5f, 2.0, 0.5 / 3.0},
        {"half speed", 0.5f, 0.1, 0.05},
        {"two updates within 1e-5 s", 1.0f, 1e-6, 1e-5},
        {"standing still", 0.0f, 0.1, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        time->ResetClocks();
        WarmUp();
        time->SetTimeScale(c.scale);
        const double before = time->GetCurTime();
        Tick(c.realSeconds);
        EXPECT_NEAR(time->GetCurTime() - before, c.expectedAdvance, 1e-6);
        time->SetTimeScale(1.0f);
    }
}

TEST_F(TimeManagerTest, ACappedFrameRunsWholeFixedStepsBehindGameTime)
{
    WarmUp();
    Tick(2.0);
    const int steps = CountFixedSteps(*time);
    EXPECT_EQ(steps, 16);
    EXPECT_LE(steps, 17);
    EXPECT_LE(time->GetFixedTime().m_CurFrameTime, time->GetCurTime());
    EXPECT_GT(time->GetFixedTime().m_CurFrameTime + 0.02, time->GetCurTime());
}

TEST_F(TimeManagerTest, ScaleZeroThenOneContinuesWithoutAJump)
{
    WarmUp();
    Tick(0.1);
    CountFixedSteps(*time);
    const double stopped = time->GetCurTime();
    time->SetTimeScale(0.0f);
    Tick(0.1);
    Tick(3.0);
    EXPECT_EQ(time->GetCurTime(), stopped);
    EXPECT_EQ(time->GetDeltaTime(), 0.0f);
    EXPECT_EQ(CountFixedSteps(*time), 0);

    time->SetTimeScale(1.0f);
    Tick(0.05);
    EXPECT_NEAR(time->GetCurTime(), stopped + 0.05, 1e-9);
}

TEST_F(TimeManagerTest, SmoothedDeltaFollowsTheScaledDeltas)
{
    WarmUp();
    time->SetTimeScale(0.5f);
    Tick(0.1);
    EXPECT_NEAR(time->GetSmoothDeltaTime(), 0.05, 1e-6);
    Tick(0.2);
    EXPECT_NEAR(time->GetDeltaTime(), 0.1, 1e-6);
    EXPECT_GT(time->GetSmoothDeltaTime(), 0.05f);
    EXPECT_LT(time->GetSmoothDeltaTime(), 0.1f);
}

TEST_F(TimeManagerTest, LevelLoadAndPauseKeepTheWaitingTimeOut)
{
    WarmUp();
    Tick(0.1);
    const double before = time->GetCurTime();
    const float delta = time->GetDeltaTime();
    time->NotifyLevelLoaded();
    Tick(4.0);
    EXPECT_EQ(time->GetFrameCount(), 4);
    EXPECT_EQ(time->GetCurTime(), before);
    EXPECT_EQ(time->GetDeltaTime(), delta);
    Tick(4.0);
    EXPECT_NEAR(time->GetCurTime(), before + 0.02, 1e-9);

    time->SetTimeScale(2.0f);
    time->NotifyPauseChanged();
    const double paused = time->GetCurTime();
    Tick(30.0);
    EXPECT_NEAR(time->GetCurTime(), paused + 0.04, 1e-9);
    Tick(0.1);
    EXPECT_NEAR(time->GetCurTime(), paused + 0.24, 1e-6);
}

std::vector<UInt8> WriteSettings(TimeManager& time)
{
    std::vector<UInt8> bytes;
    MemoryCacheWriter sink(bytes);
    BinaryWriteTransfer writer(0);
    writer.GetCacheWriter().InitWrite(sink);
    time.TransferWrite(writer);
    writer.GetCacheWriter().CompleteWriting();
    return bytes;
}

void ReadSettings(TimeManager& time, float fixed, float maximum, float scale)
{
    std::vector<UInt8> bytes(12);
    memcpy(bytes.data(), &fixed, 4);
    memcpy(bytes.data() + 4, &maximum, 4);
    memcpy(bytes.data() + 8, &scale, 4);
    MemoryCacheReader source(bytes);
    BinaryReadTransfer reader(0);
    reader.GetCacheReader().InitRead(source, 0, bytes.size());
    time.TransferRead(reader);
    time.CheckConsistency();
    time.FinishLoad(0);
}

TEST_F(TimeManagerTest, SettingsAreThreeFloatsAndReadBackRepaired)
{
    std::vector<UInt8> bytes = WriteSettings(*time);
    ASSERT_EQ(bytes.size(), 12u);
    uint32_t bits[3];
    memcpy(bits, bytes.data(), 12);
    EXPECT_EQ(bits[0], 0x3ca3d70au); // 0.02
    EXPECT_EQ(bits[1], 0x3eaaaaabu); // 1/3
    EXPECT_EQ(bits[2], 0x3f800000u); // 1
    TypeTree root;
    TypeTreeTransfer typeTree(root, 0);
    typeTree.Transfer(*time, "Base");
    EXPECT_EQ(DescribeTypeTree(root), "Base TimeManager 12 0 0x0\n"
                                      "  Fixed Timestep float 4 1 0x800\n"
                                      "  Maximum Allowed Timestep float 4 2 0x800\n"
                                      "  m_TimeScale float 4 3 0x800\n");

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float fixed, maximum, scale;
        float expectedFixed, expectedMaximum, expectedScale;
    };
    const Case cases[] = {
        {0.0f, 0.5f, 1.0f, 0.0001f, 0.5f, 1.0f},
        {20.0f, 0.5f, 2.0f, 10.0f, 10.0f, 2.0f},
        {0.05f, 0.01f, 1.0f, 0.05f, 0.05f, 1.0f},
        {nan, inf, nan, 0.02f, 1.0f / 3.0f, 1.0f},
        {-inf, nan, inf, 0.02f, 1.0f / 3.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.fixed << " " << c.maximum << " " << c.scale);
        ReadSettings(*time, c.fixed, c.maximum, c.scale);
        EXPECT_EQ(time->GetFixedDeltaTime(), c.expectedFixed);
        EXPECT_EQ(time->GetMaximumDeltaTime(), c.expectedMaximum);
        EXPECT_EQ(time->GetTimeScale(), c.expectedScale);
        EXPECT_EQ(time->GetFixedTime().m_InvDeltaTime, 1.0f / c.expectedFixed);
    }
}

TEST_F(TimeManagerTest, ANonFiniteScaleNeverMakesGameTimeNaN)
{
    WarmUp();
    time->SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(time->GetTimeScale(), 1.0f);
    Tick(0.1);
    EXPECT_TRUE(std::isfinite(time->GetCurTime()));
    EXPECT_EQ(CountFixedSteps(*time), 5);
}
} // namespace
