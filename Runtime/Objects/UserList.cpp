#include "Runtime/Objects/UserList.h"

void UserListNode::Clear()
{
    if (m_List == nullptr)
        return;
    m_List->RemoveLink(size_t(m_Index));
    m_List = nullptr;
    m_Index = -1;
}

void UserList::RemoveLink(size_t index)
{
    const size_t last = m_Links.size() - 1;
    if (index != last)
    {
        m_Links[index] = m_Links[last];
        const Link& moved = m_Links[index];
        if (moved.node != nullptr)
            moved.node->m_Index = int32_t(index);
        else
            moved.list->m_Links[size_t(moved.backIndex)].backIndex = int32_t(index);
    }
    m_Links.pop_back();
}

void UserList::AddUser(UserListNode& node)
{
    node.Clear();
    node.m_List = this;
    node.m_Index = int32_t(m_Links.size());
    m_Links.push_back(Link{&node, nullptr, -1});
}

void UserList::LinkBoth(UserList& a, UserList& b)
{
    const int32_t inA = int32_t(a.m_Links.size());
    const int32_t inB = int32_t(b.m_Links.size()) + (&a == &b ? 1 : 0);
    a.m_Links.push_back(Link{nullptr, &b, inB});
    b.m_Links.push_back(Link{nullptr, &a, inA});
}

void UserList::Clear()
{
    while (!m_Links.empty())
    {
        const Link link = m_Links.back();
        if (link.node != nullptr)
        {
            link.node->m_List = nullptr;
            link.node->m_Index = -1;
            m_Links.pop_back();
        }
        else if (link.list == this)
            m_Links.pop_back();
        else
        {
            m_Links.pop_back();
            link.list->RemoveLink(size_t(link.backIndex));
        }
    }
    m_Links.clear();
    m_Links.shrink_to_fit();
}
