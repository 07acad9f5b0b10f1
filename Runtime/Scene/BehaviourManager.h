#pragma once
// The three update managers: behaviours that want a per-frame call (Update, FixedUpdate or
// LateUpdate) are kept by execution order, each order with an active and a pending list. A walk
// tolerates members being added, removed or destroyed while it calls them: a member removed before
// its turn is not called, a member added during the walk waits in the pending list for the next one.
#include <cstdint>
#include <functional>
#include <map>

#include "Runtime/Memory/StlAllocator.h"

namespace Orvel
{
class Behaviour;

// A behaviour's place in one manager (one node per manager it can join, owned by the behaviour).
// A node is in at most one list; destroying a node unlinks it, so a destroyed member never stays listed.
class BehaviourListNode
{
public:
    explicit BehaviourListNode(Behaviour* owner = nullptr) : m_Prev(nullptr), m_Next(nullptr), m_Behaviour(owner) {}
    ~BehaviourListNode() { RemoveFromList(); }
    BehaviourListNode(const BehaviourListNode&) = delete;
    BehaviourListNode& operator=(const BehaviourListNode&) = delete;

    bool IsInList() const { return m_Next != nullptr; }
    void RemoveFromList()
    {
        if (m_Next == nullptr)
            return;
        m_Prev->m_Next = m_Next;
        m_Next->m_Prev = m_Prev;
        m_Prev = m_Next = nullptr;
    }
    Behaviour* GetBehaviour() const { return m_Behaviour; }
    BehaviourListNode* Next() const { return m_Next; }
    void SetBehaviour(Behaviour* behaviour) { m_Behaviour = behaviour; }

private:
    friend class BehaviourList;
    BehaviourListNode* m_Prev;
    BehaviourListNode* m_Next;
    Behaviour* m_Behaviour;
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
    // Moves the other list's first node (it has one) to the tail of this one: a walk's step, without
    // the general unlink's checks and cleared links, which the relink writes again at once.
    void MoveFirstToBack(BehaviourList& other)
    {
        BehaviourListNode* node = other.m_Head.m_Next;
        BehaviourListNode* next = node->m_Next;
        other.m_Head.m_Next = next;
        next->m_Prev = &other.m_Head;
        node->m_Prev = m_Head.m_Prev;
        node->m_Next = &m_Head;
        m_Head.m_Prev->m_Next = node;
        m_Head.m_Prev = node;
    }
    // Moves every node of the other list, in order, to the tail of this one.
    void SpliceAllToBack(BehaviourList& other);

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

    // Appends the node to the pending list of the order (the entry is made the first time the order is used).
    void AddBehaviour(BehaviourListNode& node, int32_t executionOrder);
    // Unlinks the node from whichever list holds it; nothing when it is not linked.
    void RemoveBehaviour(BehaviourListNode& node) { node.RemoveFromList(); }

protected:
    typedef void (Behaviour::*MemberOperation)();
    void CommonUpdate(MemberOperation operation);

private:
    struct Lists
    {
        BehaviourList active;
        BehaviourList pending;
    };
    typedef std::map<int32_t, Lists*, std::less<int32_t>, StlAllocator<std::pair<const int32_t, Lists*>, kMemManager>>
        ListMap;
    ListMap m_Lists;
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
