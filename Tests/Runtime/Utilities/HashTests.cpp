#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Utilities/Hash.h"

TEST(Hash, MurmurFamilyMatchesThePublishedAlgorithms)
{
    // Lengths cover empty input, every tail size and whole blocks.
    struct Case
    {
        const char* text;
        uint64_t hash64;
        uint64_t hash64Seeded; // seed 0xdeadbeef186726fe
        uint32_t hash2;        // seed 0x9747b28c
        uint32_t hash2A;       // seed 0x9747b28c
    };
    const Case cases[] = {
        {"", 0x0, 0xe2ef2636501701d7, 0x106e08d9, 0xe37c4f59},
        {"a", 0x071717d2d36b6b11, 0xe7ae88c30ef19c84, 0xa2d0b27c, 0x541bc5c9},
        {"abc", 0x9cc9c33498a95efb, 0x6aa39c2803351390, 0x1c94221b, 0x4e0e2aa7},
        {"abcdefg", 0x241aa52b0a62005d, 0x5e2502b839e939de, 0xeb595499, 0xc046415a},
        {"abcdefgh", 0xafdb0257ff41aa98, 0xb4b68593a0fdf3e4, 0xc70d55dd, 0xd5482ae4},
        {"The quick brown fox jumps over the lazy dog", 0x5589ca33042a861b, 0xab9988a88519b1e4, 0x1d84d036,
         0xe5809c92},
    };
    for (const Case& c : cases)
    {
        const size_t length = strlen(c.text);
        EXPECT_EQ(MurmurHash64A(c.text, length, 0), c.hash64) << c.text;
        EXPECT_EQ(MurmurHash64A(c.text, length, 0xdeadbeef186726feull), c.hash64Seeded) << c.text;
        EXPECT_EQ(MurmurHash2(c.text, length, 0x9747b28c), c.hash2) << c.text;
        EXPECT_EQ(MurmurHash2A(c.text, length, 0x9747b28c), c.hash2A) << c.text;
    }
    EXPECT_EQ(MurmurHash2("abc", 3, 0), 0x13577c9bu);
}

TEST(Hash, AlignmentDoesNotChangeTheHash)
{
    const char text[] = "The quick brown fox jumps over the lazy dog";
    std::vector<char> shifted(sizeof(text) + 3);
    for (size_t offset = 1; offset < 4; ++offset)
    {
        memcpy(shifted.data() + offset, text, sizeof(text) - 1);
        EXPECT_EQ(MurmurHash64A(shifted.data() + offset, sizeof(text) - 1, 7), MurmurHash64A(text, sizeof(text) - 1, 7));
        EXPECT_EQ(MurmurHash2A(shifted.data() + offset, sizeof(text) - 1, 7), MurmurHash2A(text, sizeof(text) - 1, 7));
    }
}
