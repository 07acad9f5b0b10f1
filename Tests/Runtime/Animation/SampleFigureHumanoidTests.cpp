// The sample bundle's humanoid figure read through the persistent manager as the player reads it, then
// retargeted with its arm muscles at 0.5, its left hand sent to a goal and its head turned toward a point.
// The joint positions are printed for a reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Torsade/HumanDescription.h"
#include "Runtime/Animation/Torsade/HumanGoals.h"
#include "Runtime/Animation/Torsade/HumanRetarget.h"
#include "Runtime/Animation/Torsade/PoseChains.h"
#include "Runtime/Animation/Torsade/SkeletonPoseRecords.h"
#include "Runtime/Animation/Torsade/VectorMath.h"
#include "Tests/Runtime/Animation/HumanoidFixture.h"
#include "Tests/Runtime/Animation/WrittenBundleTest.h"

using namespace Torsade;
using humanoidtest::Distance;
using humanoidtest::Text;

namespace
{
constexpr int32_t kFigureLocalID = 1201;

class SampleFigure : public animtest::WrittenBundleTest<animtest::kSampleBundle>
{
protected:
    void SetUp() override
    {
        WrittenBundleTest::SetUp();
        m_Avatar = Load<Avatar>(kFigureLocalID);
        ASSERT_NE(m_Avatar, nullptr);
        ASSERT_NE(m_Avatar->GetAvatarConstant(), nullptr);
        m_Human = m_Avatar->GetAvatarConstant()->m_Human.Get();
        ASSERT_NE(m_Human, nullptr);
        const Skeleton& skeleton = *m_Human->m_Skeleton;
        m_Local = NewSkeletonPose(skeleton, m_Allocator);
        m_Global = NewSkeletonPose(skeleton, m_Allocator);
        m_Scratch = NewSkeletonPose(skeleton, m_Allocator);
    }
    void TearDown() override
    {
        FreeSkeletonPose(m_Local, m_Allocator);
        FreeSkeletonPose(m_Global, m_Allocator);
        FreeSkeletonPose(m_Scratch, m_Allocator);
        WrittenBundleTest::TearDown();
    }
    const float4& Joint(int32_t bone) const { return m_Global->m_X[size_t(m_Human->m_HumanBoneIndex[bone])].t; }
    void Print(const char* title) const
    {
        printf("%s\n", title);
        for (int32_t bone = 0; bone < kHumanBoneCount; ++bone)
            if (m_Human->m_HumanBoneIndex[bone] >= 0)
                printf("  %-14s %s\n", GetHumanBoneName(bone), Text(Joint(bone)).c_str());
    }

    memory::TorsadeAllocator m_Allocator{kMemAnimation};
    Avatar* m_Avatar = nullptr;
    const Human* m_Human = nullptr;
    SkeletonPose* m_Local = nullptr;
    SkeletonPose* m_Global = nullptr;
    SkeletonPose* m_Scratch = nullptr;
};
} // namespace

TEST_F(SampleFigure, RetargetedWithArmsRaisedItsCentreOfMassSitsAtTheRootAndItsGoalsHold)
{
    const Skeleton& skeleton = *m_Human->m_Skeleton;
    EXPECT_EQ(skeleton.m_Count, 22u);
    HumanPose source;
    source.m_RootX.t = float4(0.0f, 0.95f, 0.0f, 0.0f);
    for (int32_t muscle = 34; muscle < 52; ++muscle)
        source.m_DoFArray[muscle] = 0.5f;
    HumanPose pose;
    HumanPoseToSkeletonPose(*m_Human, source, nullptr, xform(), pose, *m_Local, *m_Global);
    PoseToGlobal(skeleton, *m_Local, *m_Global);
    Print("the figure with its arm muscles at 0.5:");
    const float4 centre = HumanCentreOfMass(*m_Human, *m_Global);
    printf("  centre of mass %s\n", Text(centre).c_str());
    EXPECT_LT(Distance(centre, source.m_RootX.t), 1e-4f);

    // The left hand to a point it can reach, both weights 1.
    const float4 shoulder = Joint(kLeftUpperArm);
    HumanGoal& hand = pose.m_GoalArray[2];
    hand.m_X.t = shoulder + float4(-0.25f, -0.3f, 0.2f, 0.0f);
    hand.m_X.q = normalize(float4(0.0f, 0.3f, 0.2f, 0.9f));
    hand.m_WeightT = hand.m_WeightR = 1.0f;
    SolveHumanGoals(*m_Human, pose, *m_Local, *m_Global, *m_Scratch);
    PoseToGlobal(skeleton, *m_Local, *m_Global);
    Print("the left hand on its goal:");
    EXPECT_LT(Distance(Joint(kLeftHand), hand.m_X.t), 1e-4f) << Text(Joint(kLeftHand)) << " " << Text(hand.m_X.t);

    // The head's −Y turned toward a point ahead and below.
    hand.m_WeightT = hand.m_WeightR = 0.0f;
    const float4 target = Joint(kHead) + float4(0.4f, -0.6f, 0.8f, 0.0f);
    pose.m_LookAtPosition = target;
    pose.m_LookAtWeight = float4(0.0f, 0.0f, 1.0f, 0.0f);
    const auto headLook = [&] {
        const int32_t head = m_Human->m_HumanBoneIndex[kHead];
        return quatRotate(ApplyPostRotation(*m_Human, head, m_Global->m_X[size_t(head)].q), float4(0, -1, 0, 0));
    };
    const auto angleToTarget = [&] {
        const float4 look = headLook(), to = target - Joint(kHead);
        return std::acos(std::clamp(dot3(look, to) / (length3(look) * length3(to)), -1.0f, 1.0f));
    };
    const float before = angleToTarget();
    SolveHumanGoals(*m_Human, pose, *m_Local, *m_Global, *m_Scratch);
    PoseToGlobal(skeleton, *m_Local, *m_Global);
    const float after = angleToTarget();
    printf("  head look %s, angle to the target %.4f before, %.4f after\n", Text(headLook()).c_str(), double(before),
           double(after));
    EXPECT_LT(after, 0.05f);
    EXPECT_GT(before, 0.5f);
}

// One muscle at a time at a full limit, retargeted: the bone it drives points away from the rest pose by the
// limit's angle, on the side the muscle's name gives (the figure faces +z, its left is -x). At zero muscles
// every bone keeps the rest direction, the legs straight down.
TEST_F(SampleFigure, AMuscleAtItsLimitTurnsItsBoneByTheLimitsAngleTheWayItsNameSays)
{
    struct Case
    {
        const char* muscle;
        int32_t index;
        float value;
        int32_t bone, child;
        float angle;         // the limit on that side
        float x, y, z;       // the direction the bone turns toward, from its rest direction
    };
    const float arm = 1.6f, thigh = 1.6f, knee = 1.4f;
    const Case cases[] = {
        {"Left Arm Down-Up +1", 36, 1.0f, kLeftUpperArm, kLeftLowerArm, arm, 0, 1, 0},
        {"Left Arm Down-Up -1", 36, -1.0f, kLeftUpperArm, kLeftLowerArm, arm, 0, -1, 0},
        {"Right Arm Down-Up +1", 45, 1.0f, kRightUpperArm, kRightLowerArm, arm, 0, 1, 0},
        {"Left Arm Front-Back +1", 37, 1.0f, kLeftUpperArm, kLeftLowerArm, arm, 0, 0, 1},
        {"Right Arm Front-Back +1", 46, 1.0f, kRightUpperArm, kRightLowerArm, arm, 0, 0, 1},
        {"Left Upper Leg Front-Back +1", 18, 1.0f, kLeftUpperLeg, kLeftLowerLeg, thigh, 0, 0, 1},
        {"Right Upper Leg Front-Back +1", 26, 1.0f, kRightUpperLeg, kRightLowerLeg, thigh, 0, 0, 1},
        {"Left Lower Leg Stretch -1", 21, -1.0f, kLeftLowerLeg, kLeftFoot, knee, 0, 0, -1},
        {"Right Lower Leg Stretch -1", 29, -1.0f, kRightLowerLeg, kRightFoot, knee, 0, 0, -1},
        {"zero muscles", 0, 0.0f, kLeftLowerLeg, kLeftFoot, 0.0f, 0, 0, 1},
        {"zero muscles", 0, 0.0f, kRightUpperLeg, kRightLowerLeg, 0.0f, 0, 0, 1},
    };
    const auto direction = [&](int32_t bone, int32_t child) {
        const float4 d = Joint(child) - Joint(bone);
        return d * (1.0f / length3(d));
    };
    HumanPose rest, pose;
    rest.m_RootX.t = float4(0.0f, 1.0f, 0.0f, 0.0f);
    HumanPoseToSkeletonPose(*m_Human, rest, nullptr, xform(), pose, *m_Local, *m_Global);
    PoseToGlobal(*m_Human->m_Skeleton, *m_Local, *m_Global);
    float4 restDirection[kHumanBoneCount];
    for (const Case& c : cases)
        restDirection[c.bone] = direction(c.bone, c.child);
    for (const Case& c : cases)
    {
        HumanPose source = rest;
        source.m_DoFArray[c.index] = c.value;
        HumanPoseToSkeletonPose(*m_Human, source, nullptr, xform(), pose, *m_Local, *m_Global);
        PoseToGlobal(*m_Human->m_Skeleton, *m_Local, *m_Global);
        const float4 from = restDirection[c.bone], toward(c.x, c.y, c.z, 0.0f);
        const float4 expected = from * std::cos(c.angle) + toward * std::sin(c.angle);
        EXPECT_LT(Distance(direction(c.bone, c.child), expected), 1e-3f)
            << c.muscle << ": " << Text(direction(c.bone, c.child)) << " expected " << Text(expected);
    }
    EXPECT_LT(Distance(restDirection[kLeftLowerLeg], float4(0, -1, 0, 0)), 1e-5f) << "the legs hang straight";
    EXPECT_LT(Distance(restDirection[kRightUpperLeg], float4(0, -1, 0, 0)), 1e-5f);
}
