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
