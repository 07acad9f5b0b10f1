// The Animator on the sample bundle's humanoid figure, its Transforms made from the avatar's paths: a clip of
// muscle-channel curves runs through the human pose, the IK pass, retargeting and the human-pose write, and
// every Transform of the figure takes its node of the retargeted pose, left limbs on the left.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "Tests/Runtime/Animation/WrittenBundleTest.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"
#include "Tools/SerializedFileWriter/AnimatorControllerSource.h"

using Orvel::Transform;

namespace
{
class HumanoidAnimator : public animtest::WrittenBundleTest<animtest::kSampleBundle>
{
};

Transform* Made(const std::map<std::string, Transform*>& made, const std::string& path)
{
    const auto found = made.find(path);
    return found != made.end() ? found->second : nullptr;
}
} // namespace

TEST_F(HumanoidAnimator, TheFiguresTransformsTakeTheRetargetedHumanPose)
{
    Avatar* figure = Load<Avatar>(1201);
    ASSERT_NE(figure, nullptr);
    std::string error;
    auto* clip = static_cast<AnimationClip*>(
        Object::CreateObjectByClassID(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    ASSERT_TRUE(BuildAnimationClipFromText("name Wave\ntype 2\nrange 0 1\nloop 1\n"
                                           "constant - RootT.y 1\nconstant - Right_Arm_Down-Up 1\n"
                                           "constant - Left_Arm_Down-Up -1\n",
                                           *clip, error))
        << error;
    clip->FinishLoad(0);
    m_Objects.push_back(clip);
    auto* controller = static_cast<AnimatorController*>(
        Object::CreateObjectByClassID(AnimatorController::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    std::vector<int32_t> clipIDs;
    ASSERT_TRUE(BuildAnimatorControllerFromText("name Waving\nclip 1\nstate Wave 0 loop\n", *controller, clipIDs, error))
        << error;
    controller->EditAnimationClips().push_back(PPtr<AnimationClip>(clip));
    controller->FinishLoad(0);
    m_Objects.push_back(controller);

    // The figure's Transforms from its paths, parents first.
    std::vector<std::string> paths;
    for (const auto& [hash, path] : figure->GetPathTable())
        if (!path.empty())
            paths.push_back(path);
    std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
        return std::count(a.begin(), a.end(), '/') < std::count(b.begin(), b.end(), '/');
    });
    const char* names[] = {"Transform", nullptr};
    Orvel::GameObject* root = Orvel::CreateGameObjectWithComponents("Figure", names);
    std::map<std::string, Transform*> made{{"", root->GetTransform()}};
    for (const std::string& path : paths)
    {
        const size_t slash = path.rfind('/');
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        Transform* parent = Made(made, slash == std::string::npos ? "" : path.substr(0, slash));
        ASSERT_NE(parent, nullptr) << path;
        Transform* transform = Orvel::CreateGameObjectWithComponents(name.c_str(), names)->GetTransform();
        transform->SetParent(parent);
        made[path] = transform;
    }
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
    std::string rightHand, leftHand;
    for (const std::string& path : paths)
    {
        const std::string name = path.substr(path.rfind('/') + 1);
        if (name == "RightHand")
            rightHand = path;
        else if (name == "LeftHand")
            leftHand = path;
    }
    ASSERT_FALSE(rightHand.empty() || leftHand.empty());
    EXPECT_GT(made[rightHand]->GetPosition().x, 0.3f);
    EXPECT_LT(made[leftHand]->GetPosition().x, -0.3f);
    Orvel::DestroyGameObjectHierarchy(*root);
}
