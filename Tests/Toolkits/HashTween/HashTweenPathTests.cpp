#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Tests/Toolkits/HashTween/HashTweenTestSupport.h"
#include "Toolkits/HashTween/HashTweenTexts.h"

namespace tweentest
{
using HashTweenKit::HashTween;
using HashTweenKit::PathSpline;
using managed::Ref;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using Points = HashTween::Points;
namespace texts = HashTweenTexts;

namespace
{
Ref<Points> PathPoints(const std::vector<Vector3>& points)
{
    Ref<Points> array = Points::New(static_cast<int32_t>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        (*array)[static_cast<int32_t>(i)] = points[i];
    return array;
}

std::string PathRaised(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const managed::ManagedException& e)
    {
        return e.Object()->GetClass()->fullName;
    }
    return "";
}

void PathExpectNear(Vector3 actual, Vector3 expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The uniform Catmull-Rom segment in double precision, written out independently of the kit.
Vector3 PathCatmullRom(const std::vector<Vector3>& c, double t)
{
    int sections = static_cast<int>(c.size()) - 3;
    int i = std::min(static_cast<int>(std::floor(t * sections)), sections - 1);
    double u = t * sections - i;
    auto axis = [&](auto pick) {
        double a = pick(c[i]), b = pick(c[i + 1]), cc = pick(c[i + 2]), d = pick(c[i + 3]);
        return static_cast<float>(0.5 * (2 * b + (-a + cc) * u + (2 * a - 5 * b + 4 * cc - d) * u * u +
                                         (-a + 3 * b - 3 * cc + d) * u * u * u));
    };
    return Vector3(axis([](Vector3 v) { return static_cast<double>(v.x); }),
                   axis([](Vector3 v) { return static_cast<double>(v.y); }),
                   axis([](Vector3 v) { return static_cast<double>(v.z); }));
}

Vector3 PathDirection(Vector3 v)
{
    float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return Vector3(v.x / length, v.y / length, v.z / length);
}
} // namespace

class HashTweenPathTest : public HashTweenTest
{
public:
    Ref<OrvelEngine::GameObject> Standing(Vector3 position)
    {
        Ref<OrvelEngine::GameObject> object = NewObject("Walker");
        Ref<Transform> transform = object->get_transform();
        transform->set_localScale(Vector3(1, 1, 1));
        transform->set_position(position);
        return object;
    }
    // The tween of `object` after its first frame.
    Ref<HashTween> FirstFrame(OrvelEngine::GameObject* object)
    {
        RunFrame(0.02);
        Ref<managed::Array<HashTween>> tweens = TweensOf(object);
        return tweens->get_Length() > 0 ? Ref<HashTween>((*tweens)[0]) : nullptr;
    }
    static std::vector<Vector3> Controls(HashTween* tween)
    {
        std::vector<Vector3> controls;
        for (Vector3 point : *tween->vector3Values)
            controls.push_back(point);
        return controls;
    }
};

TEST_F(HashTweenPathTest, TheSplinePassesThroughItsPointsAndOwnsItsCopy)
{
    Ref<Points> twoPoints = PathPoints({{0, 0, 0}, {10, 0, 0}});
    Ref<Points> two = HashTween::PathControlPoints(twoPoints);
    Ref<PathSpline> straight = managed::New<PathSpline>(two.Get());
    EXPECT_EQ(straight->Interpolate(0.0f), Vector3(0, 0, 0));
    PathExpectNear(straight->Interpolate(1.0f), Vector3(10, 0, 0), 1e-5f);
    PathExpectNear(straight->Interpolate(0.5f), Vector3(5, 0, 0), 1e-5f);
    EXPECT_GT(straight->Interpolate(1.5f).x, 10.0f);  // past the end: the last cubic, no index error
    EXPECT_EQ(PathRaised([&] { straight->Interpolate(-0.1f); }), "System.IndexOutOfRangeException");
    EXPECT_EQ(PathRaised([&] { straight->Interpolate(NAN); }), "");  // the defined conversion: segment 0
    EXPECT_EQ(PathRaised([] { managed::New<PathSpline>(nullptr); }), "System.NullReferenceException");

    Ref<Points> threePoints = PathPoints({{0, 0, 0}, {4, 2, 0}, {8, 0, 1}});
    Ref<Points> three = HashTween::PathControlPoints(threePoints);
    Ref<PathSpline> bent = managed::New<PathSpline>(three.Get());
    EXPECT_EQ(bent->Interpolate(0.5f), Vector3(4, 2, 0));
    (*three)[2] = Vector3(100, 100, 100);  // the caller's array changes; the curve does not
    EXPECT_EQ(bent->Interpolate(0.5f), Vector3(4, 2, 0));

    // A closed path leaves its joint in the direction it arrives.
    Ref<Points> loopPoints = PathPoints({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}});
    Ref<Points> loop = HashTween::PathControlPoints(loopPoints);
    EXPECT_EQ((*loop)[0], Vector3(10, 10, 0));
    EXPECT_EQ((*loop)[5], Vector3(10, 0, 0));
    Ref<PathSpline> closed = managed::New<PathSpline>(loop.Get());
    Vector3 leaving = PathDirection(closed->Interpolate(0.001f) - closed->Interpolate(0.0f));
    Vector3 arriving = PathDirection(closed->Interpolate(1.0f) - closed->Interpolate(0.999f));
    PathExpectNear(leaving, arriving, 0.05f);  // an open curve would leave along +x
}

TEST_F(HashTweenPathTest, PathTweensBuildTheirControlPointsFromWhereTheObjectStands)
{
    const Vector3 a(0, 0, 0), b(10, 0, 0), c(0, 5, 0), d(10, 10, 0);
    struct Case
    {
        const char* name;
        Vector3 standing;
        std::vector<Vector3> path;
        bool approach;
        std::vector<Vector3> controls;
    };
    const Case cases[] = {
        {"on A", a, {a, b}, true, {a * 2.0f - b, a, b, b * 2.0f - a}},
        {"from C", c, {a, b}, true, {c * 2.0f - a, c, a, b, b * 2.0f - a}},
        {"no approach", c, {a, b}, false, {a * 2.0f - b, a, b, b * 2.0f - a}},
        {"closed", a, {a, b, d, a}, true, {d, a, b, d, a, b}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        Ref<OrvelEngine::GameObject> walker = Standing(test.standing);
        Ref<Points> path = PathPoints(test.path);
        MoveTo(walker, {{texts::kPath, Ref<System::Object>(path.Get())},
                        {texts::kApproachPath, Boxed(test.approach)},
                        {texts::kDuration, Boxed(1.0f)},
                        {texts::kEasing, Boxed(HashTweenKit::EaseType::Linear)}});
        Ref<HashTween> tween = FirstFrame(walker);
        ASSERT_NE(tween, nullptr);
        EXPECT_EQ(Controls(tween), test.controls);
        // The first step stands the object on the path's start (the approach starts where it stood).
        EXPECT_EQ(walker->get_transform()->get_position(), test.controls[1]);
        HashTween::Stop(walker);
    }
}

TEST_F(HashTweenPathTest, AOnePointPathIsRefusedAndABadPathAbandonsTheStart)
{
    Ref<OrvelEngine::GameObject> walker = Standing(Vector3(0, 0, 0));
    Ref<Points> one = PathPoints({{5, 0, 0}});
    MoveTo(walker, {{texts::kPath, Ref<System::Object>(one.Get())}});
    RunFrame(0.02);
    RunFrame(0.02);
    EXPECT_EQ(log.Count(std::string(texts::kPathTooShortMessage)), 1u);
    EXPECT_EQ(HashTween::Count(), 0);
    EXPECT_EQ(TweensOf(walker)->get_Length(), 0);

    // An empty array or a value of another type: the start fails, nothing moves.
    Ref<Points> empty = PathPoints({});
    MoveTo(walker, {{texts::kPath, Ref<System::Object>(empty.Get())}});
    MoveTo(walker, {{texts::kPath, Text("nowhere")}});
    for (int frame = 0; frame < 5; ++frame)
        RunFrame(0.02);
    EXPECT_EQ(walker->get_transform()->get_position(), Vector3(0, 0, 0));
}

TEST_F(HashTweenPathTest, SpeedIsOverTheStretchTravelledAndTransformPathsAreFrozen)
{
    Ref<OrvelEngine::GameObject> walker = Standing(Vector3(0, 0, 0));
    Ref<Points> straight = PathPoints({{0, 0, 0}, {10, 0, 0}});
    MoveTo(walker, {{texts::kPath, Ref<System::Object>(straight.Get())}, {texts::kSpeed, Boxed(1.0f)}});
    Ref<HashTween> tween = FirstFrame(walker);
    ASSERT_NE(tween, nullptr);
    EXPECT_NEAR(tween->duration, 10.0f, 1e-3f);
    HashTween::Stop(walker);

    Ref<OrvelEngine::GameObject> first = Standing(Vector3(0, 0, 0));
    Ref<OrvelEngine::GameObject> second = Standing(Vector3(0, 0, 4));
    Ref<HashTween::Transforms> marks = HashTween::Transforms::New(2);
    (*marks)[0] = first->get_transform();
    (*marks)[1] = second->get_transform();
    Ref<OrvelEngine::GameObject> rider = Standing(Vector3(0, 0, 0));
    MoveTo(rider, {{texts::kPath, Ref<System::Object>(marks.Get())},
                   {texts::kDuration, Boxed(0.1f)},
                   {texts::kEasing, Boxed(HashTweenKit::EaseType::Linear)}});
    RunFrame(0.02);
    second->get_transform()->set_position(Vector3(50, 50, 50));  // too late to bend the path
    for (int frame = 0; frame < 10; ++frame)
        RunFrame(0.02);
    PathExpectNear(rider->get_transform()->get_position(), Vector3(0, 0, 4), 1e-5f);
}

TEST_F(HashTweenPathTest, FacingAlongThePathLooksAheadByTheLeadFraction)
{
    Ref<OrvelEngine::GameObject> walker = Standing(Vector3(0, 0, 0));
    Ref<Points> path = PathPoints({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    MoveTo(walker, {{texts::kPath, Ref<System::Object>(path.Get())},
                    {texts::kFacePath, Boxed(true)},
                    {texts::kLeadFraction, Boxed(0.1f)},
                    {texts::kEasing, Boxed(HashTweenKit::EaseType::Linear)}});
    Ref<HashTween> tween = FirstFrame(walker);
    ASSERT_NE(tween, nullptr);
    auto lookAt = [&] { return managed::Unbox<Vector3>(tween->arguments->get_Item(Text(texts::kLookAt))); };
    struct Case
    {
        float percentage, ahead;
    };
    for (Case c : {Case{0.5f, 0.6f}, Case{0.9f, 1.0f}, Case{0.95f, 1.0f}})
    {
        tween->percentage = c.percentage;
        tween->StepPath();
        PathExpectNear(lookAt(), tween->pathSpline->Interpolate(c.ahead), 1e-5f);
    }
    PathExpectNear(lookAt(), Vector3(10, 10, 0), 1e-5f);
}

TEST_F(HashTweenPathTest, AnEasedPathTweenFollowsTheCurveFrameByFrameAndEndsOnTheLastPoint)
{
    const std::vector<Vector3> points = {{0, 0, 0}, {4, 3, 0}, {8, 0, 2}};
    Ref<OrvelEngine::GameObject> walker = Standing(points[0]);
    Ref<Points> path = PathPoints(points);
    MoveTo(walker, {{texts::kPath, Ref<System::Object>(path.Get())},
                    {texts::kDuration, Boxed(2.0f)},
                    {texts::kEasing, Boxed(HashTweenKit::EaseType::SineInOut)}});
    const std::vector<Vector3> controls = {points[0] * 2.0f - points[1], points[0], points[1], points[2],
                                           points[2] * 2.0f - points[1]};
    const double pi = 3.14159265358979323846;
    for (int k = 0; k < 100; ++k)
    {
        RunFrame(0.02);
        double eased = -0.5 * (std::cos(pi * k * 0.01) - 1.0);
        SCOPED_TRACE(k);
        PathExpectNear(walker->get_transform()->get_position(), PathCatmullRom(controls, eased), 1e-5f);
    }
    for (int frame = 0; frame < 3; ++frame)
        RunFrame(0.02);
    PathExpectNear(walker->get_transform()->get_position(), points[2], 1e-5f);
    EXPECT_EQ(TweensOf(walker)->get_Length(), 0);
}

TEST_F(HashTweenPathTest, PathUtilitiesMeasureAndPlaceOnTheSameCurve)
{
    Ref<Points> straight = PathPoints({{0, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(HashTween::MeasurePath(straight), 10.0f, 1e-4f);
    EXPECT_EQ(HashTween::PathPointAt(straight, 0.5f), Vector3(5, 0, 0));
    Ref<Points> three = PathPoints({{0, 0, 0}, {4, 2, 0}, {8, 0, 1}});
    EXPECT_EQ(HashTween::PathPointAt(three, 0.5f), Vector3(4, 2, 0));

    Ref<Points> closed = PathPoints({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}});
    Ref<Points> open = PathPoints({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0.001f}});
    EXPECT_GT(std::fabs(HashTween::MeasurePath(closed) - HashTween::MeasurePath(open)), 0.01f);

    // A Transform path is the positions it has at the call.
    Ref<HashTween::Transforms> marks = HashTween::Transforms::New(3);
    for (int32_t i = 0; i < 3; ++i)
    {
        Ref<OrvelEngine::GameObject> mark = Standing((*three)[i]);
        (*marks)[i] = mark->get_transform();
    }
    EXPECT_EQ(HashTween::MeasurePath(marks), HashTween::MeasurePath(three));
    EXPECT_EQ(HashTween::PathPointAt(marks, 0.3f), HashTween::PathPointAt(three, 0.3f));

    Ref<OrvelEngine::GameObject> placed = Standing(Vector3(0, 0, 0));
    placed->get_transform()->set_eulerAngles(Vector3(0, 45, 0));
    HashTween::PlaceOnPath(placed, three, 1.0f);
    PathExpectNear(placed->get_transform()->get_position(), Vector3(8, 0, 1), 1e-5f);
    EXPECT_NEAR(placed->get_transform()->get_eulerAngles().y, 45.0f, 1e-3f);
    Ref<Transform> placedTransform = placed->get_transform();
    HashTween::PlaceOnPath(placedTransform, marks, 0.0f);
    EXPECT_EQ(placed->get_transform()->get_position(), Vector3(0, 0, 0));

    // Fewer than two points has no curve: the index error, nothing moved.
    Ref<Points> single = PathPoints({{3, 3, 3}});
    EXPECT_EQ(PathRaised([&] { HashTween::MeasurePath(single); }), "System.IndexOutOfRangeException");
    EXPECT_EQ(PathRaised([&] { HashTween::PlaceOnPath(placed, single, 0.5f); }), "System.IndexOutOfRangeException");
    EXPECT_EQ(placed->get_transform()->get_position(), Vector3(0, 0, 0));
    EXPECT_EQ(PathRaised([&] { HashTween::PathPointAt(three, -0.5f); }), "System.IndexOutOfRangeException");
}
} // namespace tweentest
