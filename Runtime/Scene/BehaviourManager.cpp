#include "Runtime/Scene/BehaviourManager.h"

#include "Runtime/Scene/Behaviour.h"

namespace Orvel
{
BehaviourList::~BehaviourList()
{
    while (!IsEmpty())
        First()->RemoveFromList();
}

void BehaviourList::SpliceAllToBack(BehaviourList& other)
{
    if (other.IsEmpty() || &other == this)
        return;
    BehaviourListNode* first = other.m_Head.m_Next;
    BehaviourListNode* last = other.m_Head.m_Prev;
    other.m_Head.m_Prev = other.m_Head.m_Next = &other.m_Head;
    first->m_Prev = m_Head.m_Prev;
    last->m_Next = &m_Head;
    m_Head.m_Prev->m_Next = first;
    m_Head.m_Prev = last;
}

BaseBehaviourManager::~BaseBehaviourManager()
{
    for (auto& entry : m_Lists)
        ORVEL_DELETE(entry.second, kMemManager);
}

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int32_t executionOrder)
{
    auto found = m_Lists.find(executionOrder);
    if (found == m_Lists.end())
        found = m_Lists.emplace(executionOrder, ORVEL_NEW(Lists, kMemManager)()).first;
    found->second->pending.PushBack(node);
}

void BaseBehaviourManager::CommonUpdate(MemberOperation operation)
{
    for (auto& entry : m_Lists)
        entry.second->active.SpliceAllToBack(entry.second->pending);

    for (auto& entry : m_Lists)
    {
        BehaviourList& active = entry.second->active;
        BehaviourList iteration;
        iteration.SpliceAllToBack(active);
        try
        {
            while (!iteration.IsEmpty())
            {
                BehaviourListNode* node = iteration.First();
                active.MoveFirstToBack(iteration);
                (node->GetBehaviour()->*operation)();
            }
        }
        catch (...)
        {
            // The members not reached yet stay registered: back to the tail of the active list, so
            // they are called again from the next walk on.
            active.SpliceAllToBack(iteration);
            throw;
        }
    }
}

void BehaviourManager::Update() { CommonUpdate(&Behaviour::Update); }
void FixedBehaviourManager::Update() { CommonUpdate(&Behaviour::FixedUpdate); }
void LateBehaviourManager::Update() { CommonUpdate(&Behaviour::LateUpdate); }

namespace
{
BaseBehaviourManager* s_Managers[3] = {};

template <class T>
BaseBehaviourManager& ManagerAt(int index)
{
    if (s_Managers[index] == nullptr)
        s_Managers[index] = ORVEL_NEW(T, kMemManager)();
    return *s_Managers[index];
}
} // namespace

BaseBehaviourManager& GetBehaviourManager() { return ManagerAt<BehaviourManager>(0); }
BaseBehaviourManager& GetFixedBehaviourManager() { return ManagerAt<FixedBehaviourManager>(1); }
BaseBehaviourManager& GetLateBehaviourManager() { return ManagerAt<LateBehaviourManager>(2); }
bool HasBehaviourManagers() { return s_Managers[0] != nullptr; }

void CreateBehaviourManagers()
{
    GetBehaviourManager();
    GetFixedBehaviourManager();
    GetLateBehaviourManager();
}

void DestroyBehaviourManagers()
{
    for (BaseBehaviourManager*& manager : s_Managers)
    {
        ORVEL_DELETE(manager, kMemManager);
        manager = nullptr;
    }
}
} // namespace Orvel
