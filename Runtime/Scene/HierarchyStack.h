#pragma once
// A stack for walking deep hierarchies without recursion: the first entries live inside the stack
// object, deeper walks spill to labelled memory.
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "Runtime/Memory/MemoryMacros.h"

namespace Orvel
{
template <class T, size_t InlineCount = 64>
class HierarchyStack
{
    static_assert(std::is_trivially_copyable_v<T>, "entries are moved bytewise");

public:
    HierarchyStack() : m_Data(m_Inline), m_Size(0), m_Capacity(InlineCount) {}
    ~HierarchyStack()
    {
        if (m_Data != m_Inline)
            FreeWithLabel(m_Data, kMemTempAlloc);
    }
    HierarchyStack(const HierarchyStack&) = delete;
    HierarchyStack& operator=(const HierarchyStack&) = delete;

    bool Empty() const { return m_Size == 0; }
    size_t Size() const { return m_Size; }
    // False when memory ran out (the entry is not pushed).
    bool Push(const T& value)
    {
        if (m_Size == m_Capacity && !Grow())
            return false;
        m_Data[m_Size++] = value;
        return true;
    }
    T Pop() { return m_Data[--m_Size]; }
    T& Back() { return m_Data[m_Size - 1]; }

private:
    bool Grow()
    {
        const size_t capacity = m_Capacity * 2;
        T* data = static_cast<T*>(MallocWithLabel(capacity * sizeof(T), alignof(T) < 16 ? 16 : alignof(T),
                                                  kMemTempAlloc, kAllocateOptionReturnNullOnFailure, "", __LINE__));
        if (data == nullptr)
            return false;
        memcpy(static_cast<void*>(data), m_Data, m_Size * sizeof(T));
        if (m_Data != m_Inline)
            FreeWithLabel(m_Data, kMemTempAlloc);
        m_Data = data;
        m_Capacity = capacity;
        return true;
    }

    T m_Inline[InlineCount];
    T* m_Data;
    size_t m_Size;
    size_t m_Capacity;
};
} // namespace Orvel
