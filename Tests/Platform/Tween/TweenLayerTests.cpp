#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Platform/Tween/TweenEase.h"
#include "Platform/Tween/TweenManager.h"

namespace
{
using tween::PathShape;
using tween::PathTween;
using tween::PathTweenSettings;
using tween::TweenPath;
using tween::Vec3;

// A property that remembers every value written to it.
struct RecordedProperty
{
    Vec3 value;
    std::vector<Vec3> writes;
    std::vector<bool> looked;
    Vec3 lastLook;
};

class RecordingTarget : public tween::TweenTarget
{
public:
    explicit RecordingTarget(std::shared_ptr<RecordedProperty> property) : property_(std::move(property)) {}
    Vec3 Read() override { return property_->value; }
    void Write(Vec3 value, const Vec3* lookAt) override
    {
        property_->value = value;
        property_->writes.push_back(value);
        property_->looked.push_back(lookAt != nullptr);
        if (lookAt)
            property_->lastLook = *lookAt;
    }

private:
    std::shared_ptr<RecordedProperty> property_;
};

// Segments 10, 5 and 10 units long.
std::vector<Vec3> StraightCorner() { return {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {20, 5, 0}}; }

std::shared_ptr<PathTween> MakeTween(std::shared_ptr<RecordedProperty> property, TweenPath path, float durationOrSpeed,
                                     PathTweenSettings settings = {}, int64_t key = 1, const char* name = "position")
{
    return std::make_shared<PathTween>(key, name, std::move(path), durationOrSpeed, settings,
                                       std::make_unique<RecordingTarget>(property));
}

// Steps at 50 frames per second until the tween completes; the game seconds it took.
float RunToCompletion(PathTween& tween)
{
    int frames = 0;
    while (!tween.IsComplete() && frames < 100000)
    {
        tween.Step(0.02f);
        ++frames;
    }
    return frames * 0.02f;
}

TEST(TweenLayer, PartialPathsTakeTheirLengthShareOfTheDuration)
{
    struct Case
    {
        bool speedBased;
        float durationOrSpeed;
        int from;
        int to;
        float expected;
    };
    const Case cases[] = {
        {true, 5.0f, 0, 1, 2.0f},  {true, 5.0f, 1, 2, 1.0f},   {true, 5.0f, 2, 3, 2.0f},
        {true, 5.0f, -1, -1, 5.0f}, {false, 10.0f, 0, 1, 4.0f}, {false, 10.0f, 1, 2, 2.0f},
        {false, 10.0f, 2, -1, 4.0f}, {false, 10.0f, 3, 3, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.speedBased << " " << c.from << ".." << c.to);
        auto property = std::make_shared<RecordedProperty>();
        PathTweenSettings settings;
        settings.speedBased = c.speedBased;
        auto tween = MakeTween(property, TweenPath(StraightCorner(), PathShape::Straight, false), c.durationOrSpeed,
                               settings);
        ASSERT_TRUE(tween->UsePartialPath(c.from, c.to));
        EXPECT_NEAR(tween->PortionDuration(), c.expected, 1e-4f);
        EXPECT_NEAR(RunToCompletion(*tween), c.expected, 0.021f);
        const Vec3 end = StraightCorner()[c.to == -1 ? 3 : c.to];
        EXPECT_NEAR(property->value.x, end.x, 1e-4f);
        EXPECT_NEAR(property->value.y, end.y, 1e-4f);
    }
}

TEST(TweenLayer, PointsOffThePathAreRefused)
{
    auto property = std::make_shared<RecordedProperty>();
    auto tween = MakeTween(property, TweenPath(StraightCorner(), PathShape::Straight, false), 1.0f);
    EXPECT_FALSE(tween->UsePartialPath(0, 4));
    EXPECT_FALSE(tween->UsePartialPath(-2, 1));
    EXPECT_NEAR(tween->PortionDuration(), 1.0f, 1e-6f);
}

TEST(TweenLayer, CurvedPathsMoveAtConstantSpeed)
{
    // A two-point curve with doubled ends is the segment itself.
    const TweenPath line({{0, 0, 0}, {10, 0, 0}}, PathShape::Curved, false);
    EXPECT_NEAR(line.Length(), 10.0f, 1e-4f);

    auto property = std::make_shared<RecordedProperty>();
    PathTweenSettings settings;
    settings.speedBased = true;
    const std::vector<Vec3> bent = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 5}};
    auto tween = MakeTween(property, TweenPath(bent, PathShape::Curved, false), 5.0f, settings);
    RunToCompletion(*tween);
    ASSERT_GT(property->writes.size(), 10u);
    // Every frame covers 0.1 units of arc; chords may be a little shorter where the curve bends.
    for (size_t i = 1; i + 1 < property->writes.size(); ++i)
        EXPECT_NEAR(tween::Distance(property->writes[i - 1], property->writes[i]), 0.1f, 0.005f) << i;
    // The curve passes through the points.
    EXPECT_NEAR(tween::Distance(tween->Path().PointAtDistance(tween->Path().DistanceAt(2)), bent[2]), 0.0f, 1e-4f);
}

TEST(TweenLayer, ALookUpFromTheLastSampleFindsThePointTheWholeSearchFinds)
{
    // Repeated points make steps of no length: equal table entries, where a walk could stop on the wrong one.
    const std::vector<Vec3> bent = {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 5}, {0, 10, 5}};
    for (const PathShape shape : {PathShape::Curved, PathShape::Straight})
    {
        const TweenPath path(bent, shape, false);
        const float length = path.Length();
        // Small steps both ways, jumps across the table, the ends, and the exact distance of a point.
        std::vector<float> distances;
        for (float d = 0.0f; d <= length; d += 0.37f)
            distances.push_back(d);
        for (float d = length; d >= 0.0f; d -= 0.41f)
            distances.push_back(d);
        for (const float d : {0.9f * length, 0.1f * length, length, -1.0f, 2.0f * length, path.DistanceAt(2), 5.0f,
                              path.DistanceAt(4), path.DistanceAt(1), 0.5f * length, NAN})
            distances.push_back(d);
        size_t sample = 0;
        for (const float d : distances)
        {
            SCOPED_TRACE(testing::Message() << static_cast<int>(shape) << " at " << d);
            const Vec3 plain = path.PointAtDistance(d);
            const Vec3 hinted = path.PointAtDistance(d, sample);
            EXPECT_EQ(hinted.x, plain.x);
            EXPECT_EQ(hinted.y, plain.y);
            EXPECT_EQ(hinted.z, plain.z);
        }
    }
}

TEST(TweenLayer, ClosedPathsWrapThroughTheirFirstPoint)
{
    const std::vector<Vec3> square = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    const TweenPath open(square, PathShape::Curved, false);
    const TweenPath closed(square, PathShape::Curved, true);
    EXPECT_EQ(closed.PointCount(), 5u);
    EXPECT_NEAR(tween::Distance(closed.Point(4), square[0]), 0.0f, 0.0f);
    EXPECT_GT(closed.DistanceAt(3), open.Length() * 1.001f) << "the wrapped neighbours bend the first segment";
    EXPECT_NEAR(TweenPath(square, PathShape::Straight, true).Length(), 40.0f, 1e-4f);
}

TEST(TweenLayer, RelativePathsShiftOntoTheStartValueAndLocksKeepItsCoordinates)
{
    auto property = std::make_shared<RecordedProperty>();
    property->value = {1, 2, 3};
    PathTweenSettings settings;
    settings.relative = true;
    settings.lockPositionAxes = tween::kAxisY;
    auto tween = MakeTween(property, TweenPath({{0, 0, 0}, {10, 4, 0}}, PathShape::Straight, false), 1.0f, settings);
    RunToCompletion(*tween);
    EXPECT_NEAR(property->writes.front().x, 1.0f, 0.3f);
    for (const Vec3& w : property->writes)
        EXPECT_EQ(w.y, 2.0f);
    EXPECT_NEAR(property->value.x, 11.0f, 1e-4f);
    EXPECT_NEAR(property->value.z, 3.0f, 1e-4f);
}

TEST(TweenLayer, OrientationLooksAheadInTheDirectionOfMotion)
{
    EXPECT_EQ(PathTween::ClampLookAhead(0.0f), 0.0001f);
    EXPECT_EQ(PathTween::ClampLookAhead(5.0f), 0.9999f);
    EXPECT_EQ(PathTween::ClampLookAhead(NAN), 0.0001f);

    auto property = std::make_shared<RecordedProperty>();
    PathTweenSettings settings;
    settings.orientToPath = true;
    settings.lookAhead = 0.1f;
    auto tween = MakeTween(property, TweenPath({{0, 0, 0}, {0, 0, 10}}, PathShape::Straight, false), 1.0f, settings);
    tween->Step(0.25f);
    ASSERT_TRUE(property->looked.back());
    EXPECT_NEAR(property->lastLook.z, 3.5f, 1e-4f);
    ASSERT_TRUE(tween->UsePartialPath(1, 0));
    tween->Step(0.25f);
    EXPECT_LT(property->lastLook.z, property->value.z) << "walking back looks back";
}

TEST(TweenLayer, TimeScaleAndPauseHoldTheTween)
{
    auto property = std::make_shared<RecordedProperty>();
    auto tween = MakeTween(property, TweenPath({{0, 0, 0}, {10, 0, 0}}, PathShape::Straight, false), 1.0f);
    for (float bad : {0.0f, -1.0f, NAN, INFINITY})
    {
        tween->SetTimeScale(bad);
        EXPECT_EQ(tween->TimeScale(), 0.0f);
        tween->Step(0.5f);
        EXPECT_EQ(tween->Elapsed(), 0.0f);
    }
    tween->SetTimeScale(2.0f);
    tween->Step(0.25f);
    EXPECT_NEAR(property->value.x, 5.0f, 1e-4f);
    tween->Pause();
    tween->Step(0.25f);
    EXPECT_NEAR(property->value.x, 5.0f, 1e-4f);
    tween->Play();
    tween->Step(0.25f);
    EXPECT_TRUE(tween->IsComplete());

    PathTweenSettings speedBased;
    speedBased.speedBased = true;
    auto stalled = MakeTween(property, TweenPath({{0, 0, 0}, {10, 0, 0}}, PathShape::Straight, false), 0.0f,
                             speedBased);
    stalled->Step(1.0f);
    EXPECT_FALSE(stalled->IsComplete());
    EXPECT_FALSE(std::isnan(property->value.x));
}

TEST(TweenLayer, ThereAndBackLoopsEndWhereTheyStarted)
{
    auto property = std::make_shared<RecordedProperty>();
    PathTweenSettings settings;
    settings.loops = 2;
    settings.loopType = 1;
    auto tween = MakeTween(property, TweenPath({{0, 0, 0}, {10, 0, 0}}, PathShape::Straight, false), 1.0f, settings);
    tween->Step(1.5f);
    EXPECT_NEAR(property->value.x, 5.0f, 1e-4f);
    EXPECT_NEAR(RunToCompletion(*tween), 0.5f, 0.021f);
    EXPECT_NEAR(property->value.x, 0.0f, 1e-4f);
}

// Plays that end within one step are counted at once: a duration too small to change the elapsed time never let
// a step end, and one far below a step took a turn for each play.
TEST(TweenLayer, AStepCountsEveryPlayItEndsAtOnce)
{
    struct Case
    {
        float duration;
        int loops;
        float step, wantX;
        bool complete;
    };
    const Case cases[] = {
        {1e-30f, -1, 0.02f, -1.0f, false}, {1e-6f, 2000000000, 0.02f, -1.0f, false}, {1e-6f, 3, 0.02f, 10.0f, true},
        {0.3f, -1, 1.0f, 10.0f * (1.0f - 0.1f / 0.3f), false}, {0.3f, 4, 1.0f, 10.0f * (1.0f - 0.1f / 0.3f), false},
        {0.3f, 3, 1.0f, 10.0f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.duration << " x " << c.loops);
        auto property = std::make_shared<RecordedProperty>();
        PathTweenSettings settings;
        settings.loops = c.loops;
        settings.loopType = 1;
        auto tween = MakeTween(property, TweenPath({{0, 0, 0}, {10, 0, 0}}, PathShape::Straight, false), c.duration,
                               settings);
        tween->Step(c.step);
        EXPECT_EQ(tween->IsComplete(), c.complete);
        if (c.wantX >= 0.0f)
            EXPECT_NEAR(property->value.x, c.wantX, 1e-3f);
        EXPECT_GE(property->value.x, 0.0f);
        EXPECT_LE(property->value.x, 10.0f);
    }
}

TEST(TweenLayer, EasesRunFromZeroToOne)
{
    for (int ease = 0; ease < tween::kEaseCount; ++ease)
    {
        SCOPED_TRACE(ease);
        EXPECT_NEAR(tween::Ease(ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(tween::Ease(ease, 1.0f), 1.0f, 1e-6f);
        if (ease % 3 == 0 && ease > 0)
        {
            EXPECT_NEAR(tween::Ease(ease, 0.5f), 0.5f, 1e-6f) << "in-out curves are symmetric";
        }
    }
    EXPECT_EQ(tween::Ease(1, 0.5f), 0.25f);
    EXPECT_EQ(tween::Ease(2, 0.5f), 0.75f);
    EXPECT_EQ(tween::Ease(99, 0.3f), 0.3f);
    EXPECT_EQ(tween::Ease(-4, 0.3f), 0.3f);
}

TEST(TweenLayer, TheManagerOverwritesKillsPausesAndPlaysByTarget)
{
    tween::TweenManager manager;
    manager.SetOverwrite(true);
    auto a = std::make_shared<RecordedProperty>();
    auto b = std::make_shared<RecordedProperty>();
    const TweenPath path({{0, 0, 0}, {10, 0, 0}}, PathShape::Straight, false);
    auto older = MakeTween(a, path, 1.0f, {}, 7, "position");
    auto other = MakeTween(a, path, 1.0f, {}, 7, "localScale");
    auto elsewhere = MakeTween(b, path, 1.0f, {}, 8, "position");
    manager.Add(older);
    manager.Add(other);
    manager.Add(elsewhere);
    auto newer = MakeTween(a, path, 2.0f, {}, 7, "position");
    manager.Add(newer);
    EXPECT_TRUE(older->IsKilled());
    EXPECT_FALSE(other->IsKilled());
    EXPECT_FALSE(elsewhere->IsKilled());
    manager.Update(0.1f);
    EXPECT_EQ(manager.Count(), 3u);

    manager.Pause(7);
    EXPECT_TRUE(newer->IsPaused());
    EXPECT_TRUE(other->IsPaused());
    EXPECT_FALSE(elsewhere->IsPaused());
    manager.Play(7);
    EXPECT_FALSE(newer->IsPaused());

    manager.Kill(7);
    EXPECT_TRUE(newer->IsKilled());
    EXPECT_EQ(manager.Count(), 1u);
}
// A target whose write runs an action on the manager, as a script's setter may.
class ActingTarget : public tween::TweenTarget
{
public:
    ActingTarget(std::shared_ptr<RecordedProperty> property, std::function<void()> action)
        : property_(std::move(property)), action_(std::move(action))
    {
    }
    Vec3 Read() override { return property_->value; }
    void Write(Vec3 value, const Vec3*) override
    {
        property_->value = value;
        property_->writes.push_back(value);
        if (action_)
            std::exchange(action_, nullptr)();
    }

private:
    std::shared_ptr<RecordedProperty> property_;
    std::function<void()> action_;
};

TEST(TweenLayer, AWriteThatKillsOrAddsTweensTakesEffectFromTheNextTween)
{
    enum class Act { KillLater, KillAll, KillItself, Add };
    struct Case
    {
        Act act;
        size_t laterWrites;       // in the first update, by the tween listed after the acting one
        size_t listed;            // after the first update
        size_t actingWrites;      // after the second
        size_t addedWrites;       // after the second
    };
    const Case cases[] = {
        {Act::KillLater, 0, 1, 2, 0},
        {Act::KillAll, 0, 0, 1, 0},
        {Act::KillItself, 1, 1, 1, 0},
        {Act::Add, 1, 3, 2, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.act));
        tween::TweenManager manager;
        const TweenPath path({{0, 0, 0}, {10, 0, 0}}, PathShape::Straight, false);
        auto acting = std::make_shared<RecordedProperty>();
        auto later = std::make_shared<RecordedProperty>();
        auto added = std::make_shared<RecordedProperty>();
        std::shared_ptr<PathTween> addedTween = MakeTween(added, path, 1.0f, {}, 3);
        auto action = [&manager, act = c.act, addedTween] {
            switch (act)
            {
            case Act::KillLater: manager.Kill(2); break;
            case Act::KillAll: manager.KillAll(); break;
            case Act::KillItself: manager.Kill(1); break;
            case Act::Add: manager.Add(addedTween); break;
            }
        };
        // Only the manager holds the acting tween: it must outlive its own write.
        manager.Add(std::make_shared<PathTween>(1, "position", path, 1.0f, PathTweenSettings{},
                                                std::make_unique<ActingTarget>(acting, action)));
        manager.Add(MakeTween(later, path, 1.0f, {}, 2));
        manager.Update(0.5f);
        EXPECT_EQ(acting->writes.size(), 1u);
        EXPECT_EQ(later->writes.size(), c.laterWrites);
        EXPECT_TRUE(added->writes.empty()) << "a tween added during an update starts at the next";
        EXPECT_EQ(manager.Count(), c.listed);
        manager.Update(0.25f);
        EXPECT_EQ(acting->writes.size(), c.actingWrites);
        EXPECT_EQ(added->writes.size(), c.addedWrites);
    }
}
} // namespace
