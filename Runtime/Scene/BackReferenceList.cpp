#include "Runtime/Scene/BackReferenceList.h"

#include <algorithm>

#include "Runtime/Objects/MessageIdentifier.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Utilities/Log.h"

void BackReferenceNode::Detach()
{
    if (m_List == nullptr)
        return;
    m_List->RemoveAt(m_Index);
    m_List = nullptr;
    m_Index = -1;
}

void BackReferenceList::Add(BackReferenceNode& node)
{
    node.Detach();
    const int32_t index = int32_t(m_Entries.Size());
    if (!m_Entries.PushBack(Entry{&node, -1}))
        return; // out of memory was reported; the node stays unregistered
    node.m_List = this;
    node.m_Index = index;
}

void BackReferenceList::LinkMutually(BackReferenceList& other)
{
    if (&other == this)
    {
        ErrorString("A back-reference list cannot be linked to itself");
        return;
    }
    const int32_t n = int32_t(m_Entries.Size());
    const int32_t m = int32_t(other.m_Entries.Size());
    if (!m_Entries.PushBack(Entry{&other, m}))
        return;
    // A refused allocation on the other side takes this side's half back: never half-linked.
    if (!other.m_Entries.PushBack(Entry{this, n}))
        m_Entries.PopBack();
}

void BackReferenceList::RemoveAt(int32_t index)
{
    if (index < 0 || size_t(index) >= m_Entries.Size())
        return;
    const size_t last = m_Entries.Size() - 1;
    if (size_t(index) != last)
    {
        const Entry moved = m_Entries[last];
        m_Entries[size_t(index)] = moved;
        if (moved.otherIndex == -1)
            static_cast<BackReferenceNode*>(moved.target)->m_Index = index;
        else
            static_cast<BackReferenceList*>(moved.target)->m_Entries[size_t(moved.otherIndex)].otherIndex = index;
    }
    m_Entries.PopBack();
}

void BackReferenceList::Clear()
{
    // Removing the partner entry of a linked list may move one of that list's entries, whose partner
    // here is repaired in place; this list's own entries never move during the walk.
    for (size_t i = 0; i < m_Entries.Size(); i++)
    {
        const Entry entry = m_Entries[i];
        if (entry.otherIndex == -1)
        {
            BackReferenceNode* node = static_cast<BackReferenceNode*>(entry.target);
            node->m_List = nullptr;
            node->m_Index = -1;
        }
        else
            static_cast<BackReferenceList*>(entry.target)->RemoveAt(entry.otherIndex);
    }
    m_Entries.Clear();
}

Object* BackReferenceList::GetTargetOwner(size_t index) const
{
    const Entry& entry = m_Entries[index];
    if (entry.otherIndex == -1)
        return static_cast<const BackReferenceNode*>(entry.target)->GetOwner();
    return static_cast<const BackReferenceList*>(entry.target)->GetOwner();
}

void BackReferenceList::NotifyAll(const MessageIdentifier& message)
{
    for (int64_t i = int64_t(m_Entries.Size()) - 1; i >= 0;)
    {
        if (Object* owner = GetTargetOwner(size_t(i)))
        {
            MessageData data;
            SendMessageToObject(*owner, message, data);
        }
        i = std::min<int64_t>(int64_t(m_Entries.Size()), i) - 1;
    }
}
