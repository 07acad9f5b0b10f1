// The humanoid model: the name tables and their edges, folding the muscles of absent bones, which nodes the
// muscles write, the centre of mass, the body rotation, the post-rotation on nodes with and without axes,
// and the leg test of a mask.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Runtime/Animation/Torsade/HumanDescription.h"
#include "Runtime/Animation/Torsade/HumanPoseOps.h"
#include "Runtime/Animation/Torsade/PoseChains.h"
#include "Runtime/Animation/Torsade/VectorMath.h"
#include "Tests/Runtime/Animation/HumanoidFixture.h"

using namespace Torsade;
using namespace humanoidtest;

TEST(HumanDescription, NameTablesAnswerInRangeAndGiveEmptyOutside)
{
    struct Case
    {
        const char* (*name)(int32_t);
        int32_t last;
        const char* first;
        const char* lastName;
    };
    const Case cases[] = {{GetHumanBoneName, 23, "Hips", "Jaw"},
                          {GetMuscleName, 51, "Spine Front-Back", "Right Hand In-Out"},
                          {GetFingerName, 4, "Thumb", "Little"},
                          {GetPhalangeName, 2, "Proximal", "Distal"},
                          {GetFingerMuscleName, 3, "1 Stretched", "3 Stretched"}};
    for (const Case& c : cases)
    {
        EXPECT_STREQ(c.name(0), c.first);
        EXPECT_STREQ(c.name(c.last), c.lastName);
        EXPECT_STREQ(c.name(c.last + 1), "");
        EXPECT_STREQ(c.name(-1), "");
    }
    // Every bone's muscles drive a bone of that name.
    EXPECT_STREQ(GetMuscleName(BoneMuscles(kLeftLowerArm)[0]), "Left Forearm Twist In-Out");
    EXPECT_STREQ(GetMuscleName(BoneMuscles(kRightFoot)[2]), "Right Foot Up-Down");
    EXPECT_EQ(BoneMuscles(kHips)[0], -1);
}

TEST(HumanDescription, MusclesOfAbsentNeckChestAndShouldersFoldOntoTheirNeighbours)
{
    HumanoidOptions options;
    options.neck = options.chest = options.shoulders = false;
    TestHumanoid rig(options);
    HumanPose pose;
    for (uint32_t k = 0; k < HumanPose::kDoFCount; ++k)
        pose.m_DoFArray[k] = 0.01f * float(k + 1);
    const HumanPose before = pose;
    FoldMissingBoneMuscles(rig.human, pose);
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_FLOAT_EQ(pose.m_DoFArray[9 + k], before.m_DoFArray[9 + k] + before.m_DoFArray[6 + k]) << "head";
        EXPECT_EQ(pose.m_DoFArray[6 + k], 0.0f);
        EXPECT_FLOAT_EQ(pose.m_DoFArray[k], before.m_DoFArray[k] + before.m_DoFArray[3 + k]) << "spine";
        EXPECT_EQ(pose.m_DoFArray[3 + k], 0.0f);
    }
    EXPECT_FLOAT_EQ(pose.m_DoFArray[36], before.m_DoFArray[36] + 0.15f * before.m_DoFArray[34]);
    EXPECT_FLOAT_EQ(pose.m_DoFArray[37], before.m_DoFArray[37] + 0.28125f * before.m_DoFArray[35]);
    EXPECT_FLOAT_EQ(pose.m_DoFArray[45], before.m_DoFArray[45] + 0.15f * before.m_DoFArray[43]);
    EXPECT_FLOAT_EQ(pose.m_DoFArray[46], before.m_DoFArray[46] + 0.28125f * before.m_DoFArray[44]);
    EXPECT_EQ(pose.m_DoFArray[34], 0.0f);
    EXPECT_EQ(pose.m_DoFArray[44], 0.0f);

    TestHumanoid full;
    HumanPose kept = before;
    FoldMissingBoneMuscles(full.human, kept);
    EXPECT_EQ(kept.m_DoFArray[6], before.m_DoFArray[6]) << "nothing folds on a full body";
}

TEST(HumanDescription, ApplyingMusclesNeverWritesTheHipsAndSkipsAbsentBonesAndHands)
{
    HumanoidOptions options;
    options.neck = false;
    TestHumanoid rig(options);
    rig.human.m_HasLeftHand = true; // claimed, but no hand record
    HumanPose pose;
    for (float& value : pose.m_DoFArray)
        value = 0.3f;
    std::unique_ptr<TestPose> local = rig.ReferencePose();
    const float4 marker{0.1f, 0.2f, 0.3f, 0.9f};
    (*local)[size_t(rig.NodeOf(kHips))].q = marker;
    (*local)[0].q = marker;
    ApplyHumanMuscles(rig.human, pose, local->pose);
    EXPECT_TRUE((*local)[size_t(rig.NodeOf(kHips))].q == marker);
    EXPECT_TRUE((*local)[0].q == marker) << "the root is no bone";
    EXPECT_FALSE((*local)[size_t(rig.NodeOf(kHead))].q == kIdentityQuaternion);
    EXPECT_FALSE((*local)[size_t(rig.NodeOf(kLeftToes))].q == kIdentityQuaternion);
}

TEST(HumanDescription, FingerMusclesReachTheMappedPhalangesOnly)
{
    TestChain chain(4, 1);
    Hand hand;
    hand.m_HandBoneIndex[3 * 1 + 0] = 1; // index proximal
    hand.m_HandBoneIndex[3 * 1 + 2] = 3; // index distal
    HandPose fingers;
    fingers.m_DoFArray[4 * 1 + 0] = 0.5f; // "1 Stretched"
    fingers.m_DoFArray[4 * 1 + 1] = 0.25f; // "Spread"
    fingers.m_DoFArray[4 * 1 + 3] = -0.5f; // "3 Stretched"
    TestPose pose(4);
    ApplyFingerMuscles(hand, chain.skeleton, fingers, pose.pose);
    // Axes of the Euler type with limits ±1 (the record's default limits pass the values as angles).
    EXPECT_NEAR(AngleBetween(pose[1].q, kIdentityQuaternion), std::sqrt(0.25f + 0.0625f), 0.02f);
    EXPECT_NEAR(AngleBetween(pose[3].q, kIdentityQuaternion), 0.5f, 1e-4f);
    EXPECT_TRUE(pose[2].q == kIdentityQuaternion);
}

TEST(HumanDescription, CentreOfMassBodyRotationAndPostRotation)
{
    TestHumanoid rig;
    std::unique_ptr<TestPose> global = rig.NewPose();
    for (size_t i = 0; i < rig.NodeCount(); ++i)
        (*global)[i].t = float4(0.5f, 1.5f, -2.0f, 0.0f);
    const float4 centre = HumanCentreOfMass(rig.human, global->pose);
    EXPECT_LT(Distance(centre, float4(0.5f, 1.5f, -2.0f, 0.0f)), 1e-5f);

    // Symmetric joints about an upright body: local y onto up, local x onto left-to-right.
    std::unique_ptr<TestPose> local = rig.ReferencePose();
    (*local)[0].q = AxisAngle(0, 1, 0, 0.6f);
    PoseToGlobal(rig.skeleton, local->pose, global->pose);
    const float4 body = HumanBodyRotation(rig.human, global->pose);
    EXPECT_LT(AngleBetween(body, AxisAngle(0, 1, 0, 0.6f)), 1e-5f);
    rig.human.m_RootX.q = AxisAngle(0, 1, 0, 0.6f);
    EXPECT_LT(AngleBetween(HumanBodyRotation(rig.human, global->pose), kIdentityQuaternion), 1e-5f)
        << "relative to the human's root";

    const int32_t hand = rig.NodeOf(kLeftHand);
    rig.AxesOf(hand).m_PostQ = AxisAngle(0, 0, 1, 0.5f);
    const float4 q = AxisAngle(1, 0, 0, 0.3f);
    EXPECT_LT(AngleBetween(RemovePostRotation(rig.human, hand, ApplyPostRotation(rig.human, hand, q)), q), 1e-5f);
    EXPECT_TRUE(ApplyPostRotation(rig.human, 0, q) == q) << "a node without axes keeps its rotation";
    EXPECT_TRUE(RemovePostRotation(rig.human, 0, q) == q);
}

TEST(HumanDescription, GoalAxesAndTheLegMask)
{
    EXPECT_TRUE(GoalAxisRotation(0) == float4(0.5f, -0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(GoalAxisRotation(1) == GoalAxisRotation(0));
    EXPECT_TRUE(GoalAxisRotation(3) == float4(0.0f, 0.707107f, 0.0f, 0.707107f));
    HumanPoseMask mask = FullHumanPoseMask();
    EXPECT_TRUE(HumanPoseMaskCoversLegs(mask));
    for (uint32_t bit : {19u, 27u, 34u})
    {
        HumanPoseMask less = mask;
        HumanPoseMaskSet(less, bit, false);
        EXPECT_FALSE(HumanPoseMaskCoversLegs(less)) << "bit " << bit;
    }
    HumanPoseMask legsOnly;
    for (uint32_t bit = 19; bit <= 34; ++bit)
        HumanPoseMaskSet(legsOnly, bit, true);
    EXPECT_TRUE(HumanPoseMaskCoversLegs(legsOnly));
}
