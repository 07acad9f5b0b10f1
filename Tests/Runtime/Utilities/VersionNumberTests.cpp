#include <gtest/gtest.h>

#include "Runtime/Utilities/VersionNumber.h"

TEST(VersionNumber, PacksVersionsAsDecimalNibbles)
{
    struct Case
    {
        const char* text;
        uint32_t number;
    };
    const Case cases[] = {
        {"3.1.4f2", 0x03148002},  {"5.0.0b12", 0x05006012}, {"10.1.0p3", 0x1010A003}, {"4.6.9d123", 0x04692123},
        {"4.6.9A1", 0x04694001},  {"4.6.9r1", 0x04698001},  {"4.6.9x1", 0x04690001},  {"1.6.0", 0x01608000},
        {"3", 0x03008000},        {"3.5", 0x03508000},      {"3.", 0x03008000},       {"2.0.1f1234", 0x02018123},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionStringToNumber(c.text), c.number) << c.text << " gave " << std::hex
                                                          << VersionStringToNumber(c.text);
    // The numbers order as the versions do.
    EXPECT_LT(VersionStringToNumber("4.6.9f1"), VersionStringToNumber("4.6.9p1"));
    EXPECT_LT(VersionStringToNumber("4.6.9b9"), VersionStringToNumber("4.6.9f1"));
    EXPECT_LT(VersionStringToNumber("9.9.9p9"), VersionStringToNumber("10.0.0a1"));
}
