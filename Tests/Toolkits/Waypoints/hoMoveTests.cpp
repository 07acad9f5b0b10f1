#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Platform/Managed/String.h"
#include "ScriptAPI/Time.h"
#include "Tests/Toolkits/Waypoints/WaypointTestSupport.h"
#include "Toolkits/HOTween/HOTween.h"
#include "Toolkits/Waypoints/hoMove.h"

namespace waypointtest
{
using managed::Ref;
using OrvelEngine::Vector3;
using WaypointKit::hoMove;

namespace
{
// Segments 10, 5 and 10 units long.
const std::vector<Vector3> kCorner = {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {20, 5, 0}};

// A mover on the corner path (straight) whose every waypoint sends "Reached" with its index (or `name`).
Ref<hoMove> CornerMover(int loopMode, const char* name = "Reached", const std::vector<Vector3>& points = kCorner)
{
    Ref<WaypointKit::WaypointPath> path = WaypointTest::NewPath("Corner", points);
    Ref<OrvelEngine::GameObject> object = WaypointTest::NewObject("Fish");
    object->AddComponent<WaypointReceiver>();
    Ref<hoMove> mover = object->AddComponent<hoMove>();
    mover->path = path;
    mover->pathShape = 0;
    mover->loopMode = loopMode;
    mover->waypoints = path->waypoints;
    NameEveryWaypoint(mover.Get(), static_cast<int>(points.size()), name);
    return mover;
}

std::vector<std::string> Reached(std::initializer_list<int> indices)
{
    return ReachedCalls(indices);
}

Vector3 PositionOf(const Ref<hoMove>& mover)
{
    return mover->get_transform()->get_position();
}

float Gap(Vector3 a, Vector3 b)
{
    return PointGap(a, b);
}
} // namespace

TEST_F(WaypointTest, AStraightPathIsWalkedOnTimeWithItsMessagesAndWait)
{
    Ref<hoMove> mover = CornerMover(0);
    mover->waitTimes = managed::Array<float>::New(4);
    (*mover->waitTimes)[1] = 1.0f;
    const float begin = OrvelEngine::Time::get_time();
    mover->BeginPath();
    ASSERT_EQ(scripttest::ScriptCalls(), Reached({0}));

    // Segment starts (time, from, to) as the path says: 10 units in 2 s, a 1 s wait, 5 units, 10 units.
    struct Leg
    {
        float start;
        float end;
        Vector3 from;
        Vector3 to;
    };
    const Leg legs[] = {{0, 2, kCorner[0], kCorner[1]}, {2, 3, kCorner[1], kCorner[1]},
                        {3, 4, kCorner[1], kCorner[2]}, {4, 6, kCorner[2], kCorner[3]}};
    for (int frame = 0; frame < 350; ++frame)
    {
        RunFrame(0.02);
        const float now = OrvelEngine::Time::get_time() - begin;
        const Vector3 at = PositionOf(mover);
        for (const Leg& leg : legs)
        {
            if (now <= leg.start + 0.03f || now >= leg.end - 0.03f)
                continue;
            const float along = leg.end - leg.start <= 0.0f || Gap(leg.from, leg.to) == 0.0f ? 0.0f : 5.0f * (now - leg.start);
            const float length = Gap(leg.from, leg.to);
            const Vector3 expected = length == 0.0f ? leg.from
                                                    : Vector3(leg.from.x + (leg.to.x - leg.from.x) * along / length,
                                                              leg.from.y + (leg.to.y - leg.from.y) * along / length, 0.0f);
            ASSERT_LT(Gap(at, expected), 1e-3f) << "frame " << frame << " at " << now;
        }
    }
    EXPECT_EQ(scripttest::ScriptCalls(), Reached({0, 1, 2, 3}));
    ASSERT_EQ(RecordedTimes().size(), 4u);
    const float times[] = {0.0f, 2.0f, 4.0f, 6.0f};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(RecordedTimes()[i] - begin, times[i], 0.021f) << i;
    EXPECT_EQ(mover->tween.Get(), nullptr);
    EXPECT_LT(Gap(PositionOf(mover), kCorner[3]), 1e-4f);
}

TEST_F(WaypointTest, TheMoverTimesSegmentsBySpeedOrByShareOfThePass)
{
    struct Case
    {
        int timingMode;
        float speed;
        int ease;
        float times[4];
        float halfwayShare;  // distance share of the first segment halfway through its time
    };
    const Case cases[] = {
        {1, 5.0f, 1, {0, 2, 3, 5}, 0.5f},    // speed: linear whatever the ease
        {0, 10.0f, 1, {0, 4, 6, 10}, 0.25f}, // time: length shares, eased (quadratic in)
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.timingMode);
        scripttest::ScriptCalls().clear();
        RecordedTimes().clear();
        const float begin = OrvelEngine::Time::get_time();
        Ref<hoMove> mover = CornerMover(0);
        mover->timingMode = c.timingMode;
        mover->speed = c.speed;
        mover->ease = c.ease;
        mover->BeginPath();
        RunSeconds(c.times[1] / 2.0);
        EXPECT_NEAR(PositionOf(mover).x, 10.0f * c.halfwayShare, 0.15f);
        RunUntil([&] { return scripttest::ScriptCalls().size() == 4; });
        ASSERT_EQ(RecordedTimes().size(), 4u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(RecordedTimes()[i] - begin, c.times[i], 0.05f) << i;
        mover->Stop();
    }
}

TEST_F(WaypointTest, SpeedChangesScaleTheTweensTimeForTheRestOfThePass)
{
    struct Case
    {
        int timingMode;
        float expected;
    };
    for (const Case c : {Case{1, 2.0f}, Case{0, 0.5f}})
    {
        SCOPED_TRACE(c.timingMode);
        Ref<hoMove> mover = CornerMover(2);
        mover->timingMode = c.timingMode;
        mover->BeginPath();
        mover->SetPathSpeed(10.0f);
        EXPECT_FLOAT_EQ(mover->tween->get_timeScale(), c.expected);
        for (float bad : {0.0f, -3.0f, NAN, INFINITY})
        {
            mover->SetPathSpeed(bad);
            EXPECT_EQ(mover->tween->get_timeScale(), 0.0f) << bad;
        }
        mover->SetPathSpeed(10.0f);
        // The ping-pong's backward pass makes a new tween: it keeps the scale.
        Ref<HOTweenKit::Tweener> first = mover->tween;
        RunUntil([&] { return mover->tween.Get() != first.Get() && mover->tween != nullptr; });
        ASSERT_NE(mover->tween, nullptr);
        EXPECT_TRUE(mover->reversing);
        EXPECT_FLOAT_EQ(mover->tween->get_timeScale(), c.expected);
        mover->Stop();
    }

    // A mover begun at speed 0 stands still until it gets a usable speed.
    Ref<hoMove> stalled = CornerMover(0);
    stalled->speed = 0.0f;
    stalled->BeginPath();
    RunSeconds(0.5);
    EXPECT_EQ(PositionOf(stalled).x, 0.0f);
    stalled->SetPathSpeed(5.0f);
    RunSeconds(1.0);
    EXPECT_NEAR(PositionOf(stalled).x, 5.0f, 0.15f);
}

TEST_F(WaypointTest, LoopModesVisitTheWaypointsInTheirOrder)
{
    struct Case
    {
        int loopMode;
        bool closeLoop;
        std::vector<std::string> visits;
    };
    const Case cases[] = {
        {0, false, Reached({0, 1, 2, 3})},
        {1, false, Reached({0, 1, 2, 3, 0, 1, 2})},
        {1, true, Reached({0, 1, 2, 3, 0, 1})},
        {2, false, Reached({0, 1, 2, 3, 2, 1, 0, 1})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.loopMode << " " << c.closeLoop);
        scripttest::ScriptCalls().clear();
        RecordedTimes().clear();
        Ref<hoMove> mover = CornerMover(c.loopMode);
        mover->closeLoop = c.closeLoop;
        mover->BeginPath();
        RunUntil([&] { return scripttest::ScriptCalls().size() >= c.visits.size(); }, 1500);
        RunSeconds(0.1);
        std::vector<std::string> seen = scripttest::ScriptCalls();
        seen.resize(std::min(seen.size(), c.visits.size()));
        EXPECT_EQ(seen, c.visits);
        if (c.loopMode == 1)
        {
            // Without closing, waypoint 0 follows waypoint 3 at once; closing walks the 20-unit segment.
            const float gap = RecordedTimes()[4] - RecordedTimes()[3];
            EXPECT_NEAR(gap, c.closeLoop ? Gap(kCorner[3], kCorner[0]) / 5.0f : 0.0f, 0.05f);
        }
        if (c.loopMode == 0)
        {
            EXPECT_EQ(mover->tween.Get(), nullptr);
        }
        mover->Stop();
    }
}

TEST_F(WaypointTest, RandomPassesVisitEveryWaypointFromWhereTheMoverStands)
{
    Ref<hoMove> mover = CornerMover(3);
    mover->random = managed::New<System::Random>(7);
    mover->BeginPath();
    std::vector<int> visits;
    std::vector<Vector3> standing;
    size_t seen = 0;
    RunUntil([&] {
        while (seen < scripttest::ScriptCalls().size())
        {
            visits.push_back(std::stoi(scripttest::ScriptCalls()[seen].substr(8)));
            standing.push_back(PositionOf(mover));
            EXPECT_EQ(mover->currentPoint, visits.back());
            ++seen;
        }
        return visits.size() >= 13;
    }, 4000);
    ASSERT_GE(visits.size(), 13u);
    EXPECT_EQ(visits[0], 0);
    // Passes share their turning waypoint: entries 0-3, 3-6, 6-9, 9-12.
    for (size_t pass = 0; pass + 3 < 13; pass += 3)
    {
        std::set<int> all(visits.begin() + static_cast<long>(pass), visits.begin() + static_cast<long>(pass) + 4);
        EXPECT_EQ(all.size(), 4u) << "pass at " << pass;
    }
    for (size_t i = 1; i < visits.size(); ++i)
        EXPECT_NE(visits[i], visits[i - 1]);
    for (size_t i = 0; i < visits.size(); ++i)
        EXPECT_LT(Gap(standing[i], kCorner[static_cast<size_t>(visits[i])]), 0.11f) << i;
}

TEST_F(WaypointTest, TheApproachCurvesIntoTheFirstWaypointAndClears)
{
    Ref<hoMove> mover = CornerMover(0);
    mover->pathShape = 1;
    mover->approachFirst = true;
    mover->get_transform()->set_position(Vector3(0.0f, -10.0f, 0.0f));
    mover->BeginPath();
    EXPECT_TRUE(scripttest::ScriptCalls().empty());
    const float begin = OrvelEngine::Time::get_time();
    RunUntil([&] { return !scripttest::ScriptCalls().empty(); });
    ASSERT_EQ(scripttest::ScriptCalls(), Reached({0}));
    EXPECT_NEAR(RecordedTimes()[0] - begin, 2.0f, 0.3f) << "about 10 units at 5 per second";
    EXPECT_FALSE(mover->approachFirst);
    EXPECT_LT(Gap(PositionOf(mover), kCorner[0]), 1e-3f);
    RunUntil([&] { return scripttest::ScriptCalls().size() == 4; });
    EXPECT_EQ(scripttest::ScriptCalls(), Reached({0, 1, 2, 3}));
}

TEST_F(WaypointTest, PausesHoldTheMoverAndResumesWalkOn)
{
    // A pause during a wait ends the wait; the resume walks on at once.
    Ref<hoMove> waiting = CornerMover(0);
    waiting->waitTimes = managed::Array<float>::New(4);
    (*waiting->waitTimes)[0] = 5.0f;
    waiting->BeginPath();
    RunSeconds(0.5);
    waiting->Pause();
    RunSeconds(1.0);
    EXPECT_EQ(PositionOf(waiting).x, 0.0f);
    waiting->Resume();
    RunSeconds(1.0);
    EXPECT_NEAR(PositionOf(waiting).x, 5.0f, 0.15f);

    // A pause mid-segment stops the object; the resume continues the same segment.
    Ref<hoMove> walking = CornerMover(0);
    walking->BeginPath();
    RunSeconds(1.0);
    walking->Pause();
    const float held = PositionOf(walking).x;
    RunSeconds(1.0);
    EXPECT_EQ(PositionOf(walking).x, held);
    EXPECT_TRUE(walking->tween->get_isPaused());
    walking->Resume();
    RunSeconds(0.5);
    EXPECT_NEAR(PositionOf(walking).x, held + 2.5f, 0.15f);
}

TEST_F(WaypointTest, AFishStandsThenWalksAndHearsTheLastWaypoint)
{
    Ref<hoMove> fish = CornerMover(0, "");
    Ref<WaypointKit::WaypointMessageOptions> last = fish->GetWaypointEvent(3, 0);
    last->messageNames->set_Item(0, managed::InternLiteral("Arrived"));
    last->valueKinds->set_Item(0, 0);
    fish->waitTimes = managed::Array<float>::New(1);
    (*fish->waitTimes)[0] = 2.0f;
    const float begin = OrvelEngine::Time::get_time();
    fish->BeginPath();
    EXPECT_EQ(fish->waitTimes->get_Length(), 4) << "extended with zeros";
    RunSeconds(1.9);
    EXPECT_TRUE(fish->tween->get_isPaused());
    EXPECT_EQ(PositionOf(fish).x, 0.0f);
    RunUntil([&] { return !scripttest::ScriptCalls().empty(); });
    EXPECT_EQ(scripttest::ScriptCalls(), (std::vector<std::string>{"arrived"}));
    EXPECT_NEAR(RecordedTimes()[0] - begin, 7.0f, 0.05f);
}

TEST_F(WaypointTest, ShortOrBrokenPathsLeaveTheMoverStandingWithAnError)
{
    // One waypoint: placed there, its messages once, a warning, idle (no endless restart).
    Ref<hoMove> single = CornerMover(1, "Reached", {{3, 4, 0}});
    single->BeginPath();
    RunSeconds(0.2);
    EXPECT_EQ(scripttest::ScriptCalls(), Reached({0}));
    EXPECT_EQ(PositionOf(single).x, 3.0f);
    EXPECT_EQ(single->tween.Get(), nullptr);
    EXPECT_EQ(log.Count("Fish has a path of fewer than two waypoints; it stands at its first waypoint."), 1u);

    // No path: the warning only.
    Ref<hoMove> pathless = NewObject("Lost")->AddComponent<hoMove>();
    pathless->BeginPath();
    EXPECT_EQ(log.Count("Lost has no path to walk."), 1u);

    // A null waypoint or a current point off the path: the mover's routine ends in the runtime's error before
    // any tween is made; the object stays where it was and the frame goes on.
    for (int currentPoint : {0, 9})
    {
        SCOPED_TRACE(currentPoint);
        Ref<hoMove> broken = CornerMover(0);
        if (currentPoint == 0)
            (*broken->path->waypoints)[2] = nullptr;
        broken->currentPoint = currentPoint;
        broken->get_transform()->set_position(Vector3(7.0f, 7.0f, 7.0f));
        broken->BeginPath();
        RunSeconds(0.2);
        EXPECT_EQ(broken->tween.Get(), nullptr);
        EXPECT_EQ(PositionOf(broken).x, 7.0f);
        broken->Stop();
    }
    RunSeconds(0.1);
}

TEST_F(WaypointTest, AMoverStoppedOnItsWayBackStartsForward)
{
    Ref<hoMove> mover = CornerMover(2);
    mover->reversing = true;
    mover->BeginPath();
    EXPECT_FALSE(mover->reversing);
    RunUntil([&] { return scripttest::ScriptCalls().size() == 2; });
    EXPECT_EQ(scripttest::ScriptCalls(), Reached({0, 1}));
}

TEST_F(WaypointTest, MoversSurviveBeingStoppedFromTheirOwnMessagesAndRoutines)
{
    // A receiver that stops and resets the mover (a recycled fish) while its messages go out.
    for (const char* receiver : {"StopMover", "RecycleMover"})
    {
        SCOPED_TRACE(receiver);
        scripttest::ScriptCalls().clear();
        Ref<hoMove> fish = CornerMover(1, "Reached");
        Ref<WaypointKit::WaypointMessageOptions> record = fish->GetWaypointEvent(1, 1);
        record->messageNames->set_Item(1, managed::InternLiteral(receiver));
        fish->BeginPath();
        RunSeconds(2.5);
        EXPECT_EQ(fish->tween.Get(), nullptr);
        EXPECT_EQ(scripttest::ScriptCalls().back(), std::string(receiver == std::string("StopMover") ? "stop" : "recycle"));
        const size_t calls = scripttest::ScriptCalls().size();
        RunSeconds(1.0);
        EXPECT_EQ(scripttest::ScriptCalls().size(), calls) << "nothing runs after the stop";
        // The mover starts again cleanly from its first waypoint.
        fish->Reset();
        fish->BeginPath();
        RunSeconds(0.1);
        EXPECT_NE(fish->tween.Get(), nullptr);
        fish->Stop();
    }

    // Stop from one of the mover's own coroutines.
    Ref<hoMove> self = CornerMover(1);
    self->BeginPath();
    RunSeconds(0.5);
    self->StartCoroutine([](Ref<hoMove> mover) -> managed::Enumerator {
        mover->Stop();
        co_yield nullptr;
    }(self));
    RunSeconds(0.5);
    EXPECT_EQ(self->tween.Get(), nullptr);
    EXPECT_EQ(HOTweenKit::HOTween::Manager().Count(), 0u);
}
} // namespace waypointtest
