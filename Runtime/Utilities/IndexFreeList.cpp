#include "Runtime/Utilities/IndexFreeList.h"

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Utilities/Log.h"

IndexFreeList::IndexFreeList() : m_Next(nullptr), m_Size(0), m_Capacity(0), m_Head(1)
{
    Append(2);
}

IndexFreeList::~IndexFreeList()
{
    if (m_Next != nullptr)
        ORVEL_FREE(kMemDynamicArray, m_Next);
}

void IndexFreeList::Append(int32_t value)
{
    if (m_Size == m_Capacity)
    {
        const size_t capacity = m_Capacity == 0 ? 1 : m_Capacity * 2;
        void* storage = m_Next == nullptr ? ORVEL_MALLOC(kMemDynamicArray, capacity * sizeof(int32_t))
                                          : ORVEL_REALLOC(kMemDynamicArray, m_Next, capacity * sizeof(int32_t));
        m_Next = static_cast<int32_t*>(storage);
        m_Capacity = capacity;
    }
    m_Next[m_Size++] = value;
}

int32_t IndexFreeList::Allocate()
{
    const int32_t id = m_Head;
    if (static_cast<size_t>(id) == m_Size)
        Append(id + 1);
    m_Head = m_Next[id];
    return id;
}

void IndexFreeList::Free(int32_t id)
{
    if (id <= 0 || static_cast<size_t>(id) >= m_Size)
    {
        ErrorString("IndexFreeList: freeing an ID that was never handed out");
        return;
    }
    m_Next[id] = m_Head;
    m_Head = id;
}
