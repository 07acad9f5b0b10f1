#include "Runtime/Animation/Animator/AnimatorManager.h"

#include <cmath>

#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/GameObject.h"

namespace
{
AnimatorManager* s_Manager = nullptr;

template <void (AnimatorManager::*Pass)()>
void CallManager()
{
    if (s_Manager != nullptr)
        (s_Manager->*Pass)();
}

void Append(std::vector<Animator*>& list, int32_t& index, Animator& animator)
{
    index = int32_t(list.size());
    list.push_back(&animator);
}

void Take(std::vector<Animator*>& list, int32_t Animator::*index, Animator& animator)
{
    const int32_t at = animator.*index;
    if (at == -1)
        return;
    Animator* last = list.back();
    list[size_t(at)] = last;
    last->*index = at;
    animator.*index = -1;
    list.pop_back();
}
} // namespace

AnimatorManager* GetAnimatorManager() { return s_Manager; }

void AnimatorManager::Create()
{
    s_Manager = new AnimatorManager();
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.animatorPhysicsPrepare = &CallManager<&AnimatorManager::FixedPrepare>;
    hooks.animatorPhysicsFinish = &CallManager<&AnimatorManager::FixedFinish>;
    hooks.animatorPrepare = &CallManager<&AnimatorManager::NormalPrepare>;
    hooks.animatorFinish = &CallManager<&AnimatorManager::NormalFinish>;
}

void AnimatorManager::Destroy()
{
    delete s_Manager;
    s_Manager = nullptr;
}

void AnimatorManager::AddAnimator(Animator& animator)
{
    Orvel::GameObject* gameObject = animator.GetGameObjectPtr();
    if (!animator.GetEnabled() || gameObject == nullptr || !gameObject->IsActive() ||
        animator.GetRuntimeAnimatorControllerID() == 0)
        return;
    if (animator.m_NormalListIndex != -1 || animator.m_PhysicsListIndex != -1)
        return;
    if (animator.GetUpdateMode() == Animator::kAnimatePhysics)
        Append(m_Physics, animator.m_PhysicsListIndex, animator);
    else
        Append(m_Normal, animator.m_NormalListIndex, animator);
}

void AnimatorManager::RemoveAnimator(Animator& animator)
{
    Take(m_Normal, &Animator::m_NormalListIndex, animator);
    Take(m_Physics, &Animator::m_PhysicsListIndex, animator);
}

bool AnimatorManager::ShouldUpdateNormal() const
{
    const TimeManager* time = GetTimeManager();
    if (time == nullptr)
        return false;
    return time->GetDeltaTime() > 0.0f ||
           (std::fabs(time->GetTimeScale()) < 1e-6f && time->GetUnscaledDeltaTime() > 0.0);
}

void AnimatorManager::FixedPrepare()
{
    const TimeManager* time = GetTimeManager();
    if (m_Physics.empty() || time == nullptr || time->GetFixedDeltaTime() == 0.0f)
        return;
    std::vector<Animator*> list = m_Physics;
    Animator::UpdateAvatars(list.data(), list.size(), true, false, time->GetFixedDeltaTime(), 0.0f);
}

void AnimatorManager::FixedFinish()
{
    const TimeManager* time = GetTimeManager();
    if (m_Physics.empty() || time == nullptr || time->GetFixedDeltaTime() == 0.0f)
        return;
    std::vector<Animator*> list = m_Physics;
    Animator::UpdateAvatars(list.data(), list.size(), false, true, time->GetFixedDeltaTime(), 0.0f);
}

void AnimatorManager::NormalPrepare()
{
    const TimeManager* time = GetTimeManager();
    if (m_Normal.empty() || !ShouldUpdateNormal())
        return;
    std::vector<Animator*> list = m_Normal;
    Animator::UpdateAvatars(list.data(), list.size(), true, false, time->GetDeltaTime(),
                            float(time->GetUnscaledDeltaTime()));
}

void AnimatorManager::NormalFinish()
{
    const TimeManager* time = GetTimeManager();
    if (m_Normal.empty() || !ShouldUpdateNormal())
        return;
    std::vector<Animator*> list = m_Normal;
    Animator::UpdateAvatars(list.data(), list.size(), false, true, time->GetDeltaTime(),
                            float(time->GetUnscaledDeltaTime()));
}
