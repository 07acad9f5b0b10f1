#pragma once
// The SDK's lists of live kit objects (meshes, height fields): intrusive, newest first, so release at shut-down
// can free whatever the owners left.
namespace physics
{
template <class T>
void Link(T*& head, T& item)
{
    item.m_Next = head;
    item.m_Previous = nullptr;
    if (head != nullptr)
        head->m_Previous = &item;
    head = &item;
}

template <class T>
void Unlink(T*& head, T& item)
{
    if (item.m_Previous != nullptr)
        item.m_Previous->m_Next = item.m_Next;
    else
        head = item.m_Next;
    if (item.m_Next != nullptr)
        item.m_Next->m_Previous = item.m_Previous;
    item.m_Previous = item.m_Next = nullptr;
}
} // namespace physics
