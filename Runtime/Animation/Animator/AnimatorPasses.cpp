// The two passes over a list of Animators. Each stage is one job group over the list, waited for before
// the main thread goes on; a job touches only its own Animator's data set and the Transforms it binds.
// Messages, events, root motion, notifications and the float and object writes run on the main thread
// between the groups.
#include <algorithm>
#include <vector>

#include "Runtime/Animation/AnimatorBindingCache.h"
#include "Runtime/Animation/AnimatorBindings.h"
#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/Torsade/AvatarEvaluation.h"
#include "Runtime/Animation/Torsade/ControllerEvaluation.h"
#include "Runtime/Animation/Torsade/HumanPoseFinishing.h"
#include "Runtime/Animation/Torsade/LayerPass.h"
#include "Runtime/Animation/Torsade/PoseChains.h"
#include "Runtime/Animation/Torsade/VectorMath.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Threads/JobScheduler.h"

using Orvel::GameObject;
using Orvel::Transform;
using Torsade::AvatarConstant;
using Torsade::ControllerConstant;
using Torsade::Skeleton;
using Torsade::SkeletonPose;
using Torsade::ControllerEvalScratch;
using Torsade::float4;
using Torsade::xform;

namespace
{
// Scripts run between the stages while the lists hold Animators: nothing is destroyed at once meanwhile.
class ImmediateDestroyBlock
{
public:
    ImmediateDestroyBlock() : m_Previous(GetImmediateDestroyBlocked()) { SetImmediateDestroyBlocked(true); }
    ~ImmediateDestroyBlock() { SetImmediateDestroyBlocked(m_Previous); }
    ImmediateDestroyBlock(const ImmediateDestroyBlock&) = delete;
    ImmediateDestroyBlock& operator=(const ImmediateDestroyBlock&) = delete;

private:
    bool m_Previous;
};

void* EvaluateStep(void* data)
{
    Animator& animator = *static_cast<Animator*>(data);
    AnimatorEvaluationSet& set = animator.GetEvaluationSet();
    animator.SetDeltaPosition(Vector3f(0.0f, 0.0f, 0.0f));
    const AvatarConstant& avatar = *set.avatarConstant;
    StepStateMachines(avatar, *set.input, *set.output, *set.memory, *set.scratch, set.controller,
                      *set.bindingCache->animationSet);
    EvaluateLayers(set.genericBindings->context, *set.input, *set.output, *set.memory, *set.scratch, *set.clips);
    const bool human = IsHumanAvatar(avatar);
    const bool rootBone = avatar.m_RootMotionBoneIndex != -1;
    if ((human || rootBone) && set.output->motion != nullptr)
    {
        const xform& x = set.memory->m_AvatarX;
        float4 delta = set.output->motion->m_DX.t * x.s;
        if (human)
            delta = delta * avatar.m_Human->m_Scale;
        const float4 moved = quatRotate(normalize(x.q), delta);
        animator.SetDeltaPosition(Vector3f(moved.x, moved.y, moved.z));
        AdvanceAvatarX(avatar, *set.input, *set.output, *set.memory);
    }
    return nullptr;
}

void* HumanPoseStep(void* data)
{
    AnimatorEvaluationSet& set = static_cast<Animator*>(data)->GetEvaluationSet();
    FinishHumanPose(*set.avatarConstant, *set.input, *set.output, *set.memory, *set.scratch, set.controller);
    return nullptr;
}

void* IKStep(void* data)
{
    AnimatorEvaluationSet& set = static_cast<Animator*>(data)->GetEvaluationSet();
    if (set.scratch->controllerScratch->humanPass == 0)
        return nullptr;
    ApplyHumanIK(*set.avatarConstant, *set.input, *set.output, *set.memory, *set.scratch, set.controller);
    RetargetHumanToSkeleton(*set.avatarConstant, *set.input, *set.output, *set.memory, *set.scratch, set.controller);
    return nullptr;
}

void* WriteStep(void* data)
{
    Animator& animator = *static_cast<Animator*>(data);
    AnimatorEvaluationSet& set = animator.GetEvaluationSet();
    ControllerEvalScratch& scratch = *set.scratch->controllerScratch;
    if (scratch.writePending == 0)
        return nullptr;
    scratch.writePending = 0;
    const AvatarConstant& avatar = *set.avatarConstant;
    const bool human = IsHumanAvatar(avatar);
    if (animator.HasTransformHierarchy())
    {
        if (human && set.transformBindings != nullptr && set.output->skeletonPose != nullptr)
            AnimatorBindings::SetHumanPoseToTransforms(*set.transformBindings, *set.output->skeletonPose);
        if (set.genericBindings != nullptr && set.output->values != nullptr)
        {
            Transform* own = animator.GetGameObjectPtr()->GetTransform();
            AnimatorBindings::SetTransformValues(*set.genericBindings, *set.output->values, own);
        }
        return nullptr;
    }
    // Without Transforms the pose stays in memory, in world space, for the skinned meshes.
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    const SkeletonPose* rest = avatar.m_AvatarSkeletonPose.Get();
    SkeletonPose* pose = set.output->skeletonPose;
    if (skeleton == nullptr || skeleton->m_Count == 0 || rest == nullptr || pose == nullptr ||
        set.output->values == nullptr || set.genericBindings == nullptr)
        return nullptr;
    SkeletonPoseFromValues(*skeleton, *rest, *set.output->values, set.genericBindings->nodeValueIndices, *pose,
                           human ? avatar.m_HumanSkeletonReverseIndexArray.begin() : nullptr, 1);
    if (!human && pose->m_X.size != 0)
        pose->m_X[0] = set.memory->m_AvatarX;
    PoseToGlobal(*skeleton, *pose, *pose);
    set.memory->m_SkeletonPoseOutputReady = true;
    return nullptr;
}

typedef void* (*StageFunction)(void*);

// One job group over the Animators whose data set is still complete.
void RunStage(const std::vector<Animator*>& animators, StageFunction stage)
{
    JobScheduler* scheduler = GetJobScheduler();
    if (scheduler == nullptr)
    {
        for (Animator* animator : animators)
            if (animator->HasControllerMemory())
                stage(animator);
        return;
    }
    const int group = scheduler->BeginGroup(int(animators.size()));
    if (group < 0)
    {
        for (Animator* animator : animators)
            if (animator->HasControllerMemory())
                stage(animator);
        return;
    }
    for (Animator* animator : animators)
        if (animator->HasControllerMemory())
            scheduler->SubmitJob(group, stage, animator, nullptr);
    scheduler->WaitForGroup(group);
}

float AnimatorDelta(const Animator& animator, float deltaTime, float realDeltaTime, bool playing)
{
    return animator.GetUpdateMode() == Animator::kUnscaledTime && playing ? realDeltaTime : deltaTime;
}

void PreparePass(Animator* const* animators, size_t count, float deltaTime, float realDeltaTime)
{
    std::vector<Animator*> ready;
    ready.reserve(count);
    for (size_t i = 0; i < count; ++i)
        if (animators[i]->IsReady())
            ready.push_back(animators[i]);
    const bool playing = IsScenePlaying();
    for (Animator* animator : ready)
        animator->GetEvaluationSet().input->deltaTime = AnimatorDelta(*animator, deltaTime, realDeltaTime, playing);
    RunStage(ready, &EvaluateStep);
    // Every event of the list fires before any root motion is handed over.
    for (Animator* animator : ready)
        if (animator->HasControllerMemory())
            animator->FireAnimationEvents();
    for (Animator* animator : ready)
        if (animator->HasControllerMemory())
            animator->ApplyRootMotion();
}

// The writes of Animators that share Transforms with another Animator run on the main thread after the
// parallel group, in list order.
void RunWriteStage(const std::vector<Animator*>& animators, std::vector<Animator*>& parallel)
{
    parallel.clear();
    for (Animator* animator : animators)
        if (!animator->SharesHierarchy())
            parallel.push_back(animator);
    RunStage(parallel, &WriteStep);
    for (Animator* animator : animators)
        if (animator->SharesHierarchy() && animator->HasControllerMemory())
            WriteStep(animator);
}

void SetPassFlags(Animator& animator, uint8_t value)
{
    ControllerEvalScratch& scratch = *animator.GetEvaluationSet().scratch->controllerScratch;
    scratch.humanPass = value;
    scratch.writePending = value;
}

void FinishPass(Animator* const* animators, size_t count, float deltaTime)
{
    std::vector<Animator*> writes, humans, parallel;
    writes.reserve(count);
    humans.reserve(count);
    parallel.reserve(count);
    uint32_t largestLayerCount = 0;
    for (size_t i = 0; i < count; ++i)
    {
        Animator* animator = animators[i];
        if (!animator->IsReady() || !animator->IsVisible())
            continue;
        writes.push_back(animator);
        largestLayerCount = std::max(largestLayerCount, animator->GetEvaluationSet().controller->m_LayerArray.size);
        ControllerEvalScratch& scratch = *animator->GetEvaluationSet().scratch->controllerScratch;
        if (animator->IsHuman())
        {
            humans.push_back(animator);
            scratch.humanPass = 1;
        }
        scratch.writePending = 1;
    }
    RunStage(humans, &HumanPoseStep);
    RunStage(humans, &IKStep);
    RunWriteStage(humans, parallel);
    // Each IK-pass layer: the scripts' OnAnimatorIK, then its own IK and write.
    for (uint32_t layer = 0; layer < largestLayerCount; ++layer)
    {
        for (Animator* animator : humans)
        {
            if (!animator->HasControllerMemory())
                continue;
            const ControllerConstant& controller = *animator->GetEvaluationSet().controller;
            const bool ikPass = layer < controller.m_LayerArray.size && controller.m_LayerArray[layer]->m_IKPass;
            if (ikPass)
                animator->SendOnAnimatorIK(int32_t(layer));
            if (animator->HasControllerMemory())
                SetPassFlags(*animator, ikPass ? 1 : 0);
        }
        RunStage(humans, &IKStep);
        RunWriteStage(humans, parallel);
    }
    RunWriteStage(writes, parallel);
    for (Animator* animator : writes)
    {
        GameObject* gameObject = animator->GetGameObjectPtr();
        AnimatorEvaluationSet& set = animator->GetEvaluationSet();
        if (gameObject == nullptr || !gameObject->IsActive() || !animator->HasControllerMemory())
            continue;
        if (animator->HasTransformHierarchy())
            AnimatorBindings::NotifyTransformChanged(*gameObject->GetTransform(), set.genericBindings,
                                                     set.transformBindings);
        else if (set.memory->m_SkeletonPoseOutputReady && set.output->skeletonPose != nullptr &&
                 set.transformBindings != nullptr)
            AnimatorBindings::SetFlattenedPoseToTransforms(*set.transformBindings, *set.output->skeletonPose);
        if (set.genericBindings != nullptr && set.output->values != nullptr)
        {
            AnimatorBindings::SetGenericFloatValues(*set.genericBindings, *set.output->values);
            AnimatorBindings::SetGenericPPtrValues(*set.genericBindings, *set.output->values);
        }
        if (deltaTime != 0.0f)
            set.memory->m_FirstEval = false;
    }
}
} // namespace

void Animator::UpdateAvatars(Animator* const* animators, size_t count, bool prepare, bool finish, float deltaTime,
                             float realDeltaTime)
{
    if (count == 0)
        return;
    ImmediateDestroyBlock block;
    if (prepare)
        PreparePass(animators, count, deltaTime, realDeltaTime);
    if (finish)
        FinishPass(animators, count, deltaTime);
}
