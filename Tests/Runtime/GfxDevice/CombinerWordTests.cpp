#include <gtest/gtest.h>

#include "Runtime/GfxDevice/CombinerWord.h"

TEST(CombinerWord, Decodes)
{
    struct Case
    {
        uint32_t word;
        bool fullSupport;
        int operation;
        int sources[3];
        int modifiers[3];
        int scale;
    };
    const Case cases[] = {
        {0x01010000u, true, 0, {1, 0, 0}, {0, 0, 0}, 1},
        {0x01050004u, true, 0, {1, 0, 0}, {1, 1, 0}, 1},
        {0x02010103u, true, 1, {1, 3, 0}, {0, 0, 0}, 2},
        // Three-argument form, selector 2: extended with full support, lerp without.
        {0x0101C302u, true, 10, {1, 2, 3}, {0, 0, 1}, 1},
        {0x0101C302u, false, 5, {1, 2, 3}, {0, 0, 1}, 1},
        {0x0101A302u, true, 8, {1, 2, 3}, {0, 0, 1}, 1},
        {0x0101E302u, true, 9, {1, 2, 3}, {0, 0, 1}, 1},
        // Bit 10 changes nothing; bit 11 gives one minus alpha.
        {0x0101C702u, true, 10, {1, 2, 3}, {0, 0, 1}, 1},
        {0x0101CB02u, true, 10, {1, 2, 3}, {0, 0, 3}, 1},
        // A scale of 0 is passed through.
        {0x00010000u, true, 0, {1, 0, 0}, {0, 0, 0}, 0},
    };
    for (const Case& c : cases)
    {
        int operation = -1, sources[3] = {-1, -1, -1}, modifiers[3] = {-1, -1, -1}, scale = -1;
        DecodeCombinerWord(c.word, operation, sources, modifiers, scale, c.fullSupport);
        EXPECT_EQ(operation, c.operation) << std::hex << c.word;
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(sources[i], c.sources[i]) << std::hex << c.word << " argument " << i;
            EXPECT_EQ(modifiers[i], c.modifiers[i]) << std::hex << c.word << " argument " << i;
        }
        EXPECT_EQ(scale, c.scale) << std::hex << c.word;
    }
}
