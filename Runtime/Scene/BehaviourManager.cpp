#include "Runtime/Scene/BehaviourManager.h"

#include "Runtime/Scene/Behaviour.h"

namespace Orvel
{
static_assert(alignof(BehaviourListNode) > 1, "a table member's node pointer keeps its walked mark in its low bit");

BehaviourList::~BehaviourList()
{
    while (!IsEmpty())
        First()->RemoveFromList();
}

BehaviourTable::~BehaviourTable()
{
    for (Member& member : m_Members)
        if (member.node != 0)
            member.Node()->m_Table = nullptr;
}

void BehaviourTable::PushBack(BehaviourListNode& node, BehaviourRunWalker walker)
{
    node.RemoveFromList();
    node.m_Table = this;
    node.m_Index = m_Members.size();
    if (m_Walker == nullptr)
        m_Walker = walker;
    const bool walked = walker != nullptr && walker == m_Walker;
    m_Members.push_back(
        Member{node.m_Behaviour, reinterpret_cast<uintptr_t>(&node) | (walked ? kWalked : 0), {nullptr, nullptr}});
}

void BehaviourTable::CloseHolesIfMany()
{
    if (m_Holes == 0 || m_Holes * 4 < m_Members.size())
        return;
    size_t kept = 0;
    for (Member& member : m_Members)
    {
        if (member.node == 0)
            continue;
        member.Node()->m_Index = kept;
        m_Members[kept++] = member;
    }
    m_Members.resize(kept);
    m_Holes = 0;
}

BaseBehaviourManager::~BaseBehaviourManager()
{
    for (auto& entry : m_Lists)
        ORVEL_DELETE(entry.second, kMemManager);
}

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int32_t executionOrder, BehaviourRunWalker walker)
{
    auto found = m_Lists.find(executionOrder);
    if (found == m_Lists.end())
        found = m_Lists.emplace(executionOrder, ORVEL_NEW(Lists, kMemManager)()).first;
    BehaviourTable& members = found->second->members;
    if (m_WalkDepth == 0)
        members.CloseHolesIfMany();  // members that come and go between walks never grow the table for good
    members.PushBack(node, walker);
}

namespace
{
class WalkDepthScope
{
public:
    explicit WalkDepthScope(int32_t& depth) : m_Depth(depth) { ++m_Depth; }
    ~WalkDepthScope() { --m_Depth; }
    WalkDepthScope(const WalkDepthScope&) = delete;
    WalkDepthScope& operator=(const WalkDepthScope&) = delete;

private:
    int32_t& m_Depth;
};
} // namespace

void BaseBehaviourManager::CommonUpdate(MemberOperation operation)
{
    // Every order's members are fixed when the walk starts: one that joins during the walk, in any order,
    // sits past its table's end and waits for the next walk. Nothing moves in a table while a walk is on it,
    // so a place a walk has not reached keeps its member, or the hole the member left. A member whose
    // call throws leaves those not reached yet where they are, called again from the next walk on.
    for (auto& entry : m_Lists)
    {
        if (m_WalkDepth == 0)
            entry.second->members.CloseHolesIfMany();
        entry.second->walkEnd = entry.second->members.Size();
    }
    WalkDepthScope walking(m_WalkDepth);
    for (auto& entry : m_Lists)
    {
        BehaviourTable& members = entry.second->members;
        const size_t end = entry.second->walkEnd;
        for (size_t index = 0; index < end;)
        {
            if (Behaviour* behaviour = members.BehaviourAt(index))
            {
                if (members.IsWalkedAt(index))
                {
                    index = members.Walker()(members, index, end);
                    continue;
                }
                (behaviour->*operation)();
            }
            index++;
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
