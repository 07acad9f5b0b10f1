// Human pose operations: masked copies, weighted blends (with and without the identity filling the missing
// weight), mirroring, the two layers, the difference of a pose with itself, and the resets.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <string>

#include "Runtime/Animation/Torsade/HumanPoseOps.h"
#include "Runtime/Animation/Torsade/VectorMath.h"
#include "Tests/Runtime/Animation/HumanoidFixture.h"

using namespace Torsade;
using namespace humanoidtest;

namespace
{
// A pose with every field set to something of its own.
HumanPose Busy(float seed)
{
    HumanPose pose;
    pose.m_RootX.t = float4(0.1f * seed, 0.2f, -0.3f, 0.0f);
    pose.m_RootX.q = AxisAngle(0.0f, 0.6f, 0.8f, 0.4f * seed);
    pose.m_RootX.s = float4(1.0f, 1.1f, 0.9f, 1.0f);
    for (uint32_t g = 0; g < 4; ++g)
    {
        pose.m_GoalArray[g].m_X.t = float4(0.3f * float(g) - seed, 0.5f, 0.1f * seed, 0.0f);
        pose.m_GoalArray[g].m_X.q = AxisAngle(0.8f, 0.0f, 0.6f, 0.2f * float(g + 1) + seed);
        pose.m_GoalArray[g].m_WeightT = 0.25f * float(g);
        pose.m_GoalArray[g].m_WeightR = 0.5f;
    }
    for (uint32_t k = 0; k < HumanPose::kDoFCount; ++k)
        pose.m_DoFArray[k] = std::sin(float(k) + seed);
    for (uint32_t k = 0; k < HandPose::kDoFCount; ++k)
    {
        pose.m_LeftHandPose.m_DoFArray[k] = std::cos(float(k) + seed);
        pose.m_RightHandPose.m_DoFArray[k] = -std::cos(float(k) * seed);
    }
    pose.m_LookAtPosition = float4(1, 2, 3, 0);
    pose.m_LookAtWeight = float4(0.5f, 0.5f, 0.5f, 0.5f);
    pose.m_LeftHandPose.m_Grab = 0.7f;
    return pose;
}

bool SameHand(const HandPose& a, const HandPose& b)
{
    return a.m_GrabX == b.m_GrabX && std::equal(std::begin(a.m_DoFArray), std::end(a.m_DoFArray), b.m_DoFArray) &&
           a.m_Override == b.m_Override && a.m_CloseOpen == b.m_CloseOpen && a.m_InOut == b.m_InOut && a.m_Grab == b.m_Grab;
}

// Every field equal (the records have padding, so no byte comparison).
bool SamePose(const HumanPose& a, const HumanPose& b)
{
    for (uint32_t g = 0; g < 4; ++g)
        if (!(a.m_GoalArray[g].m_X == b.m_GoalArray[g].m_X) || a.m_GoalArray[g].m_WeightT != b.m_GoalArray[g].m_WeightT ||
            a.m_GoalArray[g].m_WeightR != b.m_GoalArray[g].m_WeightR)
            return false;
    return a.m_RootX == b.m_RootX && a.m_LookAtPosition == b.m_LookAtPosition && a.m_LookAtWeight == b.m_LookAtWeight &&
           SameHand(a.m_LeftHandPose, b.m_LeftHandPose) && SameHand(a.m_RightHandPose, b.m_RightHandPose) &&
           std::equal(std::begin(a.m_DoFArray), std::end(a.m_DoFArray), b.m_DoFArray);
}

void ExpectNear(const xform& a, const xform& b, float tolerance, const std::string& what)
{
    EXPECT_LT(Distance(a.t, b.t), tolerance) << what;
    EXPECT_LT(AngleBetween(a.q, b.q), 20.0f * tolerance) << what;
    EXPECT_LT(Distance(a.s, b.s), tolerance) << what;
}

void ExpectValuesNear(const HumanPose& a, const HumanPose& b, float tolerance)
{
    for (uint32_t k = 0; k < HumanPose::kDoFCount; ++k)
        EXPECT_NEAR(a.m_DoFArray[k], b.m_DoFArray[k], tolerance) << "muscle " << k;
    for (uint32_t k = 0; k < HandPose::kDoFCount; ++k)
    {
        EXPECT_NEAR(a.m_LeftHandPose.m_DoFArray[k], b.m_LeftHandPose.m_DoFArray[k], tolerance);
        EXPECT_NEAR(a.m_RightHandPose.m_DoFArray[k], b.m_RightHandPose.m_DoFArray[k], tolerance);
    }
}
} // namespace

TEST(HumanPoseOperations, MaskedCopyWithTheFullMaskIsAPlainCopyAndWithNoneGivesIdentityAndZeros)
{
    const HumanPose source = Busy(1.0f);
    HumanPose plain = Busy(2.0f), masked = Busy(2.0f);
    CopyHumanPose(plain, source, false);
    CopyHumanPoseMasked(masked, source, FullHumanPoseMask());
    EXPECT_TRUE(SamePose(plain, masked));
    EXPECT_EQ(plain.m_GoalArray[3].m_WeightT, Busy(2.0f).m_GoalArray[3].m_WeightT) << "weights are not copied";

    HumanPose empty = Busy(2.0f);
    CopyHumanPoseMasked(empty, source, HumanPoseMask());
    EXPECT_TRUE(empty.m_RootX == xform());
    for (const HumanGoal& goal : empty.m_GoalArray)
        EXPECT_TRUE(goal.m_X == xform());
    for (float value : empty.m_DoFArray)
        EXPECT_EQ(value, 0.0f);
    for (float value : empty.m_RightHandPose.m_DoFArray)
        EXPECT_EQ(value, 0.0f);

    HumanPoseMask some;
    HumanPoseMaskSet(some, kMaskFirstMuscleBit + 40, true);
    HumanPoseMaskSet(some, kMaskLeftFingersBit, true);
    HumanPoseMaskSet(some, kMaskFirstGoalBit + 2, true);
    HumanPose partial;
    CopyHumanPoseMasked(partial, source, some);
    EXPECT_EQ(partial.m_DoFArray[40], source.m_DoFArray[40]);
    EXPECT_EQ(partial.m_DoFArray[39], 0.0f);
    EXPECT_EQ(partial.m_LeftHandPose.m_DoFArray[5], source.m_LeftHandPose.m_DoFArray[5]);
    EXPECT_EQ(partial.m_RightHandPose.m_DoFArray[5], 0.0f);
    EXPECT_TRUE(partial.m_GoalArray[2].m_X == source.m_GoalArray[2].m_X);
    EXPECT_TRUE(partial.m_RootX == xform());
}

TEST(HumanPoseOperations, BlendsAddTheIdentityOnlyForMissingWeight)
{
    const HumanPose a = Busy(0.5f), b = Busy(0.7f);
    const HumanPose* poses[2] = {&a, &b};
    const float weights[2] = {0.5f, 0.6f};
    HumanPose blended = Busy(3.0f);
    BlendHumanPoses(blended, poses, weights, 2);
    const float4 expected = normalize(a.m_RootX.q * 0.5f + b.m_RootX.q * 0.6f);
    EXPECT_LT(AngleBetween(blended.m_RootX.q, expected), 1e-5f);
    EXPECT_NEAR(dot(blended.m_GoalArray[1].m_X.q, blended.m_GoalArray[1].m_X.q), 1.0f, 1e-6f);
    EXPECT_NEAR(blended.m_RootX.t.x, 0.5f * a.m_RootX.t.x + 0.6f * b.m_RootX.t.x, 1e-6f);
    EXPECT_NEAR(blended.m_RootX.s.y, 1.1f * 1.1f, 1e-6f) << "scales weighted 1.1 in total, no filling";
    EXPECT_NEAR(blended.m_DoFArray[7], 0.5f * a.m_DoFArray[7] + 0.6f * b.m_DoFArray[7], 1e-6f);
    EXPECT_TRUE(blended.m_LookAtPosition == Busy(3.0f).m_LookAtPosition) << "look-at is not written";
    EXPECT_EQ(blended.m_GoalArray[2].m_WeightT, Busy(3.0f).m_GoalArray[2].m_WeightT);

    const HumanPose* one[1] = {&a};
    const float quarter[1] = {0.25f};
    BlendHumanPoses(blended, one, quarter, 1);
    for (uint32_t g = 0; g < 4; ++g)
    {
        const float4 q = a.m_GoalArray[g].m_X.q;
        EXPECT_LT(AngleBetween(blended.m_GoalArray[g].m_X.q, normalize(q * 0.25f + float4(0, 0, 0, 0.75f))), 1e-5f);
        EXPECT_NEAR(blended.m_GoalArray[g].m_X.t.y, 0.25f * 0.5f, 1e-6f);
        EXPECT_NEAR(blended.m_GoalArray[g].m_X.s.x, 0.25f, 1e-6f);
    }
}

TEST(HumanPoseOperations, MirroringTwiceRestoresThePose)
{
    const HumanPose original = Busy(0.9f);
    HumanPose pose = original;
    MirrorHumanPose(pose);
    EXPECT_EQ(pose.m_DoFArray[18], original.m_DoFArray[26]) << "left and right legs swap";
    EXPECT_EQ(pose.m_DoFArray[1], -original.m_DoFArray[1]);
    EXPECT_EQ(pose.m_DoFArray[12], original.m_DoFArray[12]) << "the eyes stay";
    EXPECT_EQ(pose.m_GoalArray[0].m_X.t.x, -original.m_GoalArray[1].m_X.t.x);
    EXPECT_EQ(pose.m_GoalArray[0].m_WeightT, original.m_GoalArray[0].m_WeightT) << "weights stay with their slot";
    MirrorHumanPose(pose);
    ExpectNear(pose.m_RootX, original.m_RootX, 1e-6f, "root");
    for (uint32_t g = 0; g < 4; ++g)
        ExpectNear(pose.m_GoalArray[g].m_X, original.m_GoalArray[g].m_X, 1e-6f, "goal " + std::to_string(g));
    ExpectValuesNear(pose, original, 0.0f);
}

TEST(HumanPoseOperations, OverrideAtOneCopiesExactlyAndAtZeroChangesNothing)
{
    const HumanPose layer = Busy(1.3f), start = Busy(0.2f);
    HumanPoseMask mask = FullHumanPoseMask();
    HumanPose pose = start;
    OverrideHumanPoseLayer(pose, layer, mask, 0.0f);
    EXPECT_TRUE(SamePose(pose, start));
    OverrideHumanPoseLayer(pose, layer, mask, 1.0f);
    EXPECT_TRUE(pose.m_RootX == layer.m_RootX) << "the root sits under bit 0";
    for (uint32_t g = 0; g < 4; ++g)
        EXPECT_TRUE(pose.m_GoalArray[g].m_X == layer.m_GoalArray[g].m_X);
    ExpectValuesNear(pose, layer, 0.0f);

    pose = start;
    HumanPoseMaskSet(mask, kMaskFirstMuscleBit + 3, false);
    OverrideHumanPoseLayer(pose, layer, mask, 0.5f);
    EXPECT_EQ(pose.m_DoFArray[3], start.m_DoFArray[3]);
    EXPECT_NEAR(pose.m_DoFArray[4], 0.5f * (start.m_DoFArray[4] + layer.m_DoFArray[4]), 1e-6f);
    EXPECT_NEAR(pose.m_RootX.t.x, 0.5f * (start.m_RootX.t.x + layer.m_RootX.t.x), 1e-6f);

    pose = start;
    AddHumanPoseLayer(pose, layer, mask, 0.5f);
    EXPECT_NEAR(pose.m_DoFArray[4], start.m_DoFArray[4] + 0.5f * layer.m_DoFArray[4], 1e-6f);
    ExpectNear(pose.m_RootX, xformMul(start.m_RootX, WeightXForm(layer.m_RootX, 0.5f)), 1e-6f, "additive root");
}

TEST(HumanPoseOperations, SubtractingAPoseFromItselfGivesIdentityAndZeros)
{
    HumanPose pose = Busy(0.4f);
    const HumanPose copy = pose;
    SubtractHumanPose(pose, pose, copy);
    ExpectNear(pose.m_RootX, xform(), 1e-6f, "root");
    for (const HumanGoal& goal : pose.m_GoalArray)
        ExpectNear(goal.m_X, xform(), 1e-6f, "goal");
    for (float value : pose.m_DoFArray)
        EXPECT_EQ(value, 0.0f);

    // Adding the difference back gives the pose again.
    const HumanPose a = Busy(0.4f), b = Busy(1.1f);
    HumanPose difference, sum;
    SubtractHumanPose(difference, a, b);
    AddHumanPose(sum, b, difference);
    ExpectNear(sum.m_GoalArray[2].m_X, a.m_GoalArray[2].m_X, 1e-5f, "b + (a - b)");
}

TEST(HumanPoseOperations, ResetsKeepOrClearWhatEachSays)
{
    HumanPose pose = Busy(0.8f);
    ResetHumanPose(pose);
    EXPECT_TRUE(pose.m_RootX == xform());
    EXPECT_EQ(pose.m_DoFArray[10], 0.0f);
    EXPECT_EQ(pose.m_LeftHandPose.m_DoFArray[3], 0.0f);
    EXPECT_EQ(pose.m_GoalArray[3].m_WeightT, 0.75f) << "weights stay";
    EXPECT_EQ(pose.m_LookAtWeight.x, 0.5f) << "look-at stays";
    EXPECT_EQ(pose.m_LeftHandPose.m_Grab, 0.7f);

    pose = Busy(0.8f);
    ResetHumanPoseTransforms(pose);
    EXPECT_TRUE(pose.m_GoalArray[1].m_X == xform());
    EXPECT_EQ(pose.m_DoFArray[10], Busy(0.8f).m_DoFArray[10]);

    HumanPoseReset(pose);
    const HumanPose constructed;
    EXPECT_TRUE(SamePose(pose, constructed));

    const xform weighted = WeightXForm(Busy(1.0f).m_RootX, 0.0f);
    EXPECT_LT(AngleBetween(weighted.q, kIdentityQuaternion), 1e-6f);
    EXPECT_TRUE(weighted.s == float4(1, 1, 1, 1));
}
