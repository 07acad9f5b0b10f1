// The stages after the layer pass on records made in memory: the foot lock and side offset, the IK pass's
// bookkeeping, and node transforms between skeleton poses and values.
#include <gtest/gtest.h>

#include "Runtime/Animation/Torsade/HumanPoseFinishing.h"
#include "Runtime/Animation/Torsade/HumanPoseOps.h"
#include "Tests/Runtime/Animation/AnimatorSceneFixture.h"

using namespace Torsade;

namespace
{
struct FootFixture
{
    Human human;
    Skeleton humanSkeleton;
    AvatarConstant avatar;
    AvatarEvalInput input;
    AvatarEvalMemory memory;
    AvatarEvalScratch scratch;
    HumanPose finalPose;
    AvatarEvalOutput output;

    FootFixture()
    {
        human.m_Scale = 1.0f;
        human.m_FeetSpacing = 0.1f;
        humanSkeleton.m_Count = 1;
        human.m_Skeleton.Set(&humanSkeleton);
        avatar.m_Human.Set(&human);
        HumanPoseReset(finalPose);
        output.finalPose = &finalPose;
        input.deltaTime = 1.0f / 60.0f;
        memory.m_FirstEval = false;
        memory.m_AvatarX = xform();
        scratch.predictedAvatarX = xform();
    }
};
} // namespace

TEST(HumanPoseFinishing, WithoutStabilizingAFootGoalTakesFullWeightsAndItsSideOffset)
{
    FootFixture f;
    f.input.stabilizeFeet = 0;
    f.finalPose.m_GoalArray[0].m_X.t = float4(0.0f, 0.0f, 1.0f, 0.0f);
    StabilizeFootGoal(1, f.avatar, f.input, f.memory, f.scratch, f.output);
    const HumanGoal& left = f.finalPose.m_GoalArray[0];
    EXPECT_EQ(left.m_WeightT, 1.0f);
    EXPECT_EQ(left.m_WeightR, 1.0f);
    EXPECT_NEAR(left.m_X.t.z, 1.0f - 0.1f, 1e-6f) << "the left foot moves out by the feet spacing";
    StabilizeFootGoal(0, f.avatar, f.input, f.memory, f.scratch, f.output);
    EXPECT_NEAR(f.finalPose.m_GoalArray[1].m_X.t.z, 0.1f, 1e-6f);
}

TEST(HumanPoseFinishing, AFootTheGoalMovesWhileTheAvatarStandsStaysLocked)
{
    FootFixture f;
    f.human.m_FeetSpacing = 0.0f;
    f.input.stabilizeFeet = 1;
    f.memory.m_LeftFootX.t = float4(0.2f, 0.0f, 0.0f, 0.0f);
    f.finalPose.m_GoalArray[0].m_X.t = float4(0.25f, 0.0f, 0.0f, 0.0f);  // 5 cm in one frame
    StabilizeFootGoal(1, f.avatar, f.input, f.memory, f.scratch, f.output);
    EXPECT_NEAR(f.finalPose.m_GoalArray[0].m_X.t.x, 0.2f, 1e-6f);
    EXPECT_NEAR(f.memory.m_LeftFootX.t.x, 0.2f, 1e-6f);
}

TEST(HumanPoseFinishing, WithAllWeightsZeroTheIKPassStillRemembersTheFeetAndClearsTheWeights)
{
    FootFixture f;
    ControllerConstant controller;
    SkeletonPose a, b, c;
    xform nodes[3][1];
    a.m_X.data.Set(nodes[0]);
    a.m_X.size = 1;
    b.m_X.data.Set(nodes[1]);
    b.m_X.size = 1;
    c.m_X.data.Set(nodes[2]);
    c.m_X.size = 1;
    f.scratch.humanPoseA = &a;
    f.scratch.humanPoseB = &b;
    f.scratch.humanPoseC = &c;
    f.finalPose.m_RootX.t = float4(1.0f, 2.0f, 3.0f, 0.0f);
    f.finalPose.m_GoalArray[0].m_X.t = float4(0.3f, 0.0f, 0.0f, 0.0f);
    f.finalPose.m_GoalArray[1].m_X.t = float4(-0.3f, 0.0f, 0.0f, 0.0f);
    ApplyHumanIK(f.avatar, f.input, f.output, f.memory, f.scratch, &controller);
    EXPECT_EQ(a.m_X[0].t.y, 2.0f) << "node 0 takes the root";
    EXPECT_EQ(f.memory.m_LeftFootX.t.x, 0.3f);
    EXPECT_EQ(f.memory.m_RightFootX.t.x, -0.3f);
    for (const HumanGoal& goal : f.finalPose.m_GoalArray)
        EXPECT_EQ(goal.m_WeightT + goal.m_WeightR, 0.0f);
}

TEST(HumanPoseFinishing, NodesComeFromTheirValuesOrTheDefaultPoseAndHumanBonesAreLeftAlone)
{
    animtest::SkeletonFixture rig({"A", "B", "C"});
    xform defaults[4], nodes[4];
    for (xform& x : defaults)
        x.t = float4(9.0f, 9.0f, 9.0f, 0.0f);
    SkeletonPose rest, pose;
    rest.m_X.data.Set(defaults);
    rest.m_X.size = 4;
    pose.m_X.data.Set(nodes);
    pose.m_X.size = 4;
    float4 positions[1] = {float4(1.0f, 2.0f, 3.0f, 0.0f)};
    ValueArray values;
    values.m_PositionValues.data.Set(positions);
    values.m_PositionValues.size = 1;
    SkeletonNodeValueIndex indices[4];
    indices[1].position = 0;
    const int32_t reverse[4] = {-1, -1, -1, 5};
    SkeletonPoseFromValues(rig.skeleton, rest, values, indices, pose, reverse, 1);
    EXPECT_EQ(nodes[0].t.x, 0.0f) << "before the first node";
    EXPECT_EQ(nodes[1].t.y, 2.0f) << "from its value";
    EXPECT_EQ(nodes[2].t.x, 9.0f) << "from the default pose";
    EXPECT_EQ(nodes[3].t.x, 0.0f) << "a human bone drives it";
    nodes[1].t = float4(4.0f, 5.0f, 6.0f, 0.0f);
    CopySkeletonPoseToValues(rig.skeleton, pose, indices, values);
    EXPECT_EQ(positions[0].z, 6.0f);
}
