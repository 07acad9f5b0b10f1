// Curves: a table of defining cases, a sweep over random curves in which the cached evaluation agrees
// with the uncached one in every wrap mode, and the key edits and transfer.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "Runtime/Math/AnimationCurve.h"
#include "Tests/Runtime/Math/FakeTransfer.h"

namespace
{
const float kInf = std::numeric_limits<float>::infinity();

AnimationCurve MakeCurve(std::initializer_list<Keyframe> keys, int pre = AnimationCurve::kClamp,
                         int post = AnimationCurve::kClamp)
{
    AnimationCurve curve;
    curve.Assign(keys.begin(), keys.end());
    curve.SetPreInfinity(pre);
    curve.SetPostInfinity(post);
    return curve;
}

struct CurveCase
{
    const char* name;
    std::function<float()> compute;
    float expected;
};
} // namespace

TEST(AnimationCurveTests, CasesTable)
{
    const CurveCase cases[] = {
        {"linear pair at 0.5", [] { return MakeCurve({Keyframe(0, 0), Keyframe(1, 1)}).Evaluate(0.5F); }, 0.5F},
        {"linear pair uncached at 0.5",
         [] { return MakeCurve({Keyframe(0, 0), Keyframe(1, 1)}).EvaluateUncached(0.5F); }, 0.5F},
        {"hold outSlope at 0.25", [] { return MakeCurve({Keyframe(0, 0, 0, kInf), Keyframe(1, 1)}).Evaluate(0.25F); }, 0},
        {"hold outSlope at 0.999", [] { return MakeCurve({Keyframe(0, 0, 0, kInf), Keyframe(1, 1)}).Evaluate(0.999F); }, 0},
        {"hold inSlope uncached", [] { return MakeCurve({Keyframe(0, 0), Keyframe(1, 1, kInf, 0)}).EvaluateUncached(0.7F); }, 0},
        {"repeat at the last key gives the first value",
         [] { return MakeCurve({Keyframe(0, 2), Keyframe(1, 5)}, 2, AnimationCurve::kRepeat).Evaluate(1.0F); }, 2},
        {"clamp at the last key gives the last value",
         [] { return MakeCurve({Keyframe(0, 2), Keyframe(1, 5)}).Evaluate(1.0F); }, 5},
        {"clamp before the start", [] { return MakeCurve({Keyframe(0, 2), Keyframe(1, 5)}).Evaluate(-7.0F); }, 2},
        {"repeat one period later",
         [] { return MakeCurve({Keyframe(0, 0), Keyframe(1, 1)}, 2, AnimationCurve::kRepeat).Evaluate(3.5F); }, 0.5F},
        {"ping-pong wraps 1.25 to 0.75",
         [] { return MakeCurve({Keyframe(0, 0), Keyframe(1, 1)}, 0, AnimationCurve::kPingPong).WrapTime(1.25F); }, 0.75F},
        {"ping-pong wraps 2.5 to 0.5",
         [] { return MakeCurve({Keyframe(0, 0), Keyframe(1, 1)}, 0, AnimationCurve::kPingPong).WrapTime(2.5F); }, 0.5F},
        {"ping-pong evaluates the mirrored time",
         [] {
             AnimationCurve curve = MakeCurve({Keyframe(0, 0), Keyframe(1, 1)}, 0, AnimationCurve::kPingPong);
             return curve.Evaluate(1.25F) - curve.Evaluate(0.75F);
         },
         0},
        {"no keys give 0", [] { AnimationCurve curve; return curve.Evaluate(3.0F) + curve.EvaluateUncached(3.0F); }, 0},
        {"one key gives its value", [] { return MakeCurve({Keyframe(4, 7)}).Evaluate(-100.0F); }, 7},
        {"keys all at one time give the first value (repeat)",
         [] { return MakeCurve({Keyframe(1, 3), Keyframe(1, 9)}, 1, 1).Evaluate(5.0F); }, 3},
        {"keys all at one time give the first value (uncached ping-pong)",
         [] { return MakeCurve({Keyframe(1, 3), Keyframe(1, 9)}, 0, 0).EvaluateUncached(-5.0F); }, 3},
        {"keys all at one time give the first value (at that time)",
         [] { return MakeCurve({Keyframe(1, 3), Keyframe(1, 9)}, 1, 1).Evaluate(1.0F); }, 3},
        {"clamp evaluation past the end", [] { return MakeCurve({Keyframe(0, 2), Keyframe(1, 5)}, 1, 1).EvaluateClamp(9.0F); }, 5},
        {"clamp evaluation before the start", [] { return MakeCurve({Keyframe(0, 2), Keyframe(1, 5)}, 1, 1).EvaluateClamp(-9.0F); }, 2},
        {"duplicate AddKey returns -1",
         [] {
             AnimationCurve curve = MakeCurve({Keyframe(0, 0), Keyframe(1, 1)});
             return static_cast<float>(curve.AddKey(Keyframe(1, 8)));
         },
         -1},
        {"AddKey in the middle returns its index",
         [] {
             AnimationCurve curve = MakeCurve({Keyframe(0, 0), Keyframe(1, 1)});
             return static_cast<float>(curve.AddKey(Keyframe(0.5F, 8)));
         },
         1},
    };
    for (const CurveCase& c : cases)
        EXPECT_NEAR(c.compute(), c.expected, 1e-5F) << c.name;
}

TEST(AnimationCurveTests, ZeroWidthSegments)
{
    // A zero-width segment between two keys at one time: the uncached form answers the left key, the
    // cache uses a width of 0.0001 and stays finite.
    AnimationCurve curve = MakeCurve({Keyframe(0, 0), Keyframe(1, 1, 5, 5), Keyframe(1, 3, 5, 5), Keyframe(2, 0)});
    int lhs = -1, rhs = -1;
    curve.FindSegment(1.0F, 1, lhs, rhs);
    EXPECT_EQ(lhs, 1);
    EXPECT_EQ(rhs, 2);

    EXPECT_FLOAT_EQ(curve.EvaluateClamp(2.0F), 0.0F); // the last key: a segment from that key to itself
    const AnimationCurve::Cache& cache = curve.GetClampCache();
    EXPECT_EQ(cache.time, cache.timeEnd);
    for (float c : cache.coeff)
        EXPECT_TRUE(std::isfinite(c));

    // Times outside the keys never read past either end of them.
    for (float time : {-1e30F, -1.0F, 1e30F, kInf, -kInf, std::numeric_limits<float>::quiet_NaN()})
    {
        curve.FindSegment(time, -1, lhs, rhs);
        EXPECT_TRUE(lhs >= 0 && lhs <= 3 && rhs >= lhs && rhs <= 3) << time;
        curve.FindSegment(time, 3, lhs, rhs);
        EXPECT_TRUE(lhs >= 0 && lhs <= 3 && rhs >= lhs && rhs <= 3) << time;
    }
    for (int mode : {0, 1, 2, 7})
    {
        curve.SetPreInfinity(mode);
        curve.SetPostInfinity(mode);
        for (float time : {-1e30F, 1e30F, kInf, -kInf, std::numeric_limits<float>::quiet_NaN(), -1e-9F, 2.0F + 1e-7F})
        {
            curve.Evaluate(time);
            curve.EvaluateUncached(time);
            curve.EvaluateClamp(time);
        }
    }
}

// Random curves in every wrap mode: Evaluate (through its caches) agrees with EvaluateUncached, both for
// times in order (cache hits) and in random order (cache misses). Times beyond the keys and before them
// wrap, so out-of-range searches run too.
TEST(AnimationCurveTests, CachedEqualsUncachedSweep)
{
    std::mt19937 random(99);
    std::uniform_real_distribution<float> unit(0.0F, 1.0F);
    std::uniform_real_distribution<float> value(-5.0F, 5.0F);
    const int modes[4] = {AnimationCurve::kPingPong, AnimationCurve::kRepeat, AnimationCurve::kClamp, 7};
    int compared = 0;
    for (int curveIndex = 0; curveIndex < 200; ++curveIndex)
    {
        const int keyCount = 2 + static_cast<int>(unit(random) * 7.0F);
        std::vector<Keyframe> keys;
        float time = value(random);
        for (int k = 0; k < keyCount; ++k)
        {
            Keyframe key(time, value(random), value(random), value(random));
            if (unit(random) < 0.1F)
                key.outSlope = kInf;
            if (unit(random) < 0.1F)
                key.inSlope = kInf;
            keys.push_back(key);
            time += 0.01F + unit(random) * 2.0F;
        }
        AnimationCurve curve;
        curve.Assign(keys.data(), keys.data() + keys.size());
        const float first = keys.front().time;
        const float last = keys.back().time;
        const float length = last - first;

        for (int pre : modes)
        {
            for (int post : modes)
            {
                curve.SetPreInfinity(pre);
                curve.SetPostInfinity(post);
                for (int sample = 0; sample < 60; ++sample)
                {
                    const float t = sample < 30 ? first - 2.0F * length + length * 5.0F * sample / 30.0F
                                                : first - 3.0F * length + unit(random) * 7.0F * length;
                    // Where a wrapped curve jumps (the wrap point of a curve whose ends differ) the two
                    // forms may round to different sides of the jump, and a shifted segment's cached range
                    // may reach a few units in the last place past the period: compare away from there.
                    const float wrapped = curve.WrapTime(t);
                    const int mode = t < first ? pre : (t > last ? post : AnimationCurve::kClamp);
                    bool nearKey = std::fabs(t - first) < 1e-3F || std::fabs(t - last) < 1e-3F;
                    for (const Keyframe& key : keys)
                        nearKey = nearKey || (mode != AnimationCurve::kClamp && std::fabs(wrapped - key.time) < 1e-3F);
                    if (nearKey)
                        continue;
                    const float cached = curve.Evaluate(t);
                    const float uncached = curve.EvaluateUncached(t);
                    ASSERT_NEAR(cached, uncached, 2e-3F * (1.0F + std::fabs(uncached)))
                        << "curve " << curveIndex << " modes " << pre << "/" << post << " time " << t;
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 200 * 16 * 60 * 9 / 10);
}

TEST(AnimationCurveTests, VectorAndQuaternionKeys)
{
    const KeyframeTpl<Vector3f> vectorKeys[2] = {
        KeyframeTpl<Vector3f>(0, Vector3f(0, 0, 0), Vector3f(0, 0, 0), Vector3f(0, kInf, 0)),
        KeyframeTpl<Vector3f>(1, Vector3f(1, 2, 3))};
    AnimationCurveVec3 vectors;
    vectors.Assign(vectorKeys, vectorKeys + 2);
    const Vector3f half = vectors.Evaluate(0.5F);
    EXPECT_FLOAT_EQ(half.x, 0.5F);
    EXPECT_FLOAT_EQ(half.y, 0.0F); // only y holds
    EXPECT_FLOAT_EQ(half.z, 1.5F);
    EXPECT_EQ(vectors.EvaluateUncached(0.5F), half);
    EXPECT_EQ(vectors.EvaluateClamp(5.0F), Vector3f(1, 2, 3));

    const KeyframeTpl<Quaternionf> rotationKeys[2] = {KeyframeTpl<Quaternionf>(0, Quaternionf(0, 0, 0, 1)),
                                                      KeyframeTpl<Quaternionf>(1, Quaternionf(0, 0, 1, 0))};
    AnimationCurveQuat rotations;
    rotations.Assign(rotationKeys, rotationKeys + 2);
    const Quaternionf mid = rotations.EvaluateClamp(0.5F); // components independently, not normalised
    EXPECT_FLOAT_EQ(mid.z, 0.5F);
    EXPECT_FLOAT_EQ(mid.w, 0.5F);
    EXPECT_EQ(rotations.EvaluateClamp(-1.0F), Quaternionf(0, 0, 0, 1));

    // One infinite component steps the whole rotation.
    KeyframeTpl<Quaternionf> stepped[2] = {rotationKeys[0], rotationKeys[1]};
    stepped[0].outSlope = Quaternionf(kInf, 0, 0, 0);
    rotations.Assign(stepped, stepped + 2);
    EXPECT_EQ(rotations.Evaluate(0.5F), Quaternionf(0, 0, 0, 1));
    EXPECT_EQ(rotations.EvaluateUncached(0.5F), Quaternionf(0, 0, 0, 1));
}

TEST(AnimationCurveTests, AddKeyScaleTimeAndRange)
{
    AnimationCurve curve;
    EXPECT_EQ(curve.GetRange().first, kInf);
    EXPECT_EQ(curve.GetRange().second, -kInf);
    EXPECT_EQ(curve.AddKey(Keyframe(2, 1, 1, 1)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(0, 0, 1, 1)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(1, 3, -2, -2)), 1);
    EXPECT_EQ(curve.AddKey(Keyframe(1, 4)), -1);
    EXPECT_EQ(curve.GetKeyCount(), 3);
    EXPECT_EQ(curve.GetKey(1).value, 3.0F);

    const float before = curve.Evaluate(0.7F);
    curve.ScaleTime(2.0F);
    EXPECT_EQ(curve.GetRange().second, 4.0F);
    EXPECT_EQ(curve.GetKey(1).inSlope, -1.0F);
    EXPECT_NEAR(curve.Evaluate(1.4F), before, 1e-5F);
}

TEST(AnimationCurveTests, TransferRoundTrip)
{
    AnimationCurve curve = MakeCurve({Keyframe(0, 1, 2, 3), Keyframe(1, 4, 5, 6)}, AnimationCurve::kPingPong,
                                     AnimationCurve::kRepeat);
    FakeTransfer writer;
    curve.Transfer(writer);
    const std::vector<std::string> expected = {"m_Curve", "data", "time", "value", "inSlope", "outSlope",
                                               "data", "time", "value", "inSlope", "outSlope",
                                               "m_PreInfinity", "m_PostInfinity"};
    EXPECT_EQ(writer.GetNames(), expected);
    EXPECT_EQ(writer.GetBytes().size(), 4U + 2U * 16U + 8U);

    // Reading replaces the keys and invalidates a cache filled from the old ones.
    AnimationCurve read = MakeCurve({Keyframe(0, 100), Keyframe(1, 100)});
    read.Evaluate(0.5F);
    FakeTransfer reader(writer.GetBytes());
    read.Transfer(reader);
    ASSERT_EQ(read.GetKeyCount(), 2);
    EXPECT_EQ(read.GetKey(1).outSlope, 6.0F);
    EXPECT_EQ(read.GetPreInfinity(), AnimationCurve::kPingPong);
    EXPECT_EQ(read.GetPostInfinity(), AnimationCurve::kRepeat);
    EXPECT_EQ(read.Evaluate(0.5F), curve.EvaluateUncached(0.5F));
}
