#include "Runtime/Animation/AnimatorOverrideController.h"

#include <algorithm>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorBindingCache.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

IMPLEMENT_OBJECT_CLASS(AnimatorOverrideController)
IMPLEMENT_OBJECT_SERIALIZE(AnimatorOverrideController)

AnimatorOverrideController::AnimatorOverrideController(MemLabelId label, ObjectCreationMode mode)
    : RuntimeAnimatorController(label, mode), m_CacheAllocator(label), m_ControllerUserNode(this)
{
}

AnimatorOverrideController::~AnimatorOverrideController()
{
    DestroyBindingCache();
    m_ControllerUserNode.Clear();
    Overrides().swap(m_Clips);
}

void AnimatorOverrideController::InitializeClass()
{
    RegisterMessageMethod<AnimatorOverrideController, &AnimatorOverrideController::ClearBindingCache>(
        kOnDidModifyAnimatorController);
    RegisterMessageMethod<AnimatorOverrideController, &AnimatorOverrideController::ClearBindingCache>(kOnDidModifyMotion);
}

void AnimatorOverrideController::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    if (RuntimeAnimatorController* controller = m_Controller.Get())
        controller->GetUserList().AddUser(m_ControllerUserNode);
    NotifyUsers(kOnDidModifyAnimatorController);
}

RuntimeAnimatorController* AnimatorOverrideController::Referenced() const
{
    RuntimeAnimatorController* first = m_Controller.Get();
    std::vector<const RuntimeAnimatorController*> seen{this};
    for (RuntimeAnimatorController* link = first; link != nullptr;)
    {
        if (std::find(seen.begin(), seen.end(), link) != seen.end())
        {
            if (!m_LoopReported)
                ErrorStringObject(Format("AnimatorOverrideController '%s': its chain of controllers comes back to "
                                         "one already in it; it is played as having none.",
                                         GetName())
                                      .c_str(),
                                  GetInstanceID());
            m_LoopReported = true;
            return nullptr;
        }
        seen.push_back(link);
        auto* next = dynamic_cast<AnimatorOverrideController*>(link);
        link = next != nullptr ? next->m_Controller.Get() : nullptr;
    }
    return first;
}

const Torsade::ControllerConstant* AnimatorOverrideController::GetControllerConstant()
{
    RuntimeAnimatorController* controller = Referenced();
    return controller != nullptr ? controller->GetControllerConstant() : nullptr;
}

std::string AnimatorOverrideController::StringFromID(uint32_t id) const
{
    RuntimeAnimatorController* controller = Referenced();
    return controller != nullptr ? controller->StringFromID(id) : std::string();
}

RuntimeAnimatorController::AnimationClips AnimatorOverrideController::Substitute(bool dependencies) const
{
    RuntimeAnimatorController* controller = Referenced();
    AnimationClips clips = controller != nullptr ? controller->GetAnimationClips() : AnimationClips();
    for (PPtr<AnimationClip>& clip : clips)
        for (const AnimationClipOverride& pair : m_Clips)
            if (pair.m_OriginalClip.GetInstanceID() == clip.GetInstanceID())
            {
                if (dependencies || pair.m_OverrideClip.Get() != nullptr)
                    clip = pair.m_OverrideClip;
                break;
            }
    return clips;
}

RuntimeAnimatorController::AnimationClips AnimatorOverrideController::GetAnimationClips() const
{
    return Substitute(false);
}

RuntimeAnimatorController::AnimationClips AnimatorOverrideController::GetDependencyClips() const
{
    return Substitute(true);
}

const AnimatorBindingCache* AnimatorOverrideController::GetBindingCache()
{
    if (m_BindingCache == nullptr)
        RebuildBindingCache();
    return m_BindingCache;
}

void AnimatorOverrideController::RebuildBindingCache()
{
    DestroyBindingCache();
    RuntimeAnimatorController* controller = Referenced();
    const Torsade::ControllerConstant* constant = controller != nullptr ? controller->GetControllerConstant() : nullptr;
    if (constant == nullptr)
    {
        Overrides().swap(m_Clips);
        return;
    }
    RebuildClipDependencies();
    m_BindingCache = AnimatorBindings::BuildBindingCache(GetAnimationClips(), constant, m_CacheAllocator);
}

void AnimatorOverrideController::DestroyBindingCache()
{
    AnimatorBindings::DestroyBindingCache(m_BindingCache, m_CacheAllocator);
    m_BindingCache = nullptr;
}

void AnimatorOverrideController::ClearBindingCache()
{
    const bool had = m_BindingCache != nullptr;
    DestroyBindingCache();
    if (had)
        NotifyUsers(kOnDidModifyAnimatorController);
}
