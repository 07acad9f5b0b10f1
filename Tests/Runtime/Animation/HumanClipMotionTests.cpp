// A human clip leaf's pose and root motion: with motion channels the root settings are ignored, without
// them the delta is vertical and locks apply, height from the feet, the root's unit scale and kept tilt,
// the loop pose only with loop time, and mirroring (a mirrored clip played mirrored, a right turn, feet).
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Animation/Torsade/HumanClipMotion.h"
#include "Runtime/Animation/Torsade/MuscleChannels.h"
#include "Tests/Runtime/Animation/MotionClipFixture.h"

using namespace Torsade;

namespace
{
// A body root walking 2 units along z at height 1, tilted 0.2 rad forwards and turning right a quarter turn.
struct HumanClip : animtest::MotionClip
{
    explicit HumanClip(bool motionChannels)
    {
        xform a, b;
        a.t = float4(0, 1, 0, 0);
        b.t = float4(0, 1, 2, 0);
        a.q = float4(std::sin(0.1f), 0, 0, std::cos(0.1f));
        b.q = float4(std::sin(0.1f) * std::cos(-0.3927f), std::cos(0.1f) * std::sin(-0.3927f),
                     -std::sin(0.1f) * std::sin(-0.3927f), std::cos(0.1f) * std::cos(-0.3927f));
        Transform(kRootTChannel, a, b);
        xform foot;
        foot.t = float4(0.1f, -0.9f, 0, 0);
        Transform(kFirstGoalChannel, foot, foot);
        foot.t = float4(-0.1f, -0.7f, 0, 0);
        Transform(kFirstGoalChannel + kGoalChannelStride, foot, foot);
        if (motionChannels)
        {
            xform ma, mb;
            mb.t = float4(0, 0, 2, 0);
            mb.q = float4(0.1f, -0.38f, 0, 0.92f);
            Transform(kMotionTChannel, ma, mb);
            muscle.m_MotionStopX = mb;
        }
        muscle.m_StartX = a;
        muscle.m_KeepOriginalPositionY = false;
        Finish();
    }
    std::vector<float> ValuesAt(float u) const
    {
        std::vector<float> values;
        for (const auto& [a, b] : curves)
            values.push_back(a + u * (b - a));
        return values;
    }
    void Run(float previous, float time, MotionTransforms& motion, HumanPose& pose, bool mirror = false)
    {
        ClipMotionInput input;
        input.previousTime = previous;
        input.time = time;
        input.mirror = mirror;
        ComputePreviousHumanFrames(muscle, input, motion, *cache);
        float n = 0.0f;
        const float t = ClipTimeOfLeaf(muscle, input, time, n);
        ComputeHumanClipMotion(muscle, input, ValuesAt(t).data(), motion, pose, *cache);
    }
};
} // namespace

TEST(HumanClipMotion, MotionChannelsIgnoreTheRootSettingsAndKeepPitchInTheDelta)
{
    HumanClip plain(true), shaped(true);
    shaped.muscle.m_OrientationOffsetY = 45.0f;
    shaped.muscle.m_Level = 3.0f;
    shaped.muscle.m_HeightFromFeet = shaped.muscle.m_KeepOriginalOrientation = true;
    shaped.muscle.m_KeepOriginalPositionY = shaped.muscle.m_KeepOriginalPositionXZ = true;
    shaped.muscle.m_LoopBlendOrientation = shaped.muscle.m_LoopBlendPositionY = true;
    shaped.muscle.m_LoopBlendPositionXZ = true;
    MotionTransforms a, b;
    HumanPose pa, pb;
    plain.Run(0.2f, 0.6f, a, pa);
    shaped.Run(0.2f, 0.6f, b, pb);
    EXPECT_EQ(a.m_DX, b.m_DX);
    EXPECT_EQ(a.m_MotionX, b.m_MotionX);
    EXPECT_EQ(pa.m_RootX, pb.m_RootX);
    EXPECT_GT(std::fabs(a.m_DX.q.x), 1e-4f) << "pitch kept";
}

TEST(HumanClipMotion, WithoutMotionChannelsTheDeltaIsVerticalHeightLocksAndTheFeetSetTheHeight)
{
    HumanClip clip(false);
    MotionTransforms motion;
    HumanPose pose;
    clip.muscle.m_LoopBlendPositionY = true;
    clip.Run(0.2f, 0.6f, motion, pose);
    EXPECT_EQ(motion.m_DX.q.x, 0.0f);
    EXPECT_EQ(motion.m_DX.q.z, 0.0f);
    EXPECT_LT(motion.m_DX.q.y, -1e-3f) << "turning right";
    EXPECT_EQ(motion.m_DX.t.y, 0.0f);
    EXPECT_EQ(pose.m_RootX.s, float4(1, 1, 1, 1));
    // The frame took the yaw only: the root keeps its forward tilt about its own x.
    EXPECT_GT(std::fabs(pose.m_RootX.q.x), 0.09f);
    EXPECT_NEAR(pose.m_RootX.t.y, 0.0f, 1e-5f) << "the frame stands at the root itself";

    clip.muscle.m_LoopBlendPositionY = false;
    clip.muscle.m_HeightFromFeet = true;
    clip.muscle.m_Level = 0.5f;
    clip.Run(0.2f, 0.6f, motion, pose);
    // The lower foot 0.9 below the root (a little less with the tilt), plus the level.
    EXPECT_NEAR(motion.m_MotionX.t.y, 1.0f - 0.9f + 0.5f, 0.03f);
    EXPECT_NEAR(pose.m_RootX.t.y, 1.0f - motion.m_MotionX.t.y, 1e-4f) << "the root above its frame";

    // Equal times: no delta, the frame still set.
    clip.Run(0.6f, 0.6f, motion, pose);
    EXPECT_EQ(motion.m_DX, xform());
    EXPECT_GT(motion.m_MotionX.t.z, 1.0f);
}

TEST(HumanClipMotion, TheLoopPoseNeedsLoopTime)
{
    HumanClip clip(false);
    clip.muscle.m_DeltaPose.m_DoFArray[5] = 0.4f;
    clip.muscle.m_LoopBlend = true;
    MotionTransforms motion;
    HumanPose pose;
    clip.Run(0.2f, 0.5f, motion, pose);
    EXPECT_EQ(pose.m_DoFArray[5], 0.0f);
    clip.muscle.m_LoopTime = true;
    clip.Run(0.2f, 0.5f, motion, pose);
    EXPECT_NEAR(pose.m_DoFArray[5], 0.2f, 1e-6f);
}

TEST(HumanClipMotion, MirroringTurnsARightTurnLeftSwapsTheFeetAndTwiceIsNone)
{
    HumanClip clip(false);
    MotionTransforms plain, mirrored, both;
    HumanPose pose;
    clip.Run(0.2f, 0.6f, plain, pose);
    clip.Run(0.2f, 0.6f, mirrored, pose, true);
    EXPECT_NEAR(mirrored.m_DX.q.y, -plain.m_DX.q.y, 1e-6f);
    EXPECT_NEAR(mirrored.m_DX.t.x, -plain.m_DX.t.x, 1e-6f);
    EXPECT_NEAR(mirrored.m_PrevLeftFootX.t.x, -plain.m_PrevRightFootX.t.x, 1e-6f);
    EXPECT_NEAR(mirrored.m_PrevLeftFootX.t.y, plain.m_PrevRightFootX.t.y, 1e-6f);
    EXPECT_NEAR(mirrored.m_PrevRightFootX.t.x, -plain.m_PrevLeftFootX.t.x, 1e-6f);
    clip.muscle.m_Mirror = true;
    clip.Run(0.2f, 0.6f, both, pose, true);
    EXPECT_EQ(both.m_DX, plain.m_DX);
    EXPECT_EQ(both.m_PrevLeftFootX, plain.m_PrevLeftFootX);
}
