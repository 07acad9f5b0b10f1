// The Animator on the sample bundle's humanoid figure, its Transforms made from the avatar's paths: a clip of
// muscle-channel curves runs through the human pose, the IK pass, retargeting and the human-pose write, and
// every Transform of the figure takes its node of the retargeted pose, left limbs on the left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AnimatorBindings.h"
#include "Runtime/Animation/Torsade/AvatarEvaluation.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Runtime/Animation/FigureTransforms.h"
#include "Tests/Runtime/Animation/TextControllerFixture.h"
#include "Tests/Runtime/Animation/WrittenBundleTest.h"

using Orvel::Transform;
using animtest::ByName;
using animtest::MakeFigure;

namespace
{
class HumanoidAnimator : public animtest::WrittenBundleTest<animtest::kSampleBundle>
{
};
} // namespace

TEST_F(HumanoidAnimator, TheFiguresTransformsTakeTheRetargetedHumanPose)
{
    Avatar* figure = Load<Avatar>(1201);
    ASSERT_NE(figure, nullptr);
    std::string error;
    AnimatorController* controller = animtest::ControllerOfClip("name Wave\ntype 2\nrange 0 1\nloop 1\n"
                                                                "constant - RootT.y 1\nconstant - Right_Arm_Down-Up 1\n"
                                                                "constant - Left_Arm_Down-Up -1\n",
                                                                "name Waving\nclip 1\nstate Wave 0 loop\n", m_Objects,
                                                                error);
    ASSERT_NE(controller, nullptr) << error;

    std::vector<std::string> paths;
    std::map<std::string, Transform*> made = MakeFigure(*figure, paths);
    ASSERT_EQ(made.size(), paths.size() + 1);
    Orvel::GameObject* root = made[""]->GetGameObjectPtr();
    auto* animator = static_cast<Animator*>(Orvel::AddComponent(*root, Animator::kClassID, nullptr, &error));
    ASSERT_NE(animator, nullptr) << error;
    animator->SetAvatar(figure);
    animator->SetRuntimeAnimatorController(controller);
    animator->FinishLoad(0);
    ASSERT_TRUE(animator->IsReady());
    ASSERT_TRUE(animator->IsHuman());
    Animator* list = animator;
    for (int frame = 0; frame < 3; ++frame)
        Animator::UpdateAvatars(&list, 1, true, true, 1.0f / 60.0f, 0.0f);

    const AnimatorEvaluationSet& set = animator->GetEvaluationSet();
    ASSERT_NE(set.transformBindings, nullptr);
    ASSERT_NE(set.output->skeletonPose, nullptr);
    const AvatarTransformBindings& bound = *set.transformBindings;
    uint32_t written = 0;
    for (uint32_t node = 1; node < bound.nodeCount && node < set.output->skeletonPose->m_X.size; ++node)
    {
        if (bound.nodes[node] == nullptr)
            continue;
        const Torsade::float4& t = set.output->skeletonPose->m_X[node].t;
        const Vector3f local = bound.nodes[node]->GetLocalPosition();
        EXPECT_NEAR(local.x, t.x, 1e-5f) << node;
        EXPECT_NEAR(local.y, t.y, 1e-5f) << node;
        EXPECT_NEAR(local.z, t.z, 1e-5f) << node;
        ++written;
    }
    EXPECT_EQ(written, uint32_t(paths.size())) << "every bone of the figure is bound and written";
    std::map<std::string, Transform*> named = ByName(made);
    ASSERT_TRUE(named["RightHand"] && named["LeftHand"] && named["RightUpperArm"] && named["LeftUpperArm"]);
    // Arm Down-Up at +1 and -1: each arm turned 1.6 radians up or down from the T-pose, left limbs on the
    // left. The arm is 0.53 long to the wrist.
    const Vector3f right = named["RightHand"]->GetPosition() - named["RightUpperArm"]->GetPosition();
    const Vector3f left = named["LeftHand"]->GetPosition() - named["LeftUpperArm"]->GetPosition();
    EXPECT_NEAR(right.y, 0.53f * std::sin(1.6f), 1e-3f) << "the right arm raised";
    EXPECT_NEAR(left.y, -0.53f * std::sin(1.6f), 1e-3f) << "the left arm lowered";
    EXPECT_NEAR(right.x, 0.53f * std::cos(1.6f), 1e-3f);
    EXPECT_NEAR(left.x, -0.53f * std::cos(1.6f), 1e-3f);
    EXPECT_GT(named["RightUpperArm"]->GetPosition().x, 0.1f);
    EXPECT_LT(named["LeftUpperArm"]->GetPosition().x, -0.1f);
    Orvel::DestroyGameObjectHierarchy(*root);
}

// The demo level's figure on its own controller: walking, then walking mirrored, the wave layer raising the
// right arm, foot IK holding the feet on their goals. Read from the level as the player reads it.
TEST_F(HumanoidAnimator, TheLevelsFigureWalksMirroredAndWavesWithItsFeetOnTheGround)
{
    const auto level = [&](int32_t localID) {
        Object* object = PPtr<Object>(GetPersistentManager()->PathAndLocalIDToInstanceID("level19", localID)).Get();
        if (object != nullptr)
            m_Objects.push_back(object);
        return object;
    };
    auto* figure = dynamic_cast<Avatar*>(level(4538));
    auto* controller = dynamic_cast<AnimatorController*>(level(4539));
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(controller, nullptr);
    for (const PPtr<AnimationClip>& clip : controller->GetAnimationClips())
        if (AnimationClip* loaded = clip.Get())
            m_Objects.push_back(loaded);
    std::vector<std::string> paths;
    std::map<std::string, Transform*> made = MakeFigure(*figure, paths);
    Orvel::GameObject* root = made[""]->GetGameObjectPtr();
    std::string error;
    auto* animator = static_cast<Animator*>(Orvel::AddComponent(*root, Animator::kClassID, nullptr, &error));
    ASSERT_NE(animator, nullptr) << error;
    animator->SetAvatar(figure);
    animator->SetRuntimeAnimatorController(controller);
    animator->FinishLoad(0);
    ASSERT_TRUE(animator->IsReady());
    std::map<std::string, Transform*> named = ByName(made);
    const auto print = [&](float t) {
        printf("t %.2f\n", double(t));
        for (const char* bone : {"Hips", "Head", "RightHand", "LeftHand", "LeftLowerLeg", "LeftFoot", "LeftToes",
                                 "RightLowerLeg", "RightFoot", "RightToes"})
        {
            const Vector3f p = named[bone]->GetPosition();
            printf("  %-14s (%.3f, %.3f, %.3f)\n", bone, double(p.x), double(p.y), double(p.z));
        }
    };
    Animator* list = animator;
    float t = 0.0f;
    Animator::UpdateAvatars(&list, 1, true, true, 0.0f, 0.0f);
    const auto advanceTo = [&](float until) {
        while (t < until - 1e-4f)
        {
            Animator::UpdateAvatars(&list, 1, true, true, 0.02f, 0.0f);
            t += 0.02f;
        }
    };
    // 0.78 of the walk's stride: the right foot ahead (+z), the left behind; then the same point of the mirrored
    // walk.
    const float frames[2] = {0.98f, 1.48f};
    for (int i = 0; i < 2; ++i)
    {
        advanceTo(frames[i]);
        print(t);
        SCOPED_TRACE(i == 0 ? "walking" : "walking mirrored");
        const float ahead = named["RightFoot"]->GetPosition().z - named["LeftFoot"]->GetPosition().z;
        EXPECT_GT(i == 0 ? ahead : -ahead, 0.3f) << "the leading foot";
        EXPECT_GT(named["RightHand"]->GetPosition().y, named["Head"]->GetPosition().y + 0.1f) << "the wave";
        EXPECT_LT(named["LeftHand"]->GetPosition().y, named["Hips"]->GetPosition().y + 0.2f) << "the left arm hangs";
        // The rest pose's toes stand 0.03 above the root; the lower foot stays there, on its goal.
        const float lower = std::min(named["LeftToes"]->GetPosition().y, named["RightToes"]->GetPosition().y);
        EXPECT_NEAR(lower, 0.03f, 0.02f) << "the lower foot on the ground";
        EXPECT_LT(named["LeftFoot"]->GetPosition().x, 0.0f);
        EXPECT_GT(named["RightFoot"]->GetPosition().x, 0.0f);
    }
    Orvel::DestroyGameObjectHierarchy(*root);
}
