#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Utilities/HexEncoding.h"

TEST(HexEncoding, EncodesLowercaseAndDecodesEitherCase)
{
    const uint8_t bytes[] = {0x00, 0x9f, 0xA0, 0xff};
    EXPECT_EQ(HexEncode(bytes, sizeof(bytes)), "009fa0ff");

    uint8_t decoded[4] = {};
    HexDecode("009FA0fF", 4, decoded);
    EXPECT_EQ(memcmp(decoded, bytes, sizeof(bytes)), 0);

    // Digits missing at the end of the text give zero bytes instead of reading past it.
    uint8_t partial[3] = {0xEE, 0xEE, 0xEE};
    HexDecode("ab1", 3, partial);
    EXPECT_EQ(partial[0], 0xab);
    EXPECT_EQ(partial[1], 0);
    EXPECT_EQ(partial[2], 0);
}

TEST(HexEncoding, UUIDText)
{
    const uint32_t words[4] = {0x12345678, 0, 0, 0xabcdef01};
    EXPECT_EQ(UUIDToHexString(words), "87654321" "00000000" "00000000" "10fedcba");

    uint8_t first[16];
    uint8_t second[16];
    GenerateUUID(first);
    GenerateUUID(second);
    EXPECT_NE(memcmp(first, second, 16), 0);
}
