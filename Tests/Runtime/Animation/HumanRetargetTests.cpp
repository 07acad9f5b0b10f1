// A human pose onto the human skeleton: the root and goals in the avatar's space (and the feet's goals
// moved back by the foot), the avatar's scale, a second pose supplying goals and bones, and the hips placed
// so that the centre of mass lands on the root.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Animation/Torsade/HumanDescription.h"
#include "Runtime/Animation/Torsade/HumanPoseOps.h"
#include "Runtime/Animation/Torsade/HumanRetarget.h"
#include "Runtime/Animation/Torsade/PoseChains.h"
#include "Runtime/Animation/Torsade/VectorMath.h"
#include "Tests/Runtime/Animation/HumanoidFixture.h"

using namespace Torsade;
using namespace humanoidtest;

namespace
{
HumanPose Walking()
{
    HumanPose pose;
    pose.m_RootX.t = float4(0.2f, 0.95f, -0.1f, 0.0f);
    pose.m_RootX.q = AxisAngle(0, 1, 0, 0.4f);
    for (uint32_t g = 0; g < 4; ++g)
    {
        pose.m_GoalArray[g].m_X.t = float4(0.1f * float(g), 0.3f, 0.05f, 0.0f);
        pose.m_GoalArray[g].m_X.q = AxisAngle(0, 0, 1, 0.2f * float(g + 1));
        pose.m_GoalArray[g].m_WeightT = 0.5f;
    }
    for (uint32_t k = 0; k < HumanPose::kDoFCount; ++k)
        pose.m_DoFArray[k] = 0.3f * std::sin(float(k));
    return pose;
}

struct Retargeted
{
    explicit Retargeted(TestHumanoid& humanoid) : rig(humanoid), local(rig.NewPose()), global(rig.NewPose()) {}
    void Run(const HumanPose& source, const HumanPose* second, const xform& x)
    {
        HumanPoseToSkeletonPose(rig.human, source, second, x, result, local->pose, global->pose);
    }
    TestHumanoid& rig;
    HumanPose result;
    std::unique_ptr<TestPose> local, global;
};
} // namespace

TEST(HumanRetarget, IdentityPlacesTheRootAndHandGoalsAsGivenAndMovesTheFeetBack)
{
    TestHumanoid rig;
    Retargeted out(rig);
    const HumanPose source = Walking();
    out.Run(source, nullptr, xform());
    EXPECT_LT(Distance((*out.local)[0].t, source.m_RootX.t), 1e-6f);
    EXPECT_LT(AngleBetween((*out.local)[0].q, source.m_RootX.q), 1e-6f);
    for (uint32_t g = 2; g < 4; ++g)
        EXPECT_LT(Distance(out.result.m_GoalArray[g].m_X.t, source.m_GoalArray[g].m_X.t), 1e-6f) << "hand " << g;
    for (uint32_t g = 0; g < 2; ++g)
    {
        const xform& goal = source.m_GoalArray[g].m_X;
        const float4 back = goal.t + quatRotate(goal.q, float4(-0.1f, 0.0f, 0.0f, 0.0f));
        EXPECT_LT(Distance(out.result.m_GoalArray[g].m_X.t, back), 1e-6f) << "foot " << g;
    }
    EXPECT_EQ(out.result.m_GoalArray[0].m_WeightT, 0.0f) << "the destination's weights are its own";

    // A fresh pass over the result puts the centre of mass on the root.
    PoseToGlobal(rig.skeleton, out.local->pose, out.global->pose);
    EXPECT_LT(Distance(HumanCentreOfMass(rig.human, out.global->pose), source.m_RootX.t), 1e-5f);
}

TEST(HumanRetarget, TheAvatarScaleDoublesTranslationsBeforeTheTransform)
{
    TestHumanoid rig;
    rig.human.m_Scale = 2.0f;
    Retargeted out(rig);
    const HumanPose source = Walking();
    xform x;
    x.t = float4(1.0f, 0.0f, 0.0f, 0.0f);
    x.q = AxisAngle(0, 1, 0, 0.5f);
    out.Run(source, nullptr, x);
    xform doubled = source.m_RootX;
    doubled.t = doubled.t * 2.0f;
    const xform expected = xformMul(x, doubled);
    EXPECT_LT(Distance(out.result.m_RootX.t, expected.t), 1e-5f);
    EXPECT_LT(AngleBetween(out.result.m_RootX.q, expected.q), 1e-6f) << "rotations are not scaled";
    xform hand = source.m_GoalArray[3].m_X;
    hand.t = hand.t * 2.0f;
    EXPECT_LT(Distance(out.result.m_GoalArray[3].m_X.t, xformMul(x, hand).t), 1e-5f);
    EXPECT_TRUE(out.result.m_GoalArray[3].m_X.s == float4(1, 1, 1, 1));
}

TEST(HumanRetarget, ASecondPoseSuppliesGoalsAndBonesButNotTheHips)
{
    TestHumanoid rig;
    const HumanPose source = Walking();
    HumanPose second = Walking();
    for (float& value : second.m_DoFArray)
        value = -value;
    second.m_GoalArray[2].m_X.t = float4(-0.5f, 1.2f, 0.3f, 0.0f);
    second.m_RootX.t = float4(9, 9, 9, 0);

    Retargeted plain(rig), mixed(rig), fromSecond(rig);
    plain.Run(source, nullptr, xform());
    mixed.Run(source, &second, xform());
    fromSecond.Run(second, nullptr, xform());
    EXPECT_LT(Distance(mixed.result.m_GoalArray[2].m_X.t, second.m_GoalArray[2].m_X.t), 1e-6f);
    EXPECT_TRUE((*mixed.local)[0] == (*plain.local)[0]) << "the root is the source's";
    const size_t hips = size_t(rig.NodeOf(kHips));
    EXPECT_TRUE((*mixed.local)[hips] == (*plain.local)[hips]) << "the hips placement is the source's";
    for (int32_t bone : {kSpine, kLeftUpperArm, kRightLowerLeg, kHead})
        EXPECT_LT(AngleBetween((*mixed.local)[size_t(rig.NodeOf(bone))].q, (*fromSecond.local)[size_t(rig.NodeOf(bone))].q),
                  1e-6f)
            << GetHumanBoneName(bone);
}
