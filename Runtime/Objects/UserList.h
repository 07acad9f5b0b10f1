#pragma once
// Back-references between objects that derive data from each other: a UserList (owned by an asset, or by a
// user that links its own list to it) holds links to UserListNodes and to other UserLists; each link knows
// the position of its back-link on the other side, so either side can leave in constant time (the last link
// moves into the freed place). The owner is the first member, so whoever holds a link reaches the owner.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "Runtime/Memory/StlAllocator.h"

class Object;
class MessageIdentifier;
class UserList;

class UserListNode
{
public:
    explicit UserListNode(Object* owner) : m_Owner(owner) {}
    ~UserListNode() { Clear(); }
    UserListNode(const UserListNode&) = delete;
    UserListNode& operator=(const UserListNode&) = delete;

    // Leaves its list (the list's last link takes its place); a detached node stays as it is.
    void Clear();
    bool IsConnected() const { return m_List != nullptr; }
    Object* GetOwner() const { return m_Owner; }
    UserList* GetList() const { return m_List; }
    int32_t GetIndex() const { return m_Index; }

private:
    friend class UserList;
    Object* m_Owner;
    UserList* m_List = nullptr;
    int32_t m_Index = -1;
};

class UserList
{
public:
    explicit UserList(Object* owner) : m_Owner(owner) {}
    ~UserList() { Clear(); }
    UserList(const UserList&) = delete;
    UserList& operator=(const UserList&) = delete;

    // Moves the node out of whatever list holds it and links it here, last.
    void AddUser(UserListNode& node);
    // Links both lists to each other, each link recording the other's position.
    static void LinkBoth(UserList& a, UserList& b);
    // Detaches every node, takes the back-link out of every linked list, frees the links.
    void Clear();
    void Reserve(size_t count) { m_Links.reserve(count); }

    // Delivers the message to the owner of every link, the last link first (defined with the scene's
    // message table). A receiver may remove links meanwhile: the walk goes on at the smaller of the next
    // position and the size.
    void SendMessageToUsers(const MessageIdentifier& message);
    template <class Deliver>
    void ForEachUserLastFirst(Deliver&& deliver)
    {
        for (int64_t i = int64_t(m_Links.size()) - 1; i >= 0; i = std::min(i - 1, int64_t(m_Links.size()) - 1))
        {
            const Link& link = m_Links[size_t(i)];
            deliver(link.node != nullptr ? link.node->GetOwner() : link.list->GetOwner());
        }
    }

    Object* GetOwner() const { return m_Owner; }
    size_t GetSize() const { return m_Links.size(); }
    // The node or list behind a link (one of them is null).
    UserListNode* GetNode(size_t index) const { return m_Links[index].node; }
    UserList* GetLinkedList(size_t index) const { return m_Links[index].list; }

private:
    friend class UserListNode;
    struct Link
    {
        UserListNode* node;
        UserList* list;
        int32_t backIndex;  // the position of the back-link in list (lists only)
    };
    // Takes the link out, moving the last one into its place and telling its other side.
    void RemoveLink(size_t index);

    Object* m_Owner;
    std::vector<Link, StlAllocator<Link, kMemDynamicArray>> m_Links;
};
