#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Runtime/Player/TimeManager.h"
#include "Tests/Toolkits/HashTween/HashTweenTestSupport.h"
#include "Toolkits/HashTween/HashTweenTexts.h"

namespace tweentest
{
using HashTweenKit::EaseType;
using HashTweenKit::HashTween;
using managed::Ref;
using OrvelEngine::Vector3;
namespace texts = HashTweenTexts;

namespace
{
// The curves written out again, in double precision, from their definitions.
double LifecycleBounce(double x)
{
    if (x < 1 / 2.75)
        return 7.5625 * x * x;
    if (x < 2 / 2.75)
        return 7.5625 * (x - 1.5 / 2.75) * (x - 1.5 / 2.75) + 0.75;
    if (x < 2.5 / 2.75)
        return 7.5625 * (x - 2.25 / 2.75) * (x - 2.25 / 2.75) + 0.9375;
    return 7.5625 * (x - 2.625 / 2.75) * (x - 2.625 / 2.75) + 0.984375;
}

double LifecycleClosedForm(EaseType type, double v)
{
    const double pi = 3.14159265358979;
    switch (type)
    {
    case EaseType::Linear:
        return std::fmin(std::fmax(v, 0.0), 1.0);
    case EaseType::QuadraticInOut:
        return v < 0.5 ? 2 * v * v : 1 - std::pow(-2 * v + 2, 2) / 2;
    case EaseType::ExponentialOut:
        return 1 - std::pow(2.0, -10 * v);
    case EaseType::BackOut:
        return 1 + 2.70158 * std::pow(v - 1, 3) + 1.70158 * std::pow(v - 1, 2);
    case EaseType::BounceOut:
        return LifecycleBounce(v);
    case EaseType::ElasticOut:
        return v == 0 ? 0 : std::pow(2.0, -10 * v) * std::sin((v - 0.075) * 2 * pi / 0.3) + 1;
    case EaseType::Spring:
    {
        double t = std::fmin(std::fmax(v, 0.0), 1.0);
        return (std::sin(t * pi * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2) + t) * (1 + 1.2 * (1 - t));
    }
    default:
        return NAN;
    }
}

bool LifecycleNear(Vector3 actual, Vector3 expected)
{
    auto close = [](float a, float e) { return std::fabs(a - e) <= 1e-4f + 1e-5f * std::fabs(e); };
    return close(actual.x, expected.x) && close(actual.y, expected.y) && close(actual.z, expected.z);
}
} // namespace

class HashTweenLifecycleTest : public HashTweenTest
{
public:
    Ref<OrvelEngine::GameObject> Receiver(const char* name)
    {
        Ref<OrvelEngine::GameObject> object = NewObject(name);
        Ref<TweenReceiver> receiver = object->AddComponent<TweenReceiver>();
        EXPECT_NE(receiver, nullptr);
        return object;
    }
    // Frames of 0.02 s until the complete message arrives (or the limit); the positions after each.
    std::vector<Vector3> RunUntilDone(OrvelEngine::GameObject* object, int limit = 200)
    {
        std::vector<Vector3> positions;
        for (int frame = 0; frame < limit && CallCount("done") == 0; ++frame)
        {
            RunFrame(0.02);
            positions.push_back(object->get_transform()->get_position());
        }
        return positions;
    }
};

TEST_F(HashTweenLifecycleTest, MoveToFollowsEachCurveFrameByFrameAndEndsOnTheEndPointOnce)
{
    const Vector3 end(10.0f, -4.0f, 2.0f);
    for (EaseType type : {EaseType::Linear, EaseType::QuadraticInOut, EaseType::ExponentialOut, EaseType::BackOut,
                          EaseType::BounceOut, EaseType::ElasticOut, EaseType::Spring})
    {
        SCOPED_TRACE(static_cast<int>(type));
        scripttest::ScriptCalls().clear();
        Ref<OrvelEngine::GameObject> cube = Receiver("Cube");
        MoveTo(cube, {{texts::kPosition, Boxed(end)},
                                       {texts::kDuration, Boxed(1.0f)},
                                       {texts::kEasing, Boxed(type)},
                                       {texts::kCompleteMessage, Text("OnTweenDone")}});
        std::vector<Vector3> positions = RunUntilDone(cube);
        ASSERT_EQ(CallCount("done"), 1);
        // The step of frame k applies the progress before that frame's time is added.
        for (size_t k = 0; k + 2 < positions.size(); ++k)
        {
            double f = LifecycleClosedForm(type, static_cast<double>(k) * 0.02);
            Vector3 expected(static_cast<float>(10.0 * f), static_cast<float>(-4.0 * f), static_cast<float>(2.0 * f));
            ASSERT_TRUE(LifecycleNear(positions[k], expected)) << "frame " << k;
        }
        EXPECT_EQ(positions.back(), end);
        EXPECT_GE(positions.size(), 50u);
        EXPECT_LE(positions.size(), 52u);
        RunFrame(0.02);
        EXPECT_EQ(CallCount("done"), 1);
        EXPECT_EQ(HashTween::Count(), 0);
        EXPECT_EQ(TweensOf(cube)->get_Length(), 0);
    }
}

TEST_F(HashTweenLifecycleTest, TheFirstStepAppliesTheStartAndSendsTheUpdateMessage)
{
    Ref<OrvelEngine::GameObject> cube = Receiver("Cube");
    MoveTo(cube, {{texts::kPosition, Boxed(Vector3(1, 0, 0))},
                                   {texts::kStartMessage, Text("OnTweenStart")},
                                   {texts::kUpdateMessage, Text("OnTweenUpdate")}});
    RunFrame(0.02);
    EXPECT_EQ(CallCount("start"), 1);
    EXPECT_EQ(CallCount("update"), 1);
    EXPECT_EQ(cube->get_transform()->get_position(), Vector3(0, 0, 0));
}

TEST_F(HashTweenLifecycleTest, AZeroDurationCompletesAtTheEndEvenWithoutTime)
{
    Ref<OrvelEngine::GameObject> cube = Receiver("Cube");
    MoveTo(cube, {{texts::kPosition, Boxed(Vector3(3, 0, 0))}, {texts::kDuration, Boxed(0.0f)},
                                   {texts::kCompleteMessage, Text("OnTweenDone")}});
    RunFrame(0.0);
    RunFrame(0.0);
    EXPECT_EQ(CallCount("done"), 1);
    EXPECT_EQ(cube->get_transform()->get_position(), Vector3(3, 0, 0));
}

TEST_F(HashTweenLifecycleTest, PingPongComesBackTheSameWayWithMessagesOncePerPass)
{
    Ref<OrvelEngine::GameObject> cube = Receiver("Cube");
    MoveTo(cube, {{texts::kPosition, Boxed(Vector3(10, 0, 0))},
                                   {texts::kDuration, Boxed(0.2f)},
                                   {texts::kEasing, Boxed(EaseType::Linear)},
                                   {texts::kLooping, Text("pingpong")},
                                   {texts::kStartMessage, Text("OnTweenStart")},
                                   {texts::kCompleteMessage, Text("OnTweenDone")}});
    std::vector<float> xs;
    for (int frame = 0; frame < 24; ++frame)
    {
        RunFrame(0.02);
        xs.push_back(cube->get_transform()->get_position().x);
    }
    EXPECT_EQ(CallCount("done"), 2);
    EXPECT_EQ(CallCount("start"), 3);
    // Forward 0, 1, 2 ... then backward from 10 through the same points.
    EXPECT_NEAR(xs[1], 1.0f, 1e-4f);
    auto ten = std::find(xs.begin(), xs.end(), 10.0f);
    ASSERT_NE(ten, xs.end());
    auto back = std::find_if(ten, xs.end(), [](float x) { return x < 9.5f; });
    ASSERT_NE(back, xs.end());
    EXPECT_NEAR(*back, 9.0f, 1e-4f);
    EXPECT_EQ(HashTween::Count(), 1);
}

TEST_F(HashTweenLifecycleTest, ADelayShiftsTheCurveAndRealTimeRunsAtTimeScaleZero)
{
    Ref<OrvelEngine::GameObject> late = Receiver("Late");
    MoveTo(late, {{texts::kPosition, Boxed(Vector3(10, 0, 0))},
                                   {texts::kEasing, Boxed(EaseType::Linear)},
                                   {texts::kDelay, Boxed(0.5f)}});
    Ref<OrvelEngine::GameObject> real = Receiver("Real");
    MoveTo(real, {{texts::kPosition, Boxed(Vector3(10, 0, 0))},
                                   {texts::kEasing, Boxed(EaseType::Linear)},
                                   {texts::kRealTime, Boxed(true)}});
    time->SetTimeScale(0.0f);
    for (int frame = 0; frame < 11; ++frame)
        RunFrame(0.02);
    EXPECT_NEAR(real->get_transform()->get_position().x, 2.0f, 0.05f);
    EXPECT_EQ(late->get_transform()->get_position().x, 0.0f);
    time->SetTimeScale(1.0f);
    int firstMove = -1;
    for (int frame = 0; frame < 40 && firstMove < 0; ++frame)
    {
        RunFrame(0.02);
        if (late->get_transform()->get_position().x > 0.0f)
            firstMove = frame;
    }
    // Half a second at 0.02 s a frame: the start comes about 25 frames in, and moves the frame after.
    EXPECT_GE(firstMove, 24);
    EXPECT_LE(firstMove, 27);
}

TEST_F(HashTweenLifecycleTest, AnIdenticalRelaunchLeavesTheFirstAndAChangedOneReplacesIt)
{
    Ref<OrvelEngine::GameObject> cube = Receiver("Cube");
    auto launch = [&](float x) {
        MoveTo(cube, {{texts::kPosition, Boxed(Vector3(x, 0, 0))},
                                       {texts::kStartMessage, Text("OnTweenStart")}});
    };
    launch(5.0f);
    RunFrame(0.02);
    Ref<HashTween> first = (*TweensOf(cube))[0];
    for (int frame = 0; frame < 3; ++frame)
    {
        launch(5.0f);
        RunFrame(0.02);
    }
    EXPECT_EQ(CallCount("start"), 4);
    ASSERT_EQ(TweensOf(cube)->get_Length(), 1);
    EXPECT_EQ((*TweensOf(cube))[0].Get(), first.Get());
    EXPECT_EQ(HashTween::Count(), 1);
    launch(8.0f);
    RunFrame(0.02);
    ASSERT_EQ(TweensOf(cube)->get_Length(), 1);
    EXPECT_NE((*TweensOf(cube))[0].Get(), first.Get());
    EXPECT_EQ(HashTween::Count(), 1);
}

TEST_F(HashTweenLifecycleTest, ATweenThatEndsTakesItsOwnTableEvenWhenAnotherSharesItsId)
{
    // Two objects launched with the same explicit id; the short one ends first.
    Ref<OrvelEngine::GameObject> quick = Receiver("Quick");
    Ref<OrvelEngine::GameObject> slow = Receiver("Slow");
    MoveTo(quick, {{texts::kPosition, Boxed(Vector3(1, 0, 0))}, {texts::kDuration, Boxed(0.1f)},
                   {texts::kId, Text("shared")}, {texts::kCompleteMessage, Text("OnTweenDone")}});
    MoveTo(slow, {{texts::kPosition, Boxed(Vector3(1, 0, 0))}, {texts::kDuration, Boxed(5.0f)},
                  {texts::kId, Text("shared")}});
    RunUntilDone(quick, 50);
    ASSERT_EQ(CallCount("done"), 1);
    ASSERT_EQ(HashTween::Count(), 1);
    Ref<HashTween::Hashtable> left(managed::Cast<HashTween::Hashtable>(HashTween::Registry()->get_Item(0).Get()));
    EXPECT_EQ(left->get_Item(Text(texts::kTarget)).Get(), static_cast<System::Object*>(slow.Get()));
}

TEST_F(HashTweenLifecycleTest, ANonStringMessageDropsTheTweenAndItsTable)
{
    Ref<OrvelEngine::GameObject> cube = Receiver("Cube");
    MoveTo(cube, {{texts::kPosition, Boxed(Vector3(5, 0, 0))}, {texts::kStartMessage, Boxed(3.0f)}});
    RunFrame(0.02);
    EXPECT_EQ(log.Count(std::string(texts::kMessageNotStringError)), 1u);
    EXPECT_EQ(HashTween::Count(), 0);
    RunFrame(0.02);
    EXPECT_EQ(TweensOf(cube)->get_Length(), 0);
}

TEST_F(HashTweenLifecycleTest, ACompleteReceiverMayDestroyTheObjectOrStopItsTweens)
{
    for (const char* message : {"DestroyOwner", "StopOwner"})
    {
        SCOPED_TRACE(message);
        Ref<OrvelEngine::GameObject> cube = Receiver("Cube");
        MoveTo(cube, {{texts::kPosition, Boxed(Vector3(1, 0, 0))}, {texts::kDuration, Boxed(0.04f)},
                                       {texts::kLooping, Boxed(HashTweenKit::LoopType::Loop)},
                                       {texts::kCompleteMessage, Text(message)}});
        for (int frame = 0; frame < 6; ++frame)
            RunFrame(0.02);
        EXPECT_EQ(scripttest::ScriptCalls().size(), 1u);
        if (std::string(message) == "StopOwner")
        {
            EXPECT_EQ(HashTween::Count(), 0);
            EXPECT_EQ(TweensOf(cube)->get_Length(), 0);
        }
        else
        {
            // A destroyed object's tween leaves its table until everything is stopped.
            EXPECT_FALSE(OrvelEngine::Object::op_Implicit(cube));
            EXPECT_EQ(HashTween::Count(), 1);
            HashTween::Stop();
            EXPECT_EQ(HashTween::Count(), 0);
        }
        scripttest::ScriptCalls().clear();
    }
}

TEST_F(HashTweenLifecycleTest, MoveByInSelfSpaceFollowsTheObjectsOwnAxes)
{
    Ref<OrvelEngine::GameObject> cube = Receiver("Cube");
    cube->get_transform()->set_eulerAngles(Vector3(0, 90, 0));
    MoveBy(cube, {{texts::kAmount, Boxed(Vector3(0, 0, 10))}, {texts::kDuration, Boxed(0.1f)},
                                   {texts::kCompleteMessage, Text("OnTweenDone")}});
    RunUntilDone(cube);
    Vector3 at = cube->get_transform()->get_position();
    EXPECT_NEAR(at.x, 10.0f, 0.05f);
    EXPECT_NEAR(at.z, 0.0f, 1e-3f);
}

TEST_F(HashTweenLifecycleTest, SpeedSetsTheDurationFromTheDistance)
{
    Ref<OrvelEngine::GameObject> cube = Receiver("Cube");
    MoveTo(cube, {{texts::kPosition, Boxed(Vector3(10, 0, 0))}, {texts::kSpeed, Boxed(2.0f)}});
    Ref<OrvelEngine::GameObject> still = Receiver("Still");
    MoveTo(still, {{texts::kPosition, Boxed(Vector3(0, 0, 0))}, {texts::kSpeed, Boxed(2.0f)}});
    RunFrame(0.02);
    EXPECT_FLOAT_EQ((*TweensOf(cube))[0]->duration, 5.0f);
    EXPECT_EQ((*TweensOf(still))[0]->duration, 0.0f);
}
} // namespace tweentest
