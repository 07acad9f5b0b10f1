#include "Runtime/Animation/Legacy/AnimationManager.h"

#include "Runtime/Animation/Legacy/AnimationState.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/TimeManager.h"

namespace
{
AnimationManager* s_Manager = nullptr;

void MakeEmptyHead(Animation::ManagerNode& head)
{
    head.next = head.prev = &head;
}

// Detaches every node without touching the components.
void EmptyList(Animation::ManagerNode& head)
{
    while (head.next != &head)
        head.next->Unlink();
}

void UpdateAnimations()
{
    if (s_Manager != nullptr)
        s_Manager->Update();
}
} // namespace

AnimationManager::AnimationManager()
{
    MakeEmptyHead(m_Normal);
    MakeEmptyHead(m_Physics);
}

AnimationManager::~AnimationManager()
{
    EmptyList(m_Normal);
    EmptyList(m_Physics);
    m_Normal.next = m_Normal.prev = nullptr;
    m_Physics.next = m_Physics.prev = nullptr;
}

void AnimationManager::Create()
{
    if (s_Manager == nullptr)
        s_Manager = new AnimationManager();
    GetPlayerLoopHooks().legacyAnimationUpdate = &UpdateAnimations;
}

void AnimationManager::Destroy()
{
    if (GetPlayerLoopHooks().legacyAnimationUpdate == &UpdateAnimations)
        GetPlayerLoopHooks().legacyAnimationUpdate = nullptr;
    delete s_Manager;
    s_Manager = nullptr;
}

AnimationManager* AnimationManager::Get()
{
    return s_Manager;
}

void AnimationManager::Link(Animation& component, bool physics)
{
    Animation::ManagerNode& head = physics ? m_Physics : m_Normal;
    component.GetManagerNode().LinkAfter(*head.prev);
}

size_t AnimationManager::GetCount(bool physics) const
{
    const Animation::ManagerNode& head = physics ? m_Physics : m_Normal;
    size_t count = 0;
    for (const Animation::ManagerNode* node = head.next; node != &head; node = node->next)
        ++count;
    return count;
}

void AnimationManager::Update()
{
    const TimeManager* time = GetTimeManager();
    if (time == nullptr)
        return;
    UpdateList(time->IsUsingFixedTimeStep() ? m_Physics : m_Normal, time->GetCurTime());
}

void AnimationManager::UpdateList(Animation::ManagerNode& head, double time)
{
    // The walk takes the list over: each component goes back to the end of the list before its update, so
    // one that leaves during its update is simply gone and one that joins is not updated in this walk.
    Animation::ManagerNode local;
    MakeEmptyHead(local);
    if (head.next != &head)
    {
        local.next = head.next;
        local.prev = head.prev;
        local.next->prev = &local;
        local.prev->next = &local;
        MakeEmptyHead(head);
    }
    while (local.next != &local)
    {
        Animation::ManagerNode* node = local.next;
        node->LinkAfter(*head.prev);
        node->owner->UpdateAnimation(time);
    }
    local.next = local.prev = nullptr;
}
