#pragma once
// A linear-time stable sort of 32-bit keys that answers ranks (key indices in ascending key order). The ranks
// survive from one sort to the next, so sorting by several keys in turn orders by the last key first.
#include <cstdint>
#include <vector>

class RadixSort32
{
public:
    // Keys are read through the ranks of the previous sort while count fits in them; otherwise the ranks start
    // as 0 .. count - 1. Equal keys keep their incoming rank order.
    const uint32_t* Sort(const uint32_t* keys, uint32_t count, bool isSigned);
    const uint32_t* GetRanks() const { return m_Ranks.data(); }

private:
    std::vector<uint32_t> m_Ranks, m_Scratch;
};
