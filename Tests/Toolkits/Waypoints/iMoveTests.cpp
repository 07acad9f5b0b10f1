#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Platform/Managed/String.h"
#include "ScriptAPI/Time.h"
#include "Tests/Toolkits/Waypoints/WaypointTestSupport.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/HashTween/HashTweenTexts.h"
#include "Toolkits/Waypoints/WaypointTexts.h"
#include "Toolkits/Waypoints/iMove.h"

namespace waypointtest
{
using HashTweenKit::HashTween;
using managed::Ref;
using OrvelEngine::Vector3;
using WaypointKit::iMove;

namespace
{
// Segments 10, 5 and 10 units long.
const std::vector<Vector3> kSegments = {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {20, 5, 0}};

// A segment mover whose every waypoint sends `name` with its index to the mover's own object.
Ref<iMove> SegmentMover(int loopMode, const char* name = "Reached", const std::vector<Vector3>& points = kSegments)
{
    Ref<WaypointKit::WaypointPath> path = WaypointTest::NewPath("Segments", points);
    Ref<OrvelEngine::GameObject> object = WaypointTest::NewObject("Walker");
    object->AddComponent<WaypointReceiver>();
    Ref<iMove> mover = object->AddComponent<iMove>();
    mover->path = path;
    mover->loopMode = loopMode;
    mover->waypoints = path->waypoints;
    NameEveryWaypoint(mover.Get(), static_cast<int>(points.size()), name);
    return mover;
}

Vector3 SegmentsAt(const Ref<iMove>& mover)
{
    return mover->get_transform()->get_position();
}
} // namespace

TEST_F(WaypointTest, TheSegmentMoverVisitsWaypointsByItsLoopMode)
{
    struct Case
    {
        int loopMode;
        size_t visits;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {0, 4, ReachedCalls({0, 1, 2, 3})},
        {1, 6, ReachedCalls({0, 1, 2, 3, 0, 1})},
        {2, 8, ReachedCalls({0, 1, 2, 3, 2, 1, 0, 1})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.loopMode);
        scripttest::ScriptCalls().clear();
        RecordedTimes().clear();
        Ref<iMove> mover = SegmentMover(c.loopMode);
        mover->speed = 20.0f;
        mover->BeginPath();
        RunUntil([&] { return scripttest::ScriptCalls().size() >= c.visits; });
        std::vector<std::string> calls(scripttest::ScriptCalls().begin(),
                                       scripttest::ScriptCalls().begin() + std::min(c.visits, scripttest::ScriptCalls().size()));
        EXPECT_EQ(calls, c.order);
        if (c.loopMode == 1)
        {
            // The jump back to waypoint 0 takes no tween: its messages come in the same frame.
            EXPECT_EQ(RecordedTimes()[4], RecordedTimes()[3]);
        }
        if (c.loopMode == 0)
        {
            RunSeconds(1.0);
            EXPECT_EQ(scripttest::ScriptCalls().size(), 4u);
            EXPECT_LT(PointGap(SegmentsAt(mover), kSegments[3]), 1e-4f);
            Ref<OrvelEngine::GameObject> walker = mover->get_gameObject();
            EXPECT_EQ(HashTween::Count(walker), 0);
        }
        mover->Stop();
    }
}

TEST_F(WaypointTest, TheSegmentMoverApproachesWhenAskedAndNeverRepeatsARandomWaypoint)
{
    Ref<iMove> looping = SegmentMover(1);
    looping->speed = 20.0f;
    looping->approachFirst = true;
    looping->get_transform()->set_position(Vector3(0, -10, 0));
    looping->BeginPath();
    EXPECT_TRUE(scripttest::ScriptCalls().empty());  // travelling to waypoint 0 first
    RunUntil([&] { return scripttest::ScriptCalls().size() >= 5; });
    ASSERT_GE(RecordedTimes().size(), 5u);
    EXPECT_EQ(scripttest::ScriptCalls()[0], "reached 0");
    EXPECT_GT(RecordedTimes()[4] - RecordedTimes()[3], 0.5f);  // travelled back to 0
    looping->Stop();

    scripttest::ScriptCalls().clear();
    Ref<iMove> wandering = SegmentMover(3);
    wandering->speed = 50.0f;
    wandering->BeginPath();
    RunUntil([&] { return scripttest::ScriptCalls().size() >= 12; });
    ASSERT_GE(scripttest::ScriptCalls().size(), 12u);
    for (size_t i = 1; i < scripttest::ScriptCalls().size(); ++i)
        EXPECT_NE(scripttest::ScriptCalls()[i], scripttest::ScriptCalls()[i - 1]) << i;
    wandering->Stop();
}

TEST_F(WaypointTest, SegmentsTakeTheirTimeOrTheirLengthOverTheSpeed)
{
    struct Case
    {
        int timingMode;
        float times[4];
    };
    const Case cases[] = {{0, {0, 2, 4, 6}}, {1, {0, 5, 7.5f, 12.5f}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.timingMode);
        scripttest::ScriptCalls().clear();
        RecordedTimes().clear();
        Ref<iMove> mover = SegmentMover(0);
        mover->timingMode = c.timingMode;
        mover->speed = 2.0f;
        const float begin = OrvelEngine::Time::get_time();
        mover->BeginPath();
        RunUntil([&] { return RecordedTimes().size() >= 4; }, 1000);
        ASSERT_EQ(RecordedTimes().size(), 4u);
        EXPECT_NEAR(RecordedTimes()[0], begin, 1e-4f);
        // Each segment, from its waypoint's messages to the next's (a frame to start each tween).
        for (size_t i = 1; i < 4; ++i)
            EXPECT_NEAR(RecordedTimes()[i] - RecordedTimes()[i - 1], c.times[i] - c.times[i - 1], 0.07f) << i;
        mover->Stop();
    }
}

TEST_F(WaypointTest, ANewSpeedMidSegmentPlacesTheMoverOnItsTargetAndGoesOn)
{
    Ref<iMove> mover = SegmentMover(0);
    mover->speed = 5.0f;
    mover->BeginPath();
    RunSeconds(1.0);  // halfway to waypoint 1
    EXPECT_EQ(mover->currentPoint, 1);
    mover->SetPathSpeed(10.0f);
    EXPECT_LT(PointGap(SegmentsAt(mover), kSegments[1]), 1e-4f);
    EXPECT_EQ(scripttest::ScriptCalls(), ReachedCalls({0, 1}));
    const float placed = OrvelEngine::Time::get_time();
    RunUntil([&] { return RecordedTimes().size() >= 3; });
    ASSERT_EQ(RecordedTimes().size(), 3u);
    EXPECT_NEAR(RecordedTimes()[2] - placed, 0.5f, 0.07f);  // 5 units at 10 a second
    mover->Stop();
}

TEST_F(WaypointTest, FacingSegmentsLockTheChosenAxisThroughTheUpdateMessage)
{
    Ref<iMove> mover = SegmentMover(0);
    mover->faceAlongPath = true;
    mover->lockedAxis = 2;
    mover->turnTime = 0.1f;
    mover->get_transform()->set_localEulerAngles(Vector3(0, 30, 0));
    mover->Start();
    mover->BeginPath();
    RunFrame(0.02);
    Ref<OrvelEngine::GameObject> walker = mover->get_gameObject();
    Ref<managed::Array<OrvelEngine::Component>> tweens = walker->GetComponents(managed::TypeOfClass<HashTween>());
    ASSERT_EQ(tweens->get_Length(), 1);
    Ref<HashTween> tween(managed::Cast<HashTween>((*tweens)[0].Get()));
    Ref<System::Object> update = tween->arguments->get_Item(HashTweenKit::TweenText(HashTweenTexts::kUpdateMessage));
    EXPECT_EQ(managed::Cast<System::String>(update.Get())->ToUtf8(), WaypointTexts::kAxisLockMessageName);
    mover->get_transform()->set_localEulerAngles(Vector3(10, 80, 5));
    mover->LockAxis();
    Vector3 locked = mover->get_transform()->get_localEulerAngles();
    EXPECT_NEAR(locked.x, 10.0f, 1e-3f);
    EXPECT_NEAR(locked.y, 30.0f, 1e-3f);
    EXPECT_NEAR(locked.z, 5.0f, 1e-3f);
    mover->Stop();
}

TEST_F(WaypointTest, ASegmentMoverOnAShortPathStandsAndAStoppingMessageEndsTheChain)
{
    for (int loopMode : {0, 1, 2, 3})
    {
        SCOPED_TRACE(loopMode);
        scripttest::ScriptCalls().clear();
        Ref<iMove> mover = SegmentMover(loopMode, "Reached", {{3, 0, 0}});
        mover->BeginPath();
        RunSeconds(0.2);
        EXPECT_EQ(scripttest::ScriptCalls(), ReachedCalls({0}));
        EXPECT_LT(PointGap(SegmentsAt(mover), Vector3(3, 0, 0)), 1e-4f);
    }
    EXPECT_EQ(log.Count("Walker" + std::string(WaypointTexts::kShortPathWarningTail)), 4u);

    // A waypoint's message stops the mover while the completion of the last tween started it.
    scripttest::ScriptCalls().clear();
    Ref<iMove> stopped = SegmentMover(1, "StopMover");
    stopped->speed = 20.0f;
    stopped->BeginPath();
    RunSeconds(2.0);
    EXPECT_EQ(scripttest::ScriptCalls(), std::vector<std::string>({"stop"}));
    Ref<OrvelEngine::GameObject> walker = stopped->get_gameObject();
    EXPECT_EQ(HashTween::Count(walker), 0);
    EXPECT_LT(PointGap(SegmentsAt(stopped), kSegments[0]), 1e-4f);
}
} // namespace waypointtest
