// The live touch table, the per-frame snapshot and the view touch policies.
#include "InputTestSupport.h"
#include "Runtime/Input/TouchInput.h"

using namespace inputtest;

namespace
{
typedef InputTest TouchInputTest;

std::vector<Touch> Snapshot()
{
    std::vector<Touch> touches(GetFrameTouchCount());
    for (unsigned i = 0; i < touches.size(); i++)
        EXPECT_TRUE(GetFrameTouch(i, touches[i]));
    Touch none;
    EXPECT_FALSE(GetFrameTouch(static_cast<unsigned>(touches.size()), none));
    return touches;
}

TEST_F(TouchInputTest, ATouchThatBeganAndEndedBetweenFramesIsReportedBeganThenEndedThenGone)
{
    host::HostTouch* finger = Finger(10.0, 0.0, 1.0);
    Send({finger});
    Lift(finger, host::kHostTouchEnded, 1.01);
    Send({finger});

    UpdateTouchesForFrame();
    std::vector<Touch> frame = Snapshot();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].phase, 0);
    EXPECT_EQ(frame[0].id, 0);
    // Top edge of the view: y is the screen height; x in pixels.
    EXPECT_FLOAT_EQ(frame[0].pos.x, 20.0f);
    EXPECT_FLOAT_EQ(frame[0].pos.y, 1136.0f);
    EXPECT_FLOAT_EQ(frame[0].rawPos.x, 10.0f);

    UpdateTouchesForFrame();
    frame = Snapshot();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].phase, 3);
    EXPECT_EQ(frame[0].deltaPos.x, 0.0f);
    EXPECT_EQ(frame[0].deltaPos.y, 0.0f);
    EXPECT_EQ(GetLiveTouchCount(), 0u);

    Send({});
    UpdateTouchesForFrame();
    EXPECT_EQ(GetFrameTouchCount(), 0u);
}

TEST_F(TouchInputTest, MovesWithinAFrameSumTheirDeltasAndASilentFingerIsStationary)
{
    host::HostTouch* moving = Finger(10.0, 100.0, 1.0);
    host::HostTouch* still = Finger(200.0, 100.0, 1.0);
    still->tapCount = 2;
    Send({moving, still});
    UpdateTouchesForFrame();

    moving->MoveTo(15.0, 100.0, host::kHostTouchMoved, 1.02);
    Send({moving});
    moving->MoveTo(25.0, 90.0, host::kHostTouchMoved, 1.03);
    Send({moving});
    Lift(moving, host::kHostTouchEnded, 1.04);
    Send({moving});
    UpdateTouchesForFrame();

    std::vector<Touch> frame = Snapshot();
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].phase, 3);
    EXPECT_FLOAT_EQ(frame[0].deltaPos.x, 30.0f); // (25 - 10) points x 2
    EXPECT_FLOAT_EQ(frame[0].deltaPos.y, 20.0f); // up by 10 points
    EXPECT_NEAR(frame[0].deltaTime, 0.04f, 1e-5f);
    EXPECT_EQ(frame[1].phase, 2);
    EXPECT_EQ(frame[1].deltaPos.x, 0.0f);
    EXPECT_EQ(frame[1].tapCount, 2);
    EXPECT_EQ(GetLiveTouchCount(), 1u);
}

TEST_F(TouchInputTest, AnOlderTimestampNeverMakesDeltaTimeNegative)
{
    host::HostTouch* finger = Finger(10.0, 10.0, 5.0);
    Send({finger});
    UpdateTouchesForFrame();
    finger->MoveTo(12.0, 10.0, host::kHostTouchMoved, 4.0);
    Send({finger});
    UpdateTouchesForFrame();
    std::vector<Touch> frame = Snapshot();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].deltaTime, 0.0f);
    EXPECT_EQ(frame[0].phase, 1);
}

TEST_F(TouchInputTest, The129thFingerIsIgnoredAndTheLowestFreeIndexIsReused)
{
    std::vector<host::HostTouch*> all;
    for (int i = 0; i < 129; i++)
        all.push_back(Finger(1.0 + i, 1.0, 1.0));
    Send(all);
    UpdateTouchesForFrame();
    EXPECT_EQ(GetFrameTouchCount(), 128u);

    Lift(all[5], host::kHostTouchEnded, 1.1);
    Send({all[5]});
    UpdateTouchesForFrame();
    host::HostTouch* next = Finger(300.0, 1.0, 1.2);
    Send({next});
    UpdateTouchesForFrame();
    std::vector<Touch> frame = Snapshot();
    ASSERT_EQ(frame.size(), 128u);
    EXPECT_EQ(frame[5].id, 5);
    EXPECT_EQ(frame[5].phase, 0);
    EXPECT_FLOAT_EQ(frame[5].rawPos.x, 300.0f);
}

TEST_F(TouchInputTest, ViewPoliciesIgnoreOrConvertInTheEngineView)
{
    host::TouchView toolbar(0.0, 500.0, 320.0, 68.0);
    host::TouchView banner(0.0, 0.0, 320.0, 50.0);
    SetViewTouchPolicy(&toolbar, 0);
    SetViewTouchPolicy(&banner, 1);
    host::HostTouch* onToolbar = Finger(10.0, 510.0, 1.0, &toolbar);
    host::HostTouch* onBanner = Finger(160.0, 284.0, 1.0, &banner);
    Send({onToolbar, onBanner});
    UpdateTouchesForFrame();
    std::vector<Touch> frame = Snapshot();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_FLOAT_EQ(frame[0].pos.x, 320.0f);
    EXPECT_FLOAT_EQ(frame[0].pos.y, 568.0f);

    // Any other policy converts in the touch's own view; dropping the policy does the same.
    SetViewTouchPolicy(&banner, 2);
    host::HostTouch* own = Finger(160.0, 0.0, 1.1, &banner);
    Send({own});
    UpdateTouchesForFrame();
    frame = Snapshot();
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_FLOAT_EQ(frame[1].pos.y, 1136.0f);
    DropViewTouchPolicy(&toolbar);
    DropViewTouchPolicy(&banner);
}

TEST_F(TouchInputTest, ATouchMissingFromAllTouchesIsCancelledAsStale)
{
    LogRecorder log;
    host::HostTouch* finger = Finger(10.0, 10.0, 1.0);
    host::HostTouch* other = Finger(20.0, 10.0, 1.0);
    Send({finger, other});
    UpdateTouchesForFrame();
    other->MoveTo(21.0, 10.0, host::kHostTouchMoved, 1.1);
    Send({other}, {other});
    UpdateTouchesForFrame();
    // The cancelled finger is no longer down and not reported; the other one goes on.
    std::vector<Touch> frame = Snapshot();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].id, 1);
    EXPECT_EQ(GetLiveTouchCount(), 1u);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], "Stale touch detected!");
}

// The host may list its touches in any order from frame to frame, and the set of all touches in yet another:
// each finger keeps its own record (its index and its position) and none is taken for stale.
TEST_F(TouchInputTest, FingersListedInAnotherOrderEachFrameKeepTheirOwnRecords)
{
    LogRecorder log;
    std::vector<host::HostTouch*> fingers;
    for (int i = 0; i < 6; i++)
        fingers.push_back(Finger(10.0 * (i + 1), 5.0, 1.0));
    Send(fingers);
    UpdateTouchesForFrame();
    const std::vector<std::vector<int>> orders = {{5, 4, 3, 2, 1, 0}, {2, 3, 4, 5, 0, 1}, {1, 0, 3, 2, 5, 4}, {0, 1, 2, 3, 4, 5}};
    double time = 1.0;
    for (size_t frame = 0; frame < orders.size(); frame++)
    {
        SCOPED_TRACE(frame);
        time += 0.1;
        std::vector<host::HostTouch*> batch, all;
        for (int i : orders[frame])
        {
            host::HostTouch* finger = fingers[size_t(i)];
            finger->MoveTo(finger->windowLocation.x + 1.0, 5.0, host::kHostTouchMoved, time);
            batch.push_back(finger);
            all.insert(all.begin(), finger);
        }
        Send(batch, all);
        UpdateTouchesForFrame();
        const std::vector<Touch> touches = Snapshot();
        ASSERT_EQ(touches.size(), 6u);
        for (int i = 0; i < 6; i++)
        {
            EXPECT_EQ(touches[size_t(i)].id, i);
            EXPECT_EQ(touches[size_t(i)].phase, host::kHostTouchMoved);
            EXPECT_FLOAT_EQ(touches[size_t(i)].rawPos.x, float(10.0 * (i + 1) + 1.0 + double(frame)));
        }
    }
    EXPECT_TRUE(log.messages.empty());
}
} // namespace
