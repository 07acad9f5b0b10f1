#pragma once
// A growable list of 16-bit vertex indices that can start in storage the caller lends (stack memory for
// short texts) and moves to the heap only when it outgrows it.
#include <cstdint>

class TextIndexList
{
public:
    TextIndexList() = default;
    TextIndexList(const TextIndexList&) = delete;
    TextIndexList& operator=(const TextIndexList&) = delete;
    ~TextIndexList();

    // Uses the buffer (capacity entries) from now on; what the list held is dropped.
    void LendStorage(uint16_t* buffer, uint32_t capacity);
    void Append6(uint16_t a, uint16_t b, uint16_t c, uint16_t d, uint16_t e, uint16_t f);
    void Clear() { m_Size = 0; }
    uint32_t Size() const { return m_Size; }
    bool Empty() const { return m_Size == 0; }
    const uint16_t* Data() const { return m_Data; }

private:
    void Grow(uint32_t needed);
    void FreeOwned();

    uint16_t* m_Data = nullptr;
    uint32_t m_Size = 0;
    uint32_t m_Capacity = 0;
    bool m_Owned = false;
};
