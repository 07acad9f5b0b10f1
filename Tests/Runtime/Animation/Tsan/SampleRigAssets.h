#pragma once
// The sample's fish and figure rigs with a bobbing and a striding controller, made from their text sources, for
// the thread-sanitizer programs that evaluate Animators on job workers.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Tests/Runtime/Animation/TextControllerFixture.h"

namespace tsanrigs
{
// A fish's body bobs up and down once a second, its whole position in one block.
constexpr const char* kBobClip = "name Bob\ntype 2\nrange 0 1\nloop 1\ndenserate 4\n"
                                 "dense Body m_LocalPosition.x\nsample 0 0 0 0 0\n"
                                 "dense Body m_LocalPosition.y\nsample 0 0.5 0 -0.5 0\n"
                                 "dense Body m_LocalPosition.z\nsample 0 0 0 0 0\n";
// The figure strides forward one unit a second; two layers, both in the IK pass.
constexpr const char* kStrideClip = "name Stride\ntype 2\nrange 0 1\nloop 1\ndenserate 1\nconstant - RootT.y 1\n"
                                    "dense - MotionT.z\nsample 0 1\nconstant - MotionT.x 0\nconstant - MotionT.y 0\n"
                                    "constant - Left_Forearm_Stretch 0.3\n";

struct SampleRigs
{
    Avatar* fishRig = nullptr;
    Avatar* figureRig = nullptr;
    AnimatorController* bobbing = nullptr;
    AnimatorController* striding = nullptr;
};

// The rigs from the sample's animation folder; false with the error when one cannot be made. Whatever was made
// goes to assets.
inline bool LoadSampleRigs(const std::string& folder, std::vector<Object*>& assets, SampleRigs& rigs,
                           std::string& error)
{
    rigs.fishRig = animtest::AvatarFromTextFile(folder + "/FishRig.avatar", assets, error);
    if (rigs.fishRig == nullptr)
        return false;
    rigs.figureRig = animtest::AvatarFromTextFile(folder + "/SampleFigure.avatar", assets, error);
    if (rigs.figureRig == nullptr)
        return false;
    rigs.bobbing =
        animtest::ControllerOfClip(kBobClip, "name Bobbing\nclip 1\nlayer Base\nstate Bob 0 loop\n", assets, error);
    if (rigs.bobbing == nullptr)
        return false;
    rigs.striding = animtest::ControllerOfClip(
        kStrideClip,
        "name Striding\nclip 1\nlayer Base\nstate Stride 0 loop\nlayer Upper\nbody 44 52\nstate Stride 0 loop\n",
        assets, error);
    return rigs.striding != nullptr;
}

// An Animator on the game object, loaded with the rig and controller; without a Transform hierarchy it keeps its
// pose in memory for skinned meshes.
inline Animator* AddSampleAnimator(Orvel::GameObject& gameObject, Avatar* avatar, AnimatorController* controller,
                                   bool rootMotion, bool transformHierarchy = true)
{
    std::string error;
    auto* animator = static_cast<Animator*>(Orvel::AddComponent(gameObject, Animator::kClassID, nullptr, &error));
    EXPECT_NE(animator, nullptr) << error;
    if (animator == nullptr)
        return nullptr;
    animator->SetApplyRootMotion(rootMotion);
    animator->SetHasTransformHierarchy(transformHierarchy);
    animator->SetAvatar(avatar);
    animator->SetRuntimeAnimatorController(controller);
    animator->FinishLoad(0);
    return animator;
}
} // namespace tsanrigs
