#include "Runtime/Memory/KeptBlockLists.h"

#include <cstring>

#include "Runtime/Memory/AddressSanitizer.h"
#include "Runtime/Memory/TLSF.h"

int KeptBlockLists::ClassOf(size_t size)
{
    if (size >= kSizeLimit)
        return -1;
    if (size < 256)
        return static_cast<int>((size + 7) / 8);
    const int level = 63 - __builtin_clzll(size);
    return 32 * (level - 7) + static_cast<int>(size >> (level - 5)) - 32;
}

KeptBlockLists::KeptBlockLists() : m_Count(0)
{
    memset(m_NonEmpty, 0, sizeof(m_NonEmpty));
    memset(m_Heads, 0, sizeof(m_Heads));
    memset(m_Depth, 0, sizeof(m_Depth));
}

// A kept block is unaddressable past its link, as a released one would be to its callers.
void KeptBlockLists::SetAddressable(Link* link, bool addressable)
{
#if ORVEL_ADDRESS_SANITIZER
    char* block = reinterpret_cast<char*>(link);
    AddressSanitizer::SetAddressable(block + sizeof(Link), block + tlsf_block_size(block), addressable);
#else
    (void)link;
    (void)addressable;
#endif
}

void KeptBlockLists::Push(Link* link, int sizeClass)
{
    link->next = m_Heads[sizeClass];
    m_Heads[sizeClass] = link;
    m_NonEmpty[sizeClass / 64] |= uint64_t(1) << (sizeClass % 64);
    m_Depth[sizeClass]++;
    m_Count++;
}

KeptBlockLists::Link* KeptBlockLists::Pop(int sizeClass)
{
    Link* link = m_Heads[sizeClass];
    m_Heads[sizeClass] = link->next;
    if (link->next == nullptr)
        m_NonEmpty[sizeClass / 64] &= ~(uint64_t(1) << (sizeClass % 64));
    m_Depth[sizeClass]--;
    m_Count--;
    SetAddressable(link, true);
    return link;
}

void* KeptBlockLists::Take(int sizeClass, void** owner)
{
    // The first class at or above the request's that has a block, looked up in its bitmap word and,
    // when the reach crosses a word, in the next one.
    const int word = sizeClass / 64;
    const int bit = sizeClass % 64;
    int found = -1;
    if (const uint64_t above = m_NonEmpty[word] >> bit)
        found = sizeClass + __builtin_ctzll(above);
    else if (bit + kReach >= 64 && word + 1 < static_cast<int>(sizeof(m_NonEmpty) / sizeof(m_NonEmpty[0])) &&
             m_NonEmpty[word + 1] != 0)
        found = (word + 1) * 64 + __builtin_ctzll(m_NonEmpty[word + 1]);
    if (found < 0 || found > sizeClass + kReach)
        return nullptr;
    Link* link = Pop(found);
    *owner = link->owner;
    return link;
}

bool KeptBlockLists::Keep(void* block, void* owner)
{
    const int sizeClass = ClassOf(tlsf_block_size(block));
    if (sizeClass < 0 || m_Depth[sizeClass] >= kPerClass)
        return false;
    Link* link = static_cast<Link*>(block);
    link->owner = owner;
    Push(link, sizeClass);
    SetAddressable(link, false);
    return true;
}

void KeptBlockLists::RemoveOwnedBy(const void* owner)
{
    for (int sizeClass = 0; m_Count > 0 && sizeClass < kClasses; ++sizeClass)
    {
        for (Link** place = &m_Heads[sizeClass]; *place != nullptr;)
        {
            Link* link = *place;
            if (link->owner != owner)
            {
                place = &link->next;
                continue;
            }
            *place = link->next;
            m_Depth[sizeClass]--;
            m_Count--;
            SetAddressable(link, true);
        }
        if (m_Heads[sizeClass] == nullptr)
            m_NonEmpty[sizeClass / 64] &= ~(uint64_t(1) << (sizeClass % 64));
    }
}

void KeptBlockLists::ReleaseAll(void (*release)(void* block, void* owner, void* user), void* user)
{
    for (int sizeClass = 0; m_Count > 0 && sizeClass < kClasses; ++sizeClass)
    {
        while (m_Heads[sizeClass] != nullptr)
        {
            Link* link = Pop(sizeClass);
            release(link, link->owner, user);
        }
    }
}
