#include "Runtime/Text/TextIndexList.h"

#include <cstring>

#include "Runtime/Memory/MemoryMacros.h"

TextIndexList::~TextIndexList() { FreeOwned(); }

void TextIndexList::FreeOwned()
{
    if (m_Owned)
        ORVEL_FREE(kMemFont, m_Data);
    m_Data = nullptr;
    m_Owned = false;
    m_Capacity = 0;
}

void TextIndexList::LendStorage(uint16_t* buffer, uint32_t capacity)
{
    FreeOwned();
    m_Data = buffer;
    m_Capacity = buffer != nullptr ? capacity : 0;
    m_Size = 0;
}

void TextIndexList::Grow(uint32_t needed)
{
    uint32_t capacity = m_Capacity == 0 ? 1 : m_Capacity;
    while (capacity < needed)
        capacity *= 2;
    uint16_t* data = static_cast<uint16_t*>(ORVEL_MALLOC(kMemFont, size_t(capacity) * sizeof(uint16_t)));
    if (m_Size != 0)
        std::memcpy(data, m_Data, size_t(m_Size) * sizeof(uint16_t));
    const uint32_t size = m_Size;
    FreeOwned();
    m_Data = data;
    m_Size = size;
    m_Capacity = capacity;
    m_Owned = true;
}

void TextIndexList::Append6(uint16_t a, uint16_t b, uint16_t c, uint16_t d, uint16_t e, uint16_t f)
{
    if (m_Size + 6 > m_Capacity)
        Grow(m_Size + 6);
    uint16_t* out = m_Data + m_Size;
    out[0] = a;
    out[1] = b;
    out[2] = c;
    out[3] = d;
    out[4] = e;
    out[5] = f;
    m_Size += 6;
}
