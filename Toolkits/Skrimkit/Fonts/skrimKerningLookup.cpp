#include "Toolkits/Skrimkit/Fonts/skrimKerningLookup.h"

#include <algorithm>

namespace Skrimkit
{
namespace
{
// Past this many characters, sorting the pairs once costs less than scanning them per character.
constexpr int32_t kKerningScanLength = 16;
} // namespace

skrimKerningLookup::skrimKerningLookup(skrimFontData* font, int32_t textLength) : m_Font(font)
{
    managed::Array<skrimFontKerningPair>* pairs = font->kerningPairs.Get();
    if (pairs == nullptr || textLength <= kKerningScanLength)
        return;
    m_Sorted = true;
    m_Entries.reserve(size_t(pairs->get_Length()));
    for (int32_t i = 0; i < pairs->get_Length(); ++i)
        if (skrimFontKerningPair* pair = (*pairs)[i].Get())
            m_Entries.push_back({Key(pair->leftCode, pair->rightCode), pair->kerningOffset});
    // A stable sort keeps the first stored pair of two codes first: it is the one the scan finds.
    std::stable_sort(m_Entries.begin(), m_Entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    m_Entries.erase(std::unique(m_Entries.begin(), m_Entries.end(),
                                [](const Entry& a, const Entry& b) { return a.key == b.key; }),
                    m_Entries.end());
}

float skrimKerningLookup::Offset(int32_t left, int32_t right)
{
    if (!m_Sorted)
        return m_Font->KerningOffset(left, right);
    const uint64_t key = Key(left, right);
    auto at = std::lower_bound(m_Entries.begin(), m_Entries.end(), key,
                               [](const Entry& entry, uint64_t k) { return entry.key < k; });
    return at != m_Entries.end() && at->key == key ? at->offset : 0.0f;
}
} // namespace Skrimkit
