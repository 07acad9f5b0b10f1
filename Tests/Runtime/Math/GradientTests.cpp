// Gradients: defaults, transfer with the read fix-ups, merged key times and the fixed-point table
// against a double-precision evaluation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "Runtime/Math/Gradient.h"
#include "Tests/Runtime/Math/FakeTransfer.h"

namespace
{
// Linear interpolation between the keys around t, in double precision, for one channel.
double ReferenceChannel(const Gradient& g, int channel, double t)
{
    const bool alpha = channel == 3;
    const uint16_t* times = alpha ? g.m_AlphaTimes : g.m_ColorTimes;
    const int count = alpha ? g.GetAlphaKeyCount() : g.GetColorKeyCount();
    auto value = [&g, channel](int key) {
        const ColorRGBA32& c = g.m_Keys[key];
        return static_cast<double>(channel == 0 ? c.r : channel == 1 ? c.g : channel == 2 ? c.b : c.a);
    };
    if (t <= times[0])
        return value(0);
    for (int k = 1; k < count; ++k)
        if (t <= times[k])
            return value(k - 1) + (value(k) - value(k - 1)) * (t - times[k - 1]) / (times[k] - times[k - 1]);
    return value(count - 1);
}

Gradient RoundTrip(const Gradient& source)
{
    FakeTransfer writer;
    Gradient copy = source;
    copy.Transfer(writer);
    FakeTransfer reader(writer.GetBytes());
    Gradient read;
    read.Transfer(reader);
    return read;
}
} // namespace

TEST(GradientTests, DefaultAndTransferLayout)
{
    Gradient gradient;
    EXPECT_EQ(gradient.m_NumColorKeys, 2);
    EXPECT_EQ(gradient.m_NumAlphaKeys, 2);
    EXPECT_EQ(gradient.m_Keys[1], ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(gradient.m_Keys[2], ColorRGBA32(0, 0, 0, 0));
    EXPECT_EQ(gradient.m_ColorTimes[1], 65535);

    FakeTransfer writer;
    gradient.m_Keys[3] = ColorRGBA32(1, 2, 3, 4);
    gradient.Transfer(writer);
    // Eight "rgba" words, sixteen 16-bit times, two counts, padded to 4.
    EXPECT_EQ(writer.GetBytes().size(), 8U * 4U + 16U * 2U + 4U);
    EXPECT_EQ(writer.GetNames().front(), "key0");
    EXPECT_EQ(writer.GetNames()[1], "rgba");
    EXPECT_EQ(writer.GetNames().back(), "m_NumAlphaKeys");
    EXPECT_EQ(writer.GetVersions().front(), 2);
    EXPECT_EQ(writer.GetBytes()[12], 1); // r in the lowest byte
    EXPECT_EQ(writer.GetBytes()[15], 4);

    const Gradient read = RoundTrip(gradient);
    EXPECT_EQ(read.m_Keys[3], ColorRGBA32(1, 2, 3, 4));
    EXPECT_EQ(read.m_AlphaTimes[1], 65535);
}

TEST(GradientTests, SingleKeysAndHostileCountsOnRead)
{
    Gradient single;
    single.m_NumColorKeys = 1;
    single.m_NumAlphaKeys = 1;
    single.m_Keys[0] = ColorRGBA32(10, 20, 30, 40);
    single.m_Keys[1] = ColorRGBA32(99, 99, 99, 99);
    single.m_ColorTimes[0] = 500;
    single.m_AlphaTimes[0] = 700;
    const Gradient read = RoundTrip(single);
    EXPECT_EQ(read.m_NumColorKeys, 2);
    EXPECT_EQ(read.m_NumAlphaKeys, 2);
    EXPECT_EQ(read.m_Keys[1], ColorRGBA32(10, 20, 30, 40)); // a constant two-key gradient
    EXPECT_EQ(read.m_ColorTimes[0], 0);
    EXPECT_EQ(read.m_ColorTimes[1], 65535);
    EXPECT_EQ(read.m_AlphaTimes[0], 0);
    EXPECT_EQ(read.m_AlphaTimes[1], 65535);
    uint32_t table[Gradient::kFixedPointTableSize] = {};
    read.BuildFixedPointTable(table);
    EXPECT_EQ(table[48], 2U);
    EXPECT_EQ(table[0], ColorRGBA32(10, 20, 30, 40).GetUInt32());
    EXPECT_EQ(table[1], ColorRGBA32(10, 20, 30, 40).GetUInt32());

    // Counts are bytes: 255 keys read as 8, and unsorted times still land on a key.
    Gradient hostile;
    hostile.m_NumColorKeys = 255;
    hostile.m_NumAlphaKeys = 200;
    for (int i = 0; i < Gradient::kMaxKeys; ++i)
    {
        hostile.m_ColorTimes[i] = static_cast<uint16_t>(60000 - i * 5000);
        hostile.m_AlphaTimes[i] = static_cast<uint16_t>(i * 7000);
        hostile.m_Keys[i] = ColorRGBA32(static_cast<uint8_t>(i * 30), 0, 255, static_cast<uint8_t>(255 - i * 30));
    }
    const Gradient clamped = RoundTrip(hostile);
    EXPECT_EQ(clamped.m_NumColorKeys, 8);
    EXPECT_EQ(clamped.m_NumAlphaKeys, 8);
    clamped.BuildFixedPointTable(table);
    ASSERT_LE(table[48], 16U);
    for (uint32_t i = 0; i < table[48]; ++i)
    {
        // Descending colour times clamp every time to the last key's and resolve to the first key.
        const ColorRGBA32 packed = ColorRGBA32::FromUInt32(table[i]);
        EXPECT_EQ(packed.r, 0);
        EXPECT_EQ(packed.b, 255);
    }
}

TEST(GradientTests, MergedTimes)
{
    Gradient gradient;
    gradient.m_NumAlphaKeys = 3;
    gradient.m_AlphaTimes[0] = 0;
    gradient.m_AlphaTimes[1] = 32768;
    gradient.m_AlphaTimes[2] = 65535;
    uint32_t table[Gradient::kFixedPointTableSize] = {};
    table[32] = 0xdeadbeef;
    gradient.BuildFixedPointTable(table);
    ASSERT_EQ(table[48], 3U);
    EXPECT_EQ(table[16], 0U);
    EXPECT_EQ(table[17], 32768U);
    EXPECT_EQ(table[18], 65535U);
    EXPECT_EQ(table[33], 16777216U / 32768U + 1U);
    EXPECT_EQ(table[34], 16777216U / 32767U + 1U);
    EXPECT_EQ(table[32], 0xdeadbeefU); // not written
}

// Random sorted gradients: every packed channel of the table is within what its 8-bit fraction and
// truncating product allow (below two steps) of the exact value.
TEST(GradientTests, FixedPointTableAgainstDoubleReference)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> time(1, 65534);
    std::uniform_int_distribution<int> keyCount(2, 8);
    for (int iteration = 0; iteration < 300; ++iteration)
    {
        Gradient g;
        g.m_NumColorKeys = static_cast<uint8_t>(keyCount(random));
        g.m_NumAlphaKeys = static_cast<uint8_t>(keyCount(random));
        for (uint16_t* times : {g.m_ColorTimes, g.m_AlphaTimes})
        {
            std::vector<uint16_t> sorted(8);
            for (uint16_t& t : sorted)
                t = static_cast<uint16_t>(time(random));
            std::sort(sorted.begin(), sorted.end());
            std::copy(sorted.begin(), sorted.end(), times);
        }
        for (ColorRGBA32& key : g.m_Keys)
            key = ColorRGBA32(static_cast<uint8_t>(byte(random)), static_cast<uint8_t>(byte(random)),
                              static_cast<uint8_t>(byte(random)), static_cast<uint8_t>(byte(random)));

        uint32_t table[Gradient::kFixedPointTableSize] = {};
        g.BuildFixedPointTable(table);
        const uint32_t count = table[48];
        ASSERT_GE(count, 2U);
        ASSERT_LE(count, 16U);
        for (uint32_t i = 0; i < count; ++i)
        {
            if (i > 0)
            {
                ASSERT_LT(table[16 + i - 1], table[16 + i]);
            }
            const ColorRGBA32 packed = ColorRGBA32::FromUInt32(table[i]);
            const uint8_t channels[4] = {packed.r, packed.g, packed.b, packed.a};
            for (int channel = 0; channel < 4; ++channel)
            {
                const double expected = ReferenceChannel(g, channel, table[16 + i]);
                EXPECT_NEAR(channels[channel], expected, 1.999)
                    << "gradient " << iteration << " time " << table[16 + i] << " channel " << channel;
            }
        }
    }
}
