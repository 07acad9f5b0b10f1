#include "Runtime/Rendering/RenderObjectList.h"

void RenderObjectList::PushBack(RenderObjectNode& node)
{
    Unlink(node);
    node.prev = m_Head.prev;
    node.next = &m_Head;
    m_Head.prev->next = &node;
    m_Head.prev = &node;
}

void RenderObjectList::Unlink(RenderObjectNode& node)
{
    if (!node.IsLinked())
        return;
    node.prev->next = node.next;
    node.next->prev = node.prev;
    node.prev = node.next = nullptr;
}

void RenderObjectList::Clear()
{
    while (!Empty())
        Unlink(*m_Head.next);
}

void RenderObjectList::MoveAllTo(RenderObjectList& other)
{
    while (!Empty())
        other.PushBack(*m_Head.next);
}

RenderObjectList& GetRenderObjectList()
{
    static RenderObjectList list;
    return list;
}
