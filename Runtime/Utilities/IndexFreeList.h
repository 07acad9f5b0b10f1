#pragma once
// Small integer IDs from 1 upwards with reuse of freed ones; 0 is never handed out.
#include <cstddef>
#include <cstdint>

#include "Runtime/Utilities/DynamicArray.h"

class IndexFreeList
{
public:
    IndexFreeList();
    IndexFreeList(const IndexFreeList&) = delete;
    IndexFreeList& operator=(const IndexFreeList&) = delete;

    int32_t Allocate();
    // Returns the ID for reuse; IDs that were never handed out are refused with an error.
    void Free(int32_t id);

private:
    DynamicArray<int32_t> m_Next; // per ID: the ID that was the head when it was freed
    int32_t m_Head;
};
