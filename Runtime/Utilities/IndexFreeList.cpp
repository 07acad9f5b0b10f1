#include "Runtime/Utilities/IndexFreeList.h"

#include "Runtime/Utilities/Log.h"

IndexFreeList::IndexFreeList() : m_Next(kMemDynamicArray), m_Head(1)
{
    m_Next.PushBack(2);
}

int32_t IndexFreeList::Allocate()
{
    const int32_t id = m_Head;
    if (static_cast<size_t>(id) == m_Next.Size() && !m_Next.PushBack(id + 1))
        return 0; // out of memory: the report is printed, and 0 is never a valid ID
    m_Head = m_Next[id];
    return id;
}

void IndexFreeList::Free(int32_t id)
{
    if (id <= 0 || static_cast<size_t>(id) >= m_Next.Size())
    {
        ErrorString("IndexFreeList: freeing an ID that was never handed out");
        return;
    }
    m_Next[id] = m_Head;
    m_Head = id;
}
