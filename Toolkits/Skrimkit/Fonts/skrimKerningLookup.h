#pragma once
// A font's kerning pairs as one pass over a text reads them (nothing changes them while it runs). For a text of
// more than a few characters the pairs are copied and sorted once, and each character's pair is found by a
// binary search: a scan of every pair of the font for each character made the layout of a long text on a font
// with thousands of pairs take millions of steps. A short text scans them.
#include <cstdint>
#include <vector>

#include "Toolkits/Skrimkit/Fonts/skrimFontData.h"

namespace Skrimkit
{
class skrimKerningLookup
{
public:
    skrimKerningLookup(skrimFontData* font, int32_t textLength);
    // The first stored pair's offset for the two codes, else 0: what skrimFontData::KerningOffset answers.
    float Offset(int32_t left, int32_t right);

private:
    struct Entry
    {
        uint64_t key;
        float offset;
    };
    static uint64_t Key(int32_t left, int32_t right) { return uint64_t(uint32_t(left)) << 32 | uint32_t(right); }

    skrimFontData* m_Font;
    bool m_Sorted = false;
    std::vector<Entry> m_Entries;
};
} // namespace Skrimkit
