// What an Animator does on the main thread after its evaluation jobs: the root motion handed to a script,
// a body or its Transform; the IK message; the animation events of the clips it played.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorBindings.h"
#include "Runtime/Animation/AnimatorMoveData.h"
#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Animation/Torsade/AvatarEvaluation.h"
#include "Runtime/Animation/Torsade/ControllerEvaluation.h"
#include "Runtime/Animation/Torsade/VectorMath.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

using Orvel::GameObject;
using Orvel::Transform;
using Torsade::AvatarConstant;
using Torsade::ClipPlaybackRecord;
using Torsade::ControllerEvalScratch;
using Torsade::float4;
using Torsade::kIdentityQuaternion;

namespace
{
// Script-message mask bits of the game object's scripts.
constexpr uint32_t kScriptsHandleAnimatorMove = 64;
constexpr uint32_t kScriptsHandleAnimatorIK = 128;
constexpr int32_t kAnimatorMoveDataParameter = 100006;

bool HasRootMotion(const AvatarConstant* avatar)
{
    return avatar != nullptr && (IsHumanAvatar(*avatar) || avatar->m_RootMotionBoneIndex != -1);
}
} // namespace

void Animator::ApplyRootMotion()
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    Transform& transform = *gameObject->GetTransform();
    if ((gameObject->GetMessageMask() & kScriptsHandleAnimatorMove) != 0)
    {
        MessageData none;
        gameObject->SendMessage(kOnAnimatorMove, none);
    }
    else if (m_ApplyRootMotion == 0 || !HasRootMotion(m_Set.avatarConstant))
    {
        if (m_Set.genericBindings != nullptr && m_Set.output != nullptr && m_Set.output->values != nullptr &&
            AnimatorBindings::HasRootBindings(*m_Set.genericBindings))
            AnimatorBindings::SetRootValues(*m_Set.genericBindings, *m_Set.output->values, transform);
    }
    else
        ApplyBuiltinRootMotion(transform);
    // A script or message handler may have cleared the data set.
    if (m_Set.memory != nullptr)
    {
        m_Set.memory->m_AvatarX.t = float4(transform.GetPosition().x, transform.GetPosition().y,
                                           transform.GetPosition().z, 0.0f);
        const Quaternionf q = transform.GetRotation();
        m_Set.memory->m_AvatarX.q = float4(q.x, q.y, q.z, q.w);
    }
}

void Animator::ApplyBuiltinRootMotion(Transform& transform)
{
    AnimatorMoveData move;
    move.deltaPosition = m_DeltaPosition;
    const float4 q = m_Set.memory != nullptr ? normalize(m_Set.memory->m_AvatarX.q) : kIdentityQuaternion;
    move.targetRotation = Quaternionf(q.x, q.y, q.z, q.w);
    move.gravityWeight =
        m_Set.output != nullptr && m_Set.output->motion != nullptr ? m_Set.output->motion->m_GravityWeight : 0.0f;
    move.hasBeenHandled = 0;
    MessageData data;
    data.type = kAnimatorMoveDataParameter;
    data.data.pointer = &move;
    GetGameObjectPtr()->SendMessage(kOnAnimatorMoveBuiltin, data);
    if (move.hasBeenHandled == 0 && m_Set.memory != nullptr)
    {
        const float4& t = m_Set.memory->m_AvatarX.t;
        transform.SetPositionAndRotation(Vector3f(t.x, t.y, t.z), move.targetRotation);
    }
}

void Animator::SendOnAnimatorIK(int32_t layer)
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || (gameObject->GetMessageMask() & kScriptsHandleAnimatorIK) == 0)
        return;
    MessageData data = MessageData::FromInt(layer);
    // Only now may scripts set goals and the look-at: the IK stage after the message reads them.
    m_InIKPass = 1;
    gameObject->SendMessage(kOnAnimatorIK, data);
    m_InIKPass = 0;
}

void Animator::FireAnimationEvents()
{
    RuntimeAnimatorController* controller = GetRuntimeAnimatorController();
    if (controller == nullptr)
        return;
    const RuntimeAnimatorController::AnimationClips clips = controller->GetAnimationClips();
    // An event's script may clear the data set: the count is read again before each record.
    for (uint32_t i = 0;; ++i)
    {
        if (m_Set.memory == nullptr || m_Set.scratch == nullptr || m_Set.scratch->controllerScratch == nullptr)
            return;
        const ControllerEvalScratch& scratch = *m_Set.scratch->controllerScratch;
        if (i >= scratch.clipRecordCount)
            return;
        const ClipPlaybackRecord record = scratch.clipRecords[i];
        if (record.clipIndex >= clips.size())
            continue;
        AnimationClip* clip = clips[record.clipIndex].Get();
        if (clip == nullptr || !clip->HasAnimationEvents())
            continue;
        float from = record.previousTime, to = record.time;
        if (record.reversed)
            std::swap(from, to);
        clip->FireAnimationEvents(this, from, to);
    }
}
