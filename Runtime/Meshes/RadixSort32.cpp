#include "Runtime/Meshes/RadixSort32.h"

#include <cstring>

const uint32_t* RadixSort32::Sort(const uint32_t* keys, uint32_t count, bool isSigned)
{
    if (count > m_Ranks.size())
    {
        m_Ranks.resize(count);
        m_Scratch.resize(count);
        for (uint32_t i = 0; i < count; ++i)
            m_Ranks[i] = i;
    }
    uint32_t* ranks = m_Ranks.data();

    uint32_t histograms[4][256];
    std::memset(histograms, 0, sizeof(histograms));
    bool sorted = true;
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t key = keys[ranks[i]];
        for (int b = 0; b < 4; ++b)
            ++histograms[b][(key >> (8 * b)) & 0xFF];
        if (i > 0 && sorted)
        {
            const uint32_t previous = keys[ranks[i - 1]];
            sorted = isSigned ? static_cast<int32_t>(previous) <= static_cast<int32_t>(key) : previous <= key;
        }
    }
    if (sorted || count == 0)
        return ranks;

    uint32_t negatives = 0;
    if (isSigned)
        for (int bucket = 128; bucket < 256; ++bucket)
            negatives += histograms[3][bucket];

    for (int b = 0; b < 4; ++b)
    {
        const uint32_t firstByte = (keys[ranks[0]] >> (8 * b)) & 0xFF;
        if (histograms[b][firstByte] == count)
            continue;
        uint32_t offsets[256];
        if (isSigned && b == 3)
        {
            offsets[128] = 0;
            for (int bucket = 129; bucket < 256; ++bucket)
                offsets[bucket] = offsets[bucket - 1] + histograms[b][bucket - 1];
            offsets[0] = negatives;
            for (int bucket = 1; bucket < 128; ++bucket)
                offsets[bucket] = offsets[bucket - 1] + histograms[b][bucket - 1];
        }
        else
        {
            offsets[0] = 0;
            for (int bucket = 1; bucket < 256; ++bucket)
                offsets[bucket] = offsets[bucket - 1] + histograms[b][bucket - 1];
        }
        uint32_t* scratch = m_Scratch.data();
        for (uint32_t i = 0; i < count; ++i)
        {
            const uint32_t id = ranks[i];
            scratch[offsets[(keys[id] >> (8 * b)) & 0xFF]++] = id;
        }
        m_Ranks.swap(m_Scratch);
        ranks = m_Ranks.data();
    }
    return ranks;
}
