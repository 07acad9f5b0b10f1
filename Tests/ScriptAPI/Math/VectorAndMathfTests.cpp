// The script vectors and Mathf: the thresholds, tolerances, clamps and rounding scripts observe,
// and the inputs where a plain C++ expression would be undefined (run under the undefined-behaviour
// sanitizer with float-cast-overflow).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Invoke.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Math/Vector4.h"
#include "Tests/ScriptAPI/Math/MathTestSupport.h"

namespace vectortests
{
using OrvelEngine::Mathf;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using OrvelEngine::Vector4;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(ScriptVectorTest, NormalisingDividesOnlyAboveTheThreshold)
{
    struct Case
    {
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{1e-6f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{1e-5f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},  // exactly the threshold is not above it
        {{2e-5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {{0.0f, 3.0f, 4.0f}, {0.0f, 0.6f, 0.8f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.input.x);
        mathtest::ExpectComponents(c.input.get_normalized(), {c.expected.x, c.expected.y, c.expected.z}, 1e-7f);
        Vector3 inPlace = c.input;
        inPlace.Normalize();
        mathtest::ExpectComponents(inPlace, {c.expected.x, c.expected.y, c.expected.z}, 1e-7f);
    }
    mathtest::ExpectComponents(Vector2(1e-5f, 0.0f).get_normalized(), {0.0f, 0.0f});
    mathtest::ExpectComponents(Vector2(2e-5f, 0.0f).get_normalized(), {1.0f, 0.0f});
}

TEST(ScriptVectorTest, OperatorsTolerateTinyDistancesWhileEqualsIsExact)
{
    const Vector3 zero = Vector3::get_zero();
    EXPECT_TRUE(zero == Vector3(3e-6f, 0.0f, 0.0f));  // squared distance 9e-12
    EXPECT_FALSE(zero != Vector3(3e-6f, 0.0f, 0.0f));
    EXPECT_FALSE(zero == Vector3(2e-5f, 0.0f, 0.0f));
    EXPECT_TRUE(zero != Vector3(2e-5f, 0.0f, 0.0f));
    // A NaN component makes both operators false.
    const Vector3 withNaN(kNaN, 0.0f, 0.0f);
    EXPECT_FALSE(withNaN == zero);
    EXPECT_FALSE(withNaN != zero);
    EXPECT_FALSE(withNaN == withNaN);

    // Equals: exact, reflexive for NaN, and only for a box of the same class.
    EXPECT_TRUE(withNaN.Equals(managed::Box(withNaN).Get()));
    EXPECT_FALSE(zero.Equals(managed::Box(Vector3(3e-6f, 0.0f, 0.0f)).Get()));
    EXPECT_FALSE(zero.Equals(managed::Box(Vector4(0.0f, 0.0f, 0.0f, 0.0f)).Get()));
    EXPECT_FALSE(zero.Equals(nullptr));
    EXPECT_TRUE(Vector4(1, 2, 3, kNaN).Equals(managed::Box(Vector4(1, 2, 3, kNaN)).Get()));
    EXPECT_TRUE(Vector4(0, 0, 0, 3e-6f) == Vector4::get_zero());
}

TEST(ScriptVectorTest, BoxedValuesAnswerWithTheirOwnMembers)
{
    const Vector3 v(1.5f, -2.0f, kNaN);
    managed::Ref<System::Object> box = managed::Box(v);
    EXPECT_EQ(box->GetHashCode(), v.GetHashCode());
    EXPECT_TRUE(box->Equals(managed::Box(v).Get()));  // NaN equal to NaN
    EXPECT_EQ(box->ToString()->ToUtf8(), v.ToString()->ToUtf8());
    // The hash mixes the float bit patterns with the shifts of the managed language.
    const int32_t hx = std::bit_cast<int32_t>(1.5f), hy = std::bit_cast<int32_t>(-2.0f);
    const int32_t hz = std::bit_cast<int32_t>(3.0f);
    EXPECT_EQ(Vector3(1.5f, -2.0f, 3.0f).GetHashCode(),
              hx ^ static_cast<int32_t>(static_cast<uint32_t>(hy) << 2) ^ (hz >> 2));
}

TEST(ScriptVectorTest, InterpolationAndStepsClampOrOvershootAsDocumented)
{
    const Vector3 a(1.0f, 2.0f, 3.0f), b(5.0f, -2.0f, 7.0f);
    mathtest::ExpectComponents(Vector3::Lerp(a, b, 2.0f), {5.0f, -2.0f, 7.0f});
    mathtest::ExpectComponents(Vector3::Lerp(a, b, -1.0f), {1.0f, 2.0f, 3.0f});
    mathtest::ExpectComponents(Vector2::Lerp(Vector2(0, 0), Vector2(2, 4), 0.5f), {1.0f, 2.0f});

    const Vector3 origin(0.0f, 0.0f, 0.0f), target(3.0f, 4.0f, 0.0f);
    mathtest::ExpectComponents(Vector3::MoveTowards(origin, target, 10.0f), {3.0f, 4.0f, 0.0f});  // target exactly
    mathtest::ExpectComponents(Vector3::MoveTowards(origin, target, 1.0f), {0.6f, 0.8f, 0.0f}, 1e-7f);
    mathtest::ExpectComponents(Vector3::MoveTowards(origin, target, -1.0f), {-0.6f, -0.8f, 0.0f}, 1e-7f);  // away

    mathtest::ExpectComponents(Vector3::ClampMagnitude(target, 2.0f), {1.2f, 1.6f, 0.0f}, 1e-6f);
    mathtest::ExpectComponents(Vector3::ClampMagnitude(target, 5.0f), {3.0f, 4.0f, 0.0f});
}

TEST(ScriptVectorTest, IndexersRaiseOutsideTheirRangeAndWriteNothing)
{
    Vector3 v(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(v.get_Item(2), 3.0f);
    mathtest::Raised raised = mathtest::RaisedBy([&] { (void)v.get_Item(3); });
    EXPECT_EQ(raised.klass, System::IndexOutOfRangeException::Class());
    EXPECT_EQ(raised.message, "Vector3 index must be 0, 1 or 2.");

    Vector2 w(1.0f, 2.0f);
    raised = mathtest::RaisedBy([&] { w.set_Item(-1, 9.0f); });
    EXPECT_EQ(raised.klass, System::IndexOutOfRangeException::Class());
    EXPECT_EQ(raised.message, "Vector2 index must be 0 or 1.");
    mathtest::ExpectComponents(w, {1.0f, 2.0f});

    Vector4 q(1, 2, 3, 4);
    q.set_Item(3, 8.0f);
    EXPECT_EQ(q.w, 8.0f);
    EXPECT_EQ(mathtest::RaisedBy([&] { (void)q.get_Item(4); }).klass, System::IndexOutOfRangeException::Class());
}

TEST(ScriptVectorTest, ConversionsBetweenSizesDropOrZeroComponents)
{
    Vector2 fromThree = Vector3(1.0f, 2.0f, 3.0f);
    mathtest::ExpectComponents(fromThree, {1.0f, 2.0f});
    Vector3 fromTwo = Vector2(4.0f, 5.0f);
    mathtest::ExpectComponents(fromTwo, {4.0f, 5.0f, 0.0f});
    Vector4 wide = Vector2(6.0f, 7.0f);
    mathtest::ExpectComponents(wide, {6.0f, 7.0f, 0.0f, 0.0f});
    mathtest::ExpectComponents(Vector3(1.0f, 2.0f), {1.0f, 2.0f, 0.0f});
}

TEST(ScriptMathfTest, RoundingGoesToEvenAndConversionsSaturate)
{
    struct Case
    {
        float input;
        float round;
        int32_t roundToInt;
    };
    const Case cases[] = {
        {2.5f, 2.0f, 2},
        {3.5f, 4.0f, 4},
        {-2.5f, -2.0f, -2},
        {-3.5f, -4.0f, -4},
        {2.4f, 2.0f, 2},
        {-2.6f, -3.0f, -3},
        {3e9f, 3e9f, INT32_MAX},
        {-3e9f, -3e9f, INT32_MIN},
        {0.5f, 0.0f, 0},
        {1.5f, 2.0f, 2},
        {-1.5f, -2.0f, -2},
        {0.49999997f, 0.0f, 0},
        {8388607.5f, 8388608.0f, 8388608},  // the last float with a half
        {8388609.0f, 8388609.0f, 8388609},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Mathf::Round(c.input), c.round);
        EXPECT_EQ(Mathf::RoundToInt(c.input), c.roundToInt);
    }
    // NaN and infinities: defined results, where a plain cast would be undefined.
    EXPECT_EQ(Mathf::RoundToInt(kNaN), 0);
    EXPECT_EQ(Mathf::FloorToInt(kNaN), 0);
    EXPECT_EQ(Mathf::CeilToInt(std::numeric_limits<float>::infinity()), INT32_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-std::numeric_limits<float>::infinity()), INT32_MIN);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_TRUE(std::isnan(Mathf::Round(kNaN)));
    EXPECT_EQ(Mathf::Round(std::numeric_limits<float>::infinity()), std::numeric_limits<float>::infinity());
    // Zeros: a negative value that rounds to zero keeps its sign; either zero rounds to +0.
    EXPECT_TRUE(std::signbit(Mathf::Round(-0.3f)));
    EXPECT_TRUE(std::signbit(Mathf::Round(-0.5f)));
    EXPECT_FALSE(std::signbit(Mathf::Round(-0.0f)));
    EXPECT_FALSE(std::signbit(Mathf::Round(0.3f)));
}

TEST(ScriptMathfTest, SmallFunctionsAtTheirEdges)
{
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(kNaN), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::Clamp(5.0f, 10.0f, 0.0f), 10.0f);  // min wins below it
    EXPECT_EQ(Mathf::Clamp(15.0f, 10.0f, 0.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(5, 10, 0), 10);
    EXPECT_EQ(Mathf::Abs(INT32_MIN), INT32_MIN);  // wraps to itself
    EXPECT_EQ(Mathf::Abs(-7), 7);
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 0.0f, 2.5f), 0.75f);
    EXPECT_EQ(Mathf::InverseLerp(0.0f, 10.0f, 12.0f), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(kNaN, 10.0f, 5.0f), 0.0f);
    EXPECT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_EQ(Mathf::Repeat(-1.0f, 360.0f), 359.0f);
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
}

TEST(ScriptMathfTest, ApproximatelyScalesWithTheOperandsAndHasAFloorNearZero)
{
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0000005f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-37f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 5e-38f));
    EXPECT_FALSE(Mathf::Approximately(kNaN, kNaN));
}

TEST(ScriptMathfTest, MinAndMaxOfArrays)
{
    auto values = managed::Array<float>::New(0);
    EXPECT_EQ(Mathf::Min(values.Get()), 0.0f);
    EXPECT_EQ(Mathf::Max(values.Get()), 0.0f);
    values = managed::Array<float>::New(4);
    (*values)[0] = 3.0f;
    (*values)[1] = -1.0f;
    (*values)[2] = 7.0f;
    (*values)[3] = -1.0f;
    EXPECT_EQ(Mathf::Min(values.Get()), -1.0f);
    EXPECT_EQ(Mathf::Max(values.Get()), 7.0f);
    EXPECT_EQ(mathtest::RaisedBy([] { (void)Mathf::Min(static_cast<managed::Array<float>*>(nullptr)); }).klass,
              System::NullReferenceException::Class());
}

TEST(ScriptMathfTest, SmoothDampReachesTheGoalAndStaysFiniteWithoutFrameTime)
{
    // smoothTime 0 behaves as 0.0001.
    float velocityA = 1.0f, velocityB = 1.0f;
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 10.0f, velocityA, 0.0f, 100.0f, 0.02f),
              Mathf::SmoothDamp(0.0f, 10.0f, velocityB, 0.0001f, 100.0f, 0.02f));
    EXPECT_EQ(velocityA, velocityB);

    // A step that would pass the goal returns it exactly, at rest.
    float velocity = 1000.0f;
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, INFINITY, 1.0f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);

    // A zero frame time on reaching the goal: velocity 0, not 0 / 0, and later steps stay finite.
    velocity = 5.0f;
    EXPECT_EQ(Mathf::SmoothDamp(10.0f, 10.0f, velocity, 0.3f, INFINITY, 0.0f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
    float position = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.3f, INFINITY, 0.02f);
    EXPECT_TRUE(std::isfinite(position));
    EXPECT_TRUE(std::isfinite(velocity));
    EXPECT_GT(position, 0.0f);

    // A moving step follows the written formula: omega 2 / 0.5, x = 0.08.
    velocity = 0.0f;
    const float x = 4.0f * 0.02f;
    const float decay = 1.0f / (((x + 1.0f) + 0.48f * x * x) + 0.235f * x * x * x);
    const float temp = (0.0f + 4.0f * -10.0f) * 0.02f;
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.5f, INFINITY, 0.02f), 10.0f + (-10.0f + temp) * decay);
    EXPECT_EQ(velocity, (0.0f - 4.0f * temp) * decay);

    // The angle form goes the short way round.
    velocity = 0.0f;
    EXPECT_GT(Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 0.3f, INFINITY, 0.02f), 350.0f);
}
TEST(ScriptMathfTest, MembersAreCallableByNameWithBoxedArguments)
{
    managed::Ref<System::Object> exception;
    managed::Ref<System::Object> t = managed::Box(2.0f);
    void* clampArgs[] = {t.Get()};
    managed::Ref<System::Object> clamped =
        managed::InvokeByName("OrvelEngine.Mathf", "Clamp01", nullptr, clampArgs, 1, &exception);
    ASSERT_EQ(exception, nullptr);
    EXPECT_EQ(managed::Unbox<float>(clamped), 1.0f);

    managed::Ref<System::Object> a = managed::Box(Vector3(0.0f, 0.0f, 0.0f));
    managed::Ref<System::Object> b = managed::Box(Vector3(2.0f, 4.0f, 6.0f));
    managed::Ref<System::Object> half = managed::Box(0.5f);
    void* lerpArgs[] = {a.Get(), b.Get(), half.Get()};
    managed::Ref<System::Object> lerped =
        managed::InvokeByName("OrvelEngine.Vector3", "Lerp", nullptr, lerpArgs, 3, &exception);
    ASSERT_EQ(exception, nullptr);
    mathtest::ExpectComponents(managed::Unbox<Vector3>(lerped), {1.0f, 2.0f, 3.0f});

    // An instance member runs on the boxed value.
    managed::Ref<System::Object> length =
        managed::InvokeByName("OrvelEngine.Vector3", "get_magnitude", managed::Box(Vector3(3.0f, 4.0f, 0.0f)).Get(),
                              nullptr, 0, &exception);
    ASSERT_EQ(exception, nullptr);
    EXPECT_EQ(managed::Unbox<float>(length), 5.0f);
}
} // namespace vectortests
