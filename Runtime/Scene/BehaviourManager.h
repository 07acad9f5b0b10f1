#pragma once
// The three update managers: behaviours that want a per-frame call (Update, FixedUpdate or
// LateUpdate) are kept by execution order, each order in a table of members in the order they joined.
// A walk tolerates members being added, removed or destroyed while it calls them: a member removed
// before its turn is not called, a member added during the walk waits for the next one.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "Runtime/Memory/StlAllocator.h"

namespace Orvel
{
class Behaviour;
class BehaviourListNode;
class BehaviourTable;

// The walk of a kind of member whose per-frame calls are cheaper made many in a row than one virtual call
// each: it calls the members from `index` on while they are walked (IsWalkedAt: a table's walked members
// are all its own), stepping over holes, and stops at `end` or at a member called one by one, answering
// where it stopped. The member at `index` is its own. A walker may keep a call per member in the table
// (KeepCallAt), which stays until the member leaves or its node drops it (ForgetKeptCall).
using BehaviourRunWalker = size_t (*)(BehaviourTable& members, size_t index, size_t end);

// An update manager's members of one execution order, in the order they joined: the walk reads the
// behaviours one after another from a flat table instead of chasing links through every behaviour, and
// writes nothing into them. A member that leaves leaves a hole, which the walk steps over; holes are
// closed up between walks once they are a quarter of the table.
class BehaviourTable
{
public:
    BehaviourTable() = default;
    // Members still in the table are let go, so their nodes never point at a freed table.
    ~BehaviourTable();
    BehaviourTable(const BehaviourTable&) = delete;
    BehaviourTable& operator=(const BehaviourTable&) = delete;

    // Takes the node from wherever it is and appends it; a member with a walker is called through it. The
    // walked members of a table share one walker, the first one given: a member given another is called
    // one by one.
    void PushBack(BehaviourListNode& node, BehaviourRunWalker walker = nullptr);
    size_t Size() const { return m_Members.size(); }
    // The behaviour at a place, or null for a hole.
    Behaviour* BehaviourAt(size_t index) const { return m_Members[index].behaviour; }
    // Whether the member at a place is called by the table's walker; false for a hole.
    bool IsWalkedAt(size_t index) const { return (m_Members[index].node & kWalked) != 0; }
    BehaviourRunWalker Walker() const { return m_Walker; }
    // What a walker keeps for a walked member's next calls (the target and what to call on it), read
    // beside the member so that the walk need not read the behaviour; empty for a hole or nothing kept.
    struct KeptCall
    {
        void* target;
        const void* record;
    };
    const KeptCall& KeptCallAt(size_t index) const { return m_Members[index].kept; }
    void KeepCallAt(size_t index, KeptCall kept) { m_Members[index].kept = kept; }
    // Closes the holes once they are a quarter of the table, keeping the order; only while no walk is on it.
    void CloseHolesIfMany();

private:
    friend class BehaviourListNode;
    struct Member
    {
        Behaviour* behaviour;
        uintptr_t node;  // the member's node, its low bit set for a walked member
        KeptCall kept;   // the walk reads 32 bytes a member, one after another
        BehaviourListNode* Node() const { return reinterpret_cast<BehaviourListNode*>(node & ~kWalked); }
    };
    static constexpr uintptr_t kWalked = 1;
    void Vacate(size_t index)
    {
        m_Members[index] = Member{nullptr, 0, {nullptr, nullptr}};
        ++m_Holes;
    }
    std::vector<Member, StlAllocator<Member, kMemManager>> m_Members;
    size_t m_Holes = 0;
    BehaviourRunWalker m_Walker = nullptr;
};

// A behaviour's place in one manager (one node per manager it can join, owned by the behaviour).
// A node is in at most one list or table; destroying a node unlinks it, so a destroyed member never stays listed.
class BehaviourListNode
{
public:
    explicit BehaviourListNode(Behaviour* owner = nullptr)
        : m_Prev(nullptr), m_Next(nullptr), m_Behaviour(owner), m_Table(nullptr), m_Index(0)
    {
    }
    ~BehaviourListNode() { RemoveFromList(); }
    BehaviourListNode(const BehaviourListNode&) = delete;
    BehaviourListNode& operator=(const BehaviourListNode&) = delete;

    bool IsInList() const { return m_Next != nullptr || m_Table != nullptr; }
    void RemoveFromList()
    {
        if (m_Table != nullptr)
        {
            m_Table->Vacate(m_Index);
            m_Table = nullptr;
            return;
        }
        if (m_Next == nullptr)
            return;
        m_Prev->m_Next = m_Next;
        m_Next->m_Prev = m_Prev;
        m_Prev = m_Next = nullptr;
    }
    Behaviour* GetBehaviour() const { return m_Behaviour; }
    BehaviourListNode* Next() const { return m_Next; }
    void SetBehaviour(Behaviour* behaviour)
    {
        m_Behaviour = behaviour;
        if (m_Table != nullptr)
            m_Table->m_Members[m_Index] = BehaviourTable::Member{behaviour, m_Table->m_Members[m_Index].node, {}};
    }
    // The walker's kept call for this member no longer holds: the next walk takes the checked way.
    void ForgetKeptCall()
    {
        if (m_Table != nullptr)
            m_Table->m_Members[m_Index].kept = BehaviourTable::KeptCall{nullptr, nullptr};
    }

private:
    friend class BehaviourList;
    friend class BehaviourTable;
    BehaviourListNode* m_Prev;
    BehaviourListNode* m_Next;
    Behaviour* m_Behaviour;
    BehaviourTable* m_Table;  // in a manager's table, at m_Index
    size_t m_Index;
};

// A circular doubly linked list with a head node.
class BehaviourList
{
public:
    BehaviourList() { m_Head.m_Prev = m_Head.m_Next = &m_Head; }
    // Members still listed are unlinked, so their nodes never point at a freed head.
    ~BehaviourList();
    BehaviourList(const BehaviourList&) = delete;
    BehaviourList& operator=(const BehaviourList&) = delete;

    bool IsEmpty() const { return m_Head.m_Next == &m_Head; }
    BehaviourListNode* First() { return m_Head.m_Next; }
    // Where a walk over Next() ends.
    const BehaviourListNode* Head() const { return &m_Head; }
    // Unlinks the node from wherever it is and appends it.
    void PushBack(BehaviourListNode& node)
    {
        node.RemoveFromList();
        node.m_Prev = m_Head.m_Prev;
        node.m_Next = &m_Head;
        m_Head.m_Prev->m_Next = &node;
        m_Head.m_Prev = &node;
    }

private:
    BehaviourListNode m_Head;
};

class BaseBehaviourManager
{
public:
    BaseBehaviourManager() = default;
    virtual ~BaseBehaviourManager();
    BaseBehaviourManager(const BaseBehaviourManager&) = delete;
    BaseBehaviourManager& operator=(const BaseBehaviourManager&) = delete;

    // Calls the member operation of every member, by ascending execution order.
    virtual void Update() = 0;

    // Appends the node to the table of the order (the entry is made the first time the order is used); with a
    // walker, the member is called through it rather than through the manager's member operation.
    void AddBehaviour(BehaviourListNode& node, int32_t executionOrder, BehaviourRunWalker walker = nullptr);
    // Unlinks the node from whichever list holds it; nothing when it is not linked.
    void RemoveBehaviour(BehaviourListNode& node) { node.RemoveFromList(); }

protected:
    typedef void (Behaviour::*MemberOperation)();
    void CommonUpdate(MemberOperation operation);

private:
    struct Lists
    {
        BehaviourTable members;
        size_t walkEnd = 0;  // the members a walk calls: those there when it started
    };
    typedef std::map<int32_t, Lists*, std::less<int32_t>, StlAllocator<std::pair<const int32_t, Lists*>, kMemManager>>
        ListMap;
    ListMap m_Lists;
    int32_t m_WalkDepth = 0;  // tables are closed up only while no walk is on them
};

class BehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

class FixedBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

class LateBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

// The process-wide managers, made by the Behaviour class's initialise callback (or at first use) and
// destroyed by its cleanup callback.
BaseBehaviourManager& GetBehaviourManager();
BaseBehaviourManager& GetFixedBehaviourManager();
BaseBehaviourManager& GetLateBehaviourManager();
bool HasBehaviourManagers();
void CreateBehaviourManagers();
void DestroyBehaviourManagers();
} // namespace Orvel
