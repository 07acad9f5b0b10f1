#include <gtest/gtest.h>

#include "Platform/Net/NetBitStream.h"

TEST(NetBitStream, SingleBitsFillEachByteFromItsMostSignificantBit)
{
    NetBitStream stream;
    stream.WriteBit(true);
    stream.WriteBit(false);
    stream.WriteBit(true);
    ASSERT_EQ(stream.GetNumberOfBitsUsed(), 3u);
    EXPECT_EQ(stream.GetData()[0], 0xA0);
}

TEST(NetBitStream, AFourteenBitFieldTravelsLowByteThenItsSixHighBits)
{
    const uint32_t n = 0x2ABC; // low byte 0xBC, high six bits 0x2A
    NetBitStream stream;
    stream.WriteField(n, 14);
    ASSERT_EQ(stream.GetNumberOfBitsUsed(), 14u);
    EXPECT_EQ(stream.GetData()[0], 0xBC);
    EXPECT_EQ(stream.GetData()[1], 0x2A << 2);
    uint32_t back = 0;
    ASSERT_TRUE(stream.ReadField(back, 14));
    EXPECT_EQ(back, n);
}

TEST(NetBitStream, EngineNumbersAreBigEndianAndSurviveAnOddBitOffset)
{
    NetBitStream stream;
    stream.WriteInt32BE(0x01020304);
    stream.WriteUInt64BE(0x0A0B0C0D0E0F1011ull);
    const uint8_t expected[12] = {1, 2, 3, 4, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11};
    ASSERT_EQ(stream.GetNumberOfBytesUsed(), 12u);
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ(stream.GetData()[i], expected[i]) << i;

    NetBitStream shifted;
    shifted.WriteBit(true);
    shifted.WriteFloatBE(-2.5f);
    shifted.WriteString("café");
    bool bit = false;
    float value = 0.0f;
    std::string text;
    ASSERT_TRUE(shifted.ReadBit(bit));
    ASSERT_TRUE(shifted.ReadFloatBE(value));
    ASSERT_TRUE(shifted.ReadString(text));
    EXPECT_TRUE(bit);
    EXPECT_EQ(value, -2.5f);
    EXPECT_EQ(text, "café");
}

TEST(NetBitStream, ReadsStopAtTheEndWithoutMoving)
{
    const uint8_t bytes[3] = {0x00, 0x05, 'a'}; // a string announcing 5 bytes, holding 1
    NetBitStream stream(bytes, sizeof(bytes));
    std::string text;
    EXPECT_FALSE(stream.ReadString(text));
    EXPECT_EQ(stream.GetReadOffset(), 0u);
    uint32_t word = 0;
    EXPECT_FALSE(stream.ReadUInt32BE(word));
    EXPECT_FALSE(stream.ReadField(word, 33));
    EXPECT_FALSE(stream.IgnoreBits(25));
    EXPECT_TRUE(stream.IgnoreBits(24));
    bool bit = false;
    EXPECT_FALSE(stream.ReadBit(bit));
}

TEST(NetBitStream, NumbersAndBytesReadBackAtEveryBitOffsetAndNotPastATruncatedEnd)
{
    const uint8_t run[5] = {0xFF, 0x00, 0xA5, 0x5A, 0x81};
    for (uint32_t offset = 0; offset < 8; ++offset)
    {
        NetBitStream stream;
        for (uint32_t i = 0; i < offset; ++i)
            stream.WriteBit(i % 2 == 0);
        stream.WriteUInt16BE(0xBEEF);
        stream.WriteUInt32BE(0x89ABCDEFu);
        stream.WriteUInt64BE(0xF00DFACE12345678ull);
        stream.WriteBytes(run, sizeof(run));
        ASSERT_TRUE(stream.IgnoreBits(offset));
        uint16_t half = 0;
        uint32_t word = 0;
        uint64_t wide = 0;
        uint8_t back[5] = {};
        ASSERT_TRUE(stream.ReadUInt16BE(half) && stream.ReadUInt32BE(word) && stream.ReadUInt64BE(wide) &&
                    stream.ReadBytes(back, sizeof(back)))
            << offset;
        EXPECT_EQ(half, 0xBEEF) << offset;
        EXPECT_EQ(word, 0x89ABCDEFu) << offset;
        EXPECT_EQ(wide, 0xF00DFACE12345678ull) << offset;
        EXPECT_EQ(std::memcmp(back, run, sizeof(run)), 0) << offset;

        // One bit short of a number: the read fails and stays where it was.
        stream.TruncateBits(offset + 16 + 32 + 63);
        stream.SetReadOffset(offset + 16 + 32);
        EXPECT_FALSE(stream.ReadUInt64BE(wide)) << offset;
        EXPECT_FALSE(stream.ReadBytes(back, 8)) << offset;
        EXPECT_EQ(stream.GetReadOffset(), offset + 16 + 32) << offset;
    }
}
