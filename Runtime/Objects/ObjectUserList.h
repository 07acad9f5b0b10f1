#pragma once
// Users of an asset (renderers drawing a mesh or sprite) kept in a circular doubly linked list whose head the
// asset owns. Users link and unlink their own nodes; the asset only walks the list, taking the next node
// before each call so that a user may unlink itself meanwhile. A node unlinks itself when destroyed.
#include <cstdint>

template <class Owner>
struct LinkedUserListNode
{
    LinkedUserListNode* next = nullptr;
    LinkedUserListNode* prev = nullptr;
    Owner* owner = nullptr;

    LinkedUserListNode() = default;
    explicit LinkedUserListNode(Owner* o) : owner(o) {}
    LinkedUserListNode(const LinkedUserListNode&) = delete;
    LinkedUserListNode& operator=(const LinkedUserListNode&) = delete;
    ~LinkedUserListNode() { Unlink(); }

    bool IsLinked() const { return next != nullptr; }
    void Unlink()
    {
        if (next == nullptr)
            return;
        next->prev = prev;
        prev->next = next;
        next = prev = nullptr;
    }
    // Unlinks from any list, then links right after where (the front when where is a list head).
    void LinkAfter(LinkedUserListNode& where)
    {
        Unlink();
        next = where.next;
        prev = &where;
        where.next->prev = this;
        where.next = this;
    }
};

template <class Owner>
class LinkedUserList
{
public:
    typedef LinkedUserListNode<Owner> Node;
    LinkedUserList() { m_Head.next = m_Head.prev = &m_Head; }
    LinkedUserList(const LinkedUserList&) = delete;
    LinkedUserList& operator=(const LinkedUserList&) = delete;
    ~LinkedUserList() { UnlinkAll(); }

    bool IsEmpty() const { return m_Head.next == &m_Head; }
    void AddFront(Node& node) { node.LinkAfter(m_Head); }
    // Calls f(owner) for each node from the first; the next node is taken before the call.
    template <class F>
    void ForEach(F&& f)
    {
        for (Node* node = m_Head.next; node != &m_Head;)
        {
            Node* next = node->next;
            f(*node->owner);
            node = next;
        }
    }
    // Detaches every node; the nodes stay with their users.
    void UnlinkAll()
    {
        while (!IsEmpty())
            m_Head.next->Unlink();
        m_Head.next = m_Head.prev = &m_Head;
    }

private:
    struct Head : Node
    {
        ~Head() { this->next = this->prev = nullptr; }
    };
    Head m_Head;
};

// What an intermediate user answers: the asset is being deleted, or its data changed.
class IObjectUser
{
public:
    virtual void OnAssetDeleted() = 0;
    virtual void OnAssetChanged() = 0;

protected:
    ~IObjectUser() = default;
};

enum ObjectUserEvent
{
    kObjectUserAssetDeleted = 0,
    kObjectUserAssetChanged = 1,
};

class ObjectUserList : public LinkedUserList<IObjectUser>
{
public:
    // Event 0: every user's OnAssetDeleted; event 1: OnAssetChanged; other events nothing.
    void Notify(int event)
    {
        if (event == kObjectUserAssetDeleted)
            ForEach([](IObjectUser& user) { user.OnAssetDeleted(); });
        else if (event == kObjectUserAssetChanged)
            ForEach([](IObjectUser& user) { user.OnAssetChanged(); });
    }
};
