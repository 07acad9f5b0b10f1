#pragma once
// Links from referring objects back to the objects they use. A used object owns a BackReferenceList
// of who refers to it; a referring object embeds a BackReferenceNode that remembers the list and
// its position there, so either side undoes the link in constant time. Two lists can also be
// linked to each other directly, each recording the other.
//
// Both records begin with their owner, so every entry leads to the object to notify. A list clears
// itself and a node detaches itself when destroyed, so no entry outlives the record it names.
#include <cstdint>

#include "Runtime/Utilities/DynamicArray.h"

class Object;
class MessageIdentifier;
class BackReferenceList;

class BackReferenceNode
{
public:
    explicit BackReferenceNode(Object* owner) : m_Owner(owner), m_List(nullptr), m_Index(-1) {}
    ~BackReferenceNode() { Detach(); }
    BackReferenceNode(const BackReferenceNode&) = delete;
    BackReferenceNode& operator=(const BackReferenceNode&) = delete;

    // Leaves the list the node is registered in; nothing when it is in none.
    void Detach();

    Object* GetOwner() const { return m_Owner; }
    BackReferenceList* GetList() const { return m_List; }
    int32_t GetIndex() const { return m_Index; }
    bool IsRegistered() const { return m_List != nullptr; }

private:
    friend class BackReferenceList;
    Object* const m_Owner;
    BackReferenceList* m_List;
    int32_t m_Index;
};

class BackReferenceList
{
public:
    // target: a node when otherIndex is -1, else another list whose entry otherIndex names this list.
    struct Entry
    {
        void* target;
        int32_t otherIndex;
    };

    explicit BackReferenceList(Object* owner) : m_Owner(owner) {}
    ~BackReferenceList() { Clear(); }
    BackReferenceList(const BackReferenceList&) = delete;
    BackReferenceList& operator=(const BackReferenceList&) = delete;

    // Registers the node here (leaving the list it was in first).
    void Add(BackReferenceNode& node);
    // Each list records the other. A list is never linked to itself.
    void LinkMutually(BackReferenceList& other);
    // Removes the entry: the last entry moves into its place and its partner learns the new position.
    void RemoveAt(int32_t index);
    // Unlinks every entry (nodes become unregistered, linked lists lose their entry for this one) and
    // frees the storage.
    void Clear();
    void Reserve(size_t count) { m_Entries.Reserve(count); }
    // Sends the message (no data) to the owner of every entry, from the last to the first; entries
    // removed by a handler meanwhile are not visited.
    void NotifyAll(const MessageIdentifier& message);

    Object* GetOwner() const { return m_Owner; }
    size_t Size() const { return m_Entries.Size(); }
    size_t Capacity() const { return m_Entries.Capacity(); }
    const Entry& operator[](size_t index) const { return m_Entries[index]; }
    // The owner of the node or list the entry names.
    Object* GetTargetOwner(size_t index) const;

private:
    Object* const m_Owner;
    DynamicArray<Entry> m_Entries;
};
