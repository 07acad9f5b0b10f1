// Clip time and generic root motion: the clip time rule (once, loop, offset, reverse, a negative loop time,
// no number), and the delta of a clip's motion channels: no "MotionT.x", the loop seam crossed forwards
// and backwards against a double-precision reference, equal times, the orientation lock, a half-turn
// offset and a delta rotation with w 0.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/Animation/Torsade/ClipMotion.h"
#include "Runtime/Animation/Torsade/MotionFrames.h"
#include "Runtime/Animation/Torsade/MuscleChannels.h"
#include "Tests/Runtime/Animation/MotionClipFixture.h"

using namespace Torsade;
using animtest::DX;

namespace
{
// A looping clip walking 4 units along z and turning 90 degrees about the vertical from time 0 to 1.
struct WalkClip : animtest::MotionClip
{
    WalkClip()
    {
        start = animtest::YawFrame(0, 0, 0);
        stop = animtest::YawFrame(0, 4, M_PI / 2);
        Transform(kMotionTChannel, animtest::ToXform(start), animtest::ToXform(stop));
        muscle.m_MotionStartX = animtest::ToXform(start);
        muscle.m_MotionStopX = animtest::ToXform(stop);
        muscle.m_LoopTime = true;
        muscle.m_KeepOriginalPositionY = false;
        Finish();
    }
    // The channels at clip time u, in double precision: lerped, the rotation normalized.
    DX At(double u) const
    {
        DX d;
        for (int k = 0; k < 3; ++k)
            d.t[k] = start.t[k] + u * (stop.t[k] - start.t[k]);
        double length = 0;
        for (int k = 0; k < 4; ++k)
        {
            d.q[k] = start.q[k] + u * (stop.q[k] - start.q[k]);
            length += d.q[k] * d.q[k];
        }
        for (double& c : d.q)
            c /= std::sqrt(length);
        return d;
    }
    DX start, stop;
};

void ExpectXformNear(const xform& actual, const DX& expected, float tolerance)
{
    EXPECT_NEAR(actual.t.x, expected.t[0], tolerance);
    EXPECT_NEAR(actual.t.y, expected.t[1], tolerance);
    EXPECT_NEAR(actual.t.z, expected.t[2], tolerance);
    const double sign = expected.q[3] < 0 ? -1.0 : 1.0;
    EXPECT_NEAR(actual.q.x, sign * expected.q[0], tolerance);
    EXPECT_NEAR(actual.q.y, sign * expected.q[1], tolerance);
    EXPECT_NEAR(actual.q.z, sign * expected.q[2], tolerance);
    EXPECT_NEAR(actual.q.w, sign * expected.q[3], tolerance);
}

ClipMotionInput Leaf(float previous, float time, bool reverse = false)
{
    ClipMotionInput input;
    input.previousTime = previous;
    input.time = time;
    input.reverse = reverse;
    return input;
}
} // namespace

TEST(ClipTime, OnceClampsLoopWrapsWithOffsetsReverseMirrorsAndNoNumberStartsTheClip)
{
    struct Case
    {
        bool loop, reverse;
        float time, offset, normalized;
    };
    const Case cases[] = {
        {false, false, 1.7f, 0.0f, 1.0f},  {false, false, -0.2f, 0.0f, 0.0f}, {false, false, 0.5f, 0.25f, 0.5f},
        {true, false, 0.9f, 0.25f, 0.15f}, {true, true, 0.9f, 0.25f, 0.85f},  {true, false, -0.25f, 0.0f, -0.25f},
        {true, false, 2.25f, 0.0f, 0.25f},
    };
    for (const Case& c : cases)
    {
        float normalized = 0.0f, whole = 0.0f;
        const float time = ComputeClipTime(c.loop, c.reverse, normalized, whole, c.time, 2.0f, 4.0f, c.offset);
        EXPECT_NEAR(normalized, c.normalized, 1e-6f) << c.time;
        EXPECT_NEAR(time, 2.0f + 2.0f * c.normalized, 1e-5f) << c.time;
    }
    float normalized = 1.0f, whole = 1.0f;
    EXPECT_EQ(ComputeClipTime(true, true, normalized, whole, std::numeric_limits<float>::quiet_NaN(), 2.0f, 4.0f, 0.0f),
              2.0f);
    EXPECT_EQ(normalized, 0.0f);
    EXPECT_EQ(ComputeClipTime(false, false, normalized, whole, std::numeric_limits<float>::infinity(), 2.0f, 4.0f, 0.0f),
              2.0f);
}

TEST(GenericRootMotion, WithoutMotionTxTheDeltaIsIdentityAndTheClipFramesStayUntouched)
{
    animtest::MotionClip clip;
    clip.Channel(kMotionQChannel + 1, 0.0f, 0.7f);  // slots 3-6 animate, slot 0 does not
    clip.Finish();
    MotionTransforms motion;
    motion.m_MotionStartX.t = float4(1, 2, 3, 0);
    motion.m_MotionStopX.t = float4(4, 5, 6, 0);
    motion.m_DX.t = float4(9, 9, 9, 0);
    ComputeGenericRootMotion(clip.muscle, Leaf(0.1f, 0.6f), motion, *clip.cache);
    EXPECT_EQ(motion.m_DX, xform());
    EXPECT_EQ(motion.m_MotionX, xform());
    EXPECT_EQ(motion.m_MotionStartX.t, float4(1, 2, 3, 0));
    EXPECT_EQ(motion.m_MotionStopX.t, float4(4, 5, 6, 0));
}

TEST(GenericRootMotion, CrossingTheLoopSeamAddsTheEndPieceToTheStartPieceEitherWay)
{
    WalkClip clip;
    MotionTransforms motion;
    // Forwards 0.9 → 1.1: from 0.9 to the stop frame, then from the start frame to 0.1.
    ComputeGenericRootMotion(clip.muscle, Leaf(0.9f, 1.1f), motion, *clip.cache);
    const DX forward = animtest::Compose(animtest::Relative(clip.At(0.9), clip.stop),
                                         animtest::Relative(clip.start, clip.At(0.1)));
    ExpectXformNear(motion.m_DX, forward, 2e-5f);
    EXPECT_EQ(motion.m_DX.s, float4(1, 1, 1, 1));
    ExpectXformNear(motion.m_MotionX, clip.At(0.1), 2e-5f);

    // Reversed, the clip runs 0.1 → 0.9 backwards over its start: to the start frame, then on from the stop.
    ComputeGenericRootMotion(clip.muscle, Leaf(0.9f, 1.1f, true), motion, *clip.cache);
    const DX backward = animtest::Compose(animtest::Relative(clip.At(0.1), clip.start),
                                          animtest::Relative(clip.stop, clip.At(0.9)));
    ExpectXformNear(motion.m_DX, backward, 2e-5f);

    // An ordinary step and equal times.
    ComputeGenericRootMotion(clip.muscle, Leaf(0.2f, 0.4f), motion, *clip.cache);
    ExpectXformNear(motion.m_DX, animtest::Relative(clip.At(0.2), clip.At(0.4)), 2e-5f);
    for (bool loop : {true, false})
    {
        clip.muscle.m_LoopTime = loop;
        ComputeGenericRootMotion(clip.muscle, Leaf(0.4f, 0.4f), motion, *clip.cache);
        EXPECT_EQ(motion.m_DX, xform()) << loop;
        ExpectXformNear(motion.m_MotionX, clip.At(0.4), 2e-5f);
    }
    // A state time gone bad samples the start and moves nothing.
    ComputeGenericRootMotion(clip.muscle, Leaf(0.4f, std::numeric_limits<float>::quiet_NaN()), motion, *clip.cache);
    EXPECT_EQ(motion.m_DX, xform());
    ExpectXformNear(motion.m_MotionX, clip.start, 1e-6f);
}

TEST(GenericRootMotion, LocksOffsetsAndTheCanonicalRotation)
{
    WalkClip clip;
    MotionTransforms motion;
    clip.muscle.m_LoopBlendOrientation = true;
    ComputeGenericRootMotion(clip.muscle, Leaf(0.2f, 0.6f), motion, *clip.cache);
    EXPECT_EQ(motion.m_DX.q, float4(0, 0, 0, 1));
    EXPECT_EQ(motion.m_MotionX.q, motion.m_MotionStartX.q) << "the start frame's vertical rotation";
    clip.muscle.m_LoopBlendOrientation = false;

    // 180 degrees: the half angle is held just under a quarter turn, still almost a half turn.
    const float4 half = OrientationOffset(180.0f);
    EXPECT_EQ(half.x, 0.0f);
    EXPECT_GT(half.y, 0.9999999f);
    EXPECT_GT(half.w, 0.0f);
    EXPECT_LT(half.w, 2e-6f);
    clip.muscle.m_OrientationOffsetY = 180.0f;
    clip.muscle.m_LoopBlendPositionY = true;
    ComputeGenericRootMotion(clip.muscle, Leaf(0.2f, 0.6f), motion, *clip.cache);
    EXPECT_TRUE(std::isfinite(motion.m_DX.q.y));
    EXPECT_EQ(motion.m_DX.t.y, 0.0f);
    EXPECT_GE(motion.m_DX.q.w, 0.0f);
    // The offset turns the frames, not their positions.
    EXPECT_NEAR(motion.m_MotionX.t.z, clip.At(0.6).t[2], 1e-5f);

    // w exactly 0 reads as 0.000001: a half turn with a non-negative w.
    const float4 flipped = VerticalFromTangent(VerticalTangent(float4(0, 1, 0, 0)));
    EXPECT_NEAR(flipped.y, 1.0f, 1e-6f);
    EXPECT_NEAR(flipped.w, 1e-6f, 1e-7f);
    EXPECT_GE(flipped.w, 0.0f);
}
