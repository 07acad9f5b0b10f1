// Limbs and goals on the test humanoid: twist moved between the bones of an arm, the two-bone solver and
// the stretch, the look-at steps with and without chest, neck and eyes, and the goal pass's weights.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Animation/Torsade/HumanDescription.h"
#include "Runtime/Animation/Torsade/HumanGoals.h"
#include "Runtime/Animation/Torsade/LimbSolver.h"
#include "Runtime/Animation/Torsade/LimbTwist.h"
#include "Runtime/Animation/Torsade/MuscleSpace.h"
#include "Runtime/Animation/Torsade/PoseChains.h"
#include "Runtime/Animation/Torsade/VectorMath.h"
#include "Tests/Runtime/Animation/HumanoidFixture.h"

using namespace Torsade;
using namespace humanoidtest;

namespace
{
constexpr float kHalfPi = 1.5707964f;

// The rig's reference pose with a bent, twisted left arm, and its global pass.
struct ArmPose
{
    explicit ArmPose(TestHumanoid& humanoid) : rig(humanoid), local(rig.ReferencePose()), global(rig.NewPose()),
                                               scratch(rig.NewPose())
    {
        Set(kLeftUpperArm, quatMul(AxisAngle(0, 1, 0, 0.3f), AxisAngle(1, 0, 0, 0.2f)));
        Set(kLeftLowerArm, quatMul(AxisAngle(0, 0, 1, 0.6f), AxisAngle(1, 0, 0, 0.5f)));
        Set(kLeftHand, AxisAngle(0, 0, 1, 0.2f));
        Refresh();
    }
    void Set(int32_t bone, const float4& q) { (*local)[size_t(rig.NodeOf(bone))].q = q; }
    xform& L(int32_t bone) { return (*local)[size_t(rig.NodeOf(bone))]; }
    xform& G(int32_t bone) { return (*global)[size_t(rig.NodeOf(bone))]; }
    void Refresh() { PoseToGlobal(rig.skeleton, local->pose, global->pose); }
    void Solve(const float4& target, float w)
    {
        SolveTwoBoneIK(rig.skeleton, rig.NodeOf(kLeftUpperArm), rig.NodeOf(kLeftLowerArm), rig.NodeOf(kLeftHand), target,
                       local->pose, global->pose, float4(w, 0, 0, 0));
    }
    TestHumanoid& rig;
    std::unique_ptr<TestPose> local, global, scratch;
};

float4 BoneAxis(const float4& q) { return quatRotate(q, float4(1, 0, 0, 0)); }

// The head's look direction (−Y of its frame) in skeleton space.
float4 HeadLook(TestHumanoid& rig, TestPose& global)
{
    const int32_t head = rig.NodeOf(kHead);
    return quatRotate(ApplyPostRotation(rig.human, head, global[size_t(head)].q), float4(0, -1, 0, 0));
}

float AngleOf(const float4& a, const float4& b)
{
    return std::acos(std::clamp(dot3(a, b) / (length3(a) * length3(b)), -1.0f, 1.0f));
}

// The head looks forward (+z) along −Y of its frame.
void FaceForward(TestHumanoid& rig)
{
    for (int32_t bone : {kHead, kNeck, kChest, kSpine})
        if (rig.NodeOf(bone) >= 0)
            rig.AxesOf(rig.NodeOf(bone)).m_PostQ = AxisAngle(1, 0, 0, -kHalfPi);
}
} // namespace

TEST(LimbTwist, FactorOneKeepsTheArmAndZeroMovesTheTwistKeepingProductAndBoneAxis)
{
    TestHumanoid rig;
    ArmPose arm(rig);
    const float4 forearm = arm.L(kLeftLowerArm).q, hand = arm.L(kLeftHand).q;
    ScaleBoneTwist(rig.human, arm.local->pose, arm.scratch->pose, kLeftLowerArm, kLeftHand, float4(1, 1, 1, 1));
    EXPECT_LT(AngleBetween(arm.L(kLeftLowerArm).q, forearm), 1e-4f);
    EXPECT_LT(AngleBetween(arm.L(kLeftHand).q, hand), 1e-4f);

    ScaleBoneTwist(rig.human, arm.local->pose, arm.scratch->pose, kLeftLowerArm, kLeftHand, float4(0, 0, 0, 0));
    EXPECT_NEAR(RotationToMuscle(rig.skeleton, arm.local->pose, rig.NodeOf(kLeftLowerArm)).x, 0.0f, 1e-4f);
    EXPECT_LT(AngleBetween(quatMul(arm.L(kLeftLowerArm).q, arm.L(kLeftHand).q), quatMul(forearm, hand)), 1e-4f);
    EXPECT_LT(Distance(BoneAxis(arm.L(kLeftLowerArm).q), BoneAxis(forearm)), 1e-4f);
    EXPECT_GT(AngleBetween(arm.L(kLeftHand).q, hand), 0.1f) << "the hand took the twist";

    // The eight segments with the human's factors keep every end bone where it pointed.
    ArmPose all(rig);
    const float4 before = all.G(kLeftHand).q;
    ApplyLimbTwists(rig.human, all.local->pose, all.scratch->pose);
    all.Refresh();
    EXPECT_LT(AngleBetween(all.G(kLeftHand).q, before), 1e-4f);
}

TEST(LimbTwist, SegmentsWithoutBonesAxesOrParentAreLeftAlone)
{
    TestHumanoid rig;
    ArmPose arm(rig);
    rig.human.m_HumanBoneIndex[kLeftLowerArm] = -1;
    const float4 hand = arm.L(kLeftHand).q;
    ApplyLimbTwists(rig.human, arm.local->pose, arm.scratch->pose);
    MoveEndTwistToMid(rig.human, arm.local->pose, arm.scratch->pose, kLeftLowerArm, kLeftHand);
    EXPECT_TRUE(arm.L(kLeftHand).q == hand);

    // A goal on that limb is skipped, position and rotation.
    HumanPose pose;
    pose.m_GoalArray[2].m_X.t = float4(-0.5f, 1.0f, 0.3f, 0.0f);
    pose.m_GoalArray[2].m_WeightT = pose.m_GoalArray[2].m_WeightR = 1.0f;
    const float4 shoulder = arm.L(kLeftUpperArm).q;
    SolveHumanGoals(rig.human, pose, arm.local->pose, arm.global->pose, arm.scratch->pose);
    EXPECT_TRUE(arm.L(kLeftUpperArm).q == shoulder);
}

TEST(LimbSolver, ReachesAReachableTargetAndStraightensTowardOneBeyondReach)
{
    TestHumanoid rig;
    ArmPose arm(rig);
    const float4 target = arm.G(kLeftUpperArm).t + float4(-0.3f, -0.2f, 0.25f, 0.0f);
    arm.Solve(target, 1.0f);
    arm.Refresh();
    EXPECT_LT(Distance(arm.G(kLeftHand).t, target), 1e-4f) << Text(arm.G(kLeftHand).t) << " " << Text(target);

    ArmPose far(rig);
    const float4 beyond = far.G(kLeftUpperArm).t + float4(-2.0f, 0.5f, 0.5f, 0.0f);
    far.Solve(beyond, 1.0f);
    far.Refresh();
    const float4 shoulder = far.G(kLeftUpperArm).t, elbow = far.G(kLeftLowerArm).t, wrist = far.G(kLeftHand).t;
    EXPECT_LT(AngleOf(elbow - shoulder, wrist - elbow), 1e-2f) << "straight";
    EXPECT_LT(AngleOf(wrist - shoulder, beyond - shoulder), 1e-3f) << "pointing at the target";
}

TEST(LimbSolver, WeightZeroRestoresBothJointsAndHalfKeepsASixteenthOfTheWayBack)
{
    TestHumanoid rig;
    ArmPose arm(rig);
    const float4 top = arm.L(kLeftUpperArm).q, middle = arm.L(kLeftLowerArm).q;
    const float4 target = arm.G(kLeftUpperArm).t + float4(-0.2f, -0.3f, 0.2f, 0.0f);
    arm.Solve(target, 0.0f);
    EXPECT_LT(AngleBetween(arm.L(kLeftLowerArm).q, middle), 1e-5f);
    EXPECT_LT(AngleBetween(arm.L(kLeftUpperArm).q, top), 1e-5f);

    // A target as far from the shoulder as the hand is: the bend stays, only the top turns.
    ArmPose full(rig), half(rig);
    const float4 shoulder = full.G(kLeftUpperArm).t;
    const float4 turned = shoulder + quatRotate(AxisAngle(0, 1, 0, 0.5f), full.G(kLeftHand).t - shoulder);
    full.Solve(turned, 1.0f);
    half.Solve(turned, 0.5f);
    const float4 solved = full.L(kLeftUpperArm).q;
    const float4 expected = normalize(solved + (top * hemisphereSign(top, solved) - solved) * (1.0f / 16.0f));
    EXPECT_LT(AngleBetween(half.L(kLeftUpperArm).q, expected), 2e-3f);
}

TEST(LimbSolver, StretchGrowsOnlyNearTheEndOfReachAndNeverWithoutStretch)
{
    TestHumanoid rig;
    const int32_t top = rig.NodeOf(kLeftUpperArm), middle = rig.NodeOf(kLeftLowerArm), end = rig.NodeOf(kLeftHand);
    struct Case
    {
        float reach; // of the limb's length
        float stretch;
        float grown;
    };
    const Case cases[] = {{0.5f, 0.05f, 1.0f}, {0.95f, 0.05f, 1.0f}, {1.05f, 0.05f, 1.05f}, {3.0f, 0.05f, 1.05f},
                          {1.0f, 0.05f, 1.0125f}, {3.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f}};
    for (const Case& c : cases)
    {
        ArmPose arm(rig);
        arm.Set(kLeftLowerArm, kIdentityQuaternion);
        arm.Set(kLeftUpperArm, kIdentityQuaternion);
        arm.Refresh();
        const float length = 0.28f + 0.25f;
        const float4 target = arm.G(kLeftUpperArm).t + float4(-length * c.reach, 0, 0, 0);
        const float4 before = arm.L(kLeftHand).t;
        StretchLimb(top, middle, end, target, float4(c.stretch, c.stretch, c.stretch, c.stretch), arm.local->pose,
                    arm.global->pose);
        EXPECT_NEAR(arm.L(kLeftHand).t.x / before.x, c.grown, 1e-5f) << "reach " << c.reach << " stretch " << c.stretch;
    }
}

TEST(LimbSolver, ADegenerateChainKeepsItsBendAndStaysFinite)
{
    TestHumanoid rig;
    ArmPose arm(rig);
    arm.Set(kLeftLowerArm, kIdentityQuaternion); // straight: no bending plane
    arm.Refresh();
    const float4 target = arm.G(kLeftUpperArm).t + float4(-0.2f, -0.2f, 0.0f, 0.0f);
    arm.Solve(target, 1.0f);
    arm.Refresh();
    for (float lane : {arm.L(kLeftUpperArm).q.x, arm.L(kLeftUpperArm).q.w, arm.L(kLeftLowerArm).q.w})
        EXPECT_TRUE(std::isfinite(lane));
    EXPECT_LT(AngleOf(arm.G(kLeftHand).t - arm.G(kLeftUpperArm).t, target - arm.G(kLeftUpperArm).t), 1e-3f)
        << "the top still turns toward the target";
    arm.L(kLeftLowerArm).t = float4();
    arm.Refresh();
    arm.Solve(target, 1.0f);
    EXPECT_TRUE(std::isfinite(arm.L(kLeftUpperArm).q.w)) << "a zero-length segment";
}

TEST(HumanGoals, NoWeightsChangeNothingAndAGoalOfOneAndAHalfActsAsOne)
{
    TestHumanoid rig;
    ArmPose arm(rig);
    HumanPose pose;
    pose.m_LookAtPosition = float4(1, 2, 3, 0);
    std::unique_ptr<TestPose> before = rig.ReferencePose();
    for (size_t i = 0; i < rig.NodeCount(); ++i)
        (*before)[i] = (*arm.local)[i];
    SolveHumanGoals(rig.human, pose, arm.local->pose, arm.global->pose, arm.scratch->pose);
    for (size_t i = 0; i < rig.NodeCount(); ++i)
        EXPECT_TRUE((*arm.local)[i] == (*before)[i]) << "node " << i;

    ArmPose one(rig), more(rig);
    HumanPose goal;
    goal.m_GoalArray[2].m_X.t = arm.G(kLeftUpperArm).t + float4(-0.3f, -0.25f, 0.2f, 0.0f);
    goal.m_GoalArray[2].m_WeightT = 1.0f;
    SolveHumanGoals(rig.human, goal, one.local->pose, one.global->pose, one.scratch->pose);
    goal.m_GoalArray[2].m_WeightT = 1.5f;
    SolveHumanGoals(rig.human, goal, more.local->pose, more.global->pose, more.scratch->pose);
    for (size_t i = 0; i < rig.NodeCount(); ++i)
        EXPECT_TRUE((*one.local)[i] == (*more.local)[i]) << "node " << i;
    one.Refresh();
    EXPECT_LT(Distance(one.G(kLeftHand).t, goal.m_GoalArray[2].m_X.t), 1e-4f);
}

// Positions come before rotations: solving the arm after the hand turned would turn the hand away again.
TEST(HumanGoals, PositionsBeforeRotationsSoBothGoalsHoldOnTheHand)
{
    TestHumanoid rig;
    ArmPose arm(rig);
    HumanPose pose;
    HumanGoal& goal = pose.m_GoalArray[2];
    goal.m_X.t = arm.G(kLeftUpperArm).t + float4(-0.25f, -0.3f, 0.15f, 0.0f);
    goal.m_X.q = AxisAngle(0.0f, 0.6f, 0.8f, 0.9f);
    goal.m_WeightT = goal.m_WeightR = 1.0f;
    SolveHumanGoals(rig.human, pose, arm.local->pose, arm.global->pose, arm.scratch->pose);
    arm.Refresh();
    EXPECT_LT(Distance(arm.G(kLeftHand).t, goal.m_X.t), 1e-4f);
    EXPECT_LT(AngleBetween(ApplyPostRotation(rig.human, rig.NodeOf(kLeftHand), arm.G(kLeftHand).q), goal.m_X.q), 1e-3f);
}

TEST(HumanGoals, LookAtTurnsTheHeadWithOrWithoutChestNeckAndEyes)
{
    struct Case
    {
        const char* name;
        HumanoidOptions options;
    };
    HumanoidOptions noChest, noNeck, noEyes;
    noChest.chest = false;
    noNeck.neck = false;
    noEyes.eyes = false;
    const Case cases[] = {{"full", HumanoidOptions()}, {"no chest", noChest}, {"no neck", noNeck}, {"no eyes", noEyes}};
    for (const Case& c : cases)
    {
        TestHumanoid rig(c.options);
        FaceForward(rig);
        std::unique_ptr<TestPose> local = rig.ReferencePose(), global = rig.NewPose(), scratch = rig.NewPose();
        PoseToGlobal(rig.skeleton, local->pose, global->pose);
        const float4 head = (*global)[size_t(rig.NodeOf(kHead))].t;
        HumanPose pose;
        pose.m_LookAtPosition = head + float4(1.0f, 0.3f, 1.0f, 0.0f);
        pose.m_LookAtWeight = float4(0.0f, 1.0f, 1.0f, 1.0f);
        const float before = AngleOf(HeadLook(rig, *global), pose.m_LookAtPosition - head);
        SolveHumanGoals(rig.human, pose, local->pose, global->pose, scratch->pose);
        PoseToGlobal(rig.skeleton, local->pose, global->pose);
        const float4 eyes = (*global)[size_t(rig.NodeOf(kHead))].t;
        const float after = AngleOf(HeadLook(rig, *global), pose.m_LookAtPosition - eyes);
        EXPECT_LT(after, 0.1f * before) << c.name << ": " << before << " → " << after;
    }

    // Without a mapped head the look-at is skipped, not written through index −1.
    TestHumanoid headless;
    headless.human.m_HumanBoneIndex[kHead] = -1;
    std::unique_ptr<TestPose> local = headless.ReferencePose(), global = headless.NewPose(), scratch = headless.NewPose();
    PoseToGlobal(headless.skeleton, local->pose, global->pose);
    HumanPose pose;
    pose.m_LookAtPosition = float4(1, 1, 1, 0);
    pose.m_LookAtWeight = float4(1, 1, 1, 1);
    SolveHumanGoals(headless.human, pose, local->pose, global->pose, scratch->pose);
    EXPECT_TRUE((*local)[size_t(headless.NodeOf(kSpine))].q == kIdentityQuaternion);
}

TEST(HumanGoals, AFullConeClampsEveryTargetOffTheLookAndATargetInsideTheConeIsKept)
{
    HumanoidOptions options;
    options.eyes = false; // the eye point is the head's position
    TestHumanoid rig(options);
    FaceForward(rig);
    auto headAfter = [&rig](float cone, const float4& target) {
        std::unique_ptr<TestPose> local = rig.ReferencePose(), global = rig.NewPose(), scratch = rig.NewPose();
        PoseToGlobal(rig.skeleton, local->pose, global->pose);
        HumanPose pose;
        pose.m_LookAtPosition = target;
        pose.m_LookAtWeight = float4(cone, 0.0f, 1.0f, 0.0f);
        SolveHumanGoals(rig.human, pose, local->pose, global->pose, scratch->pose);
        return (*local)[size_t(rig.NodeOf(kHead))].q;
    };
    std::unique_ptr<TestPose> local = rig.ReferencePose(), global = rig.NewPose();
    PoseToGlobal(rig.skeleton, local->pose, global->pose);
    const float4 eye = (*global)[size_t(rig.NodeOf(kHead))].t;

    // A full cone: U = (U.xyz · U.w, 1), unnormalised, and T′ = E + L + 2 u × L + 2 u (u · L).
    const float4 target = eye + float4(1.0f, 0.0f, 1.0f, 0.0f);
    const float4 e = target - eye;
    const float4 look = quatRotate(AxisAngle(1, 0, 0, -kHalfPi), float4(0.0f, -length3(e), 0.0f, 0.0f));
    const float4 arc = ShortestArc(look, e);
    const float4 u = float4(arc.x, arc.y, arc.z, 0.0f) * arc.w;
    const float4 clamped = eye + look + cross3(u, look) * 2.0f + u * (2.0f * dot3(u, look));
    EXPECT_LT(AngleBetween(headAfter(1.0f, target), headAfter(0.0f, clamped)), 1e-4f);
    EXPECT_GT(AngleBetween(headAfter(1.0f, target), headAfter(0.0f, target)), 0.05f) << "the target was moved";

    const float4 nearlyAhead = eye + float4(0.1f, 0.0f, 1.0f, 0.0f);
    EXPECT_LT(AngleBetween(headAfter(0.5f, nearlyAhead), headAfter(0.0f, nearlyAhead)), 1e-4f);
}
