// Packed bit vectors: the bit layout, the integer and float forms at their limits and quaternions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Meshes/PackedBitVector.h"

namespace
{
TEST(PackedBitVector, TenBitFloatsTakeFourBytesAndTheThirdStartsAtBitTwenty)
{
    const float values[3] = {0.0f, 1.0f, 1.0f};
    PackedBitVector vector;
    vector.PackFloats(values, 1, 4, 3, 10, false);
    EXPECT_EQ(vector.m_BitSize, 10);
    ASSERT_EQ(vector.m_Data.size(), 4u);
    // 1023 at bits 10..19 and 20..29: byte 2 holds bits 16..23, its bit 4 is the third value's bit 0.
    EXPECT_EQ(vector.m_Data[1], 0xFC);
    EXPECT_EQ(vector.m_Data[2], 0xFF);
    EXPECT_EQ(vector.m_Data[3], 0x3F); // the high bits of the last byte stay 0
    float back[3] = {};
    vector.UnpackFloats(back, 1, 4, 2, 1);
    EXPECT_FLOAT_EQ(back[0], 1.0f);
}

TEST(PackedBitVector, IntegersChooseTheirBitSize)
{
    struct Case
    {
        std::vector<uint32_t> values;
        int bits;
    } cases[] = {
        {{0, 0, 0}, 0}, {{1, 0}, 1}, {{5, 2, 7}, 3}, {{0xFFFFFFFFu, 1, 0x80000000u}, 32}, {{}, 0},
    };
    for (const Case& c : cases)
    {
        PackedBitVector vector;
        vector.PackInts(c.values.data(), uint32_t(c.values.size()));
        EXPECT_EQ(vector.m_BitSize, c.bits);
        EXPECT_EQ(vector.m_Data.size(), (c.values.size() * size_t(c.bits) + 7) / 8);
        std::vector<uint32_t> back(c.values.size(), 99);
        vector.UnpackInts(back.data());
        EXPECT_EQ(back, c.values);
    }
    const uint16_t shorts[4] = {65535, 0, 3, 40000};
    PackedBitVector vector;
    vector.PackInts(shorts, 4);
    uint16_t back[4] = {};
    vector.UnpackInts(back);
    EXPECT_EQ(std::vector<uint16_t>(back, back + 4), std::vector<uint16_t>(shorts, shorts + 4));
}

TEST(PackedBitVector, ZeroRangePacksZerosAndUnpacksTheStart)
{
    const float values[4] = {2.5f, 2.5f, 2.5f, 2.5f};
    for (bool adjust : {false, true})
    {
        PackedBitVector vector;
        vector.PackFloats(values, 2, 8, 2, 16, adjust);
        EXPECT_EQ(vector.m_Range, 0.0f);
        EXPECT_EQ(vector.m_BitSize, 16); // a range of 0 keeps the requested bits
        for (uint8_t byte : vector.m_Data)
            EXPECT_EQ(byte, 0);
        float back[4] = {};
        vector.UnpackFloats(back, 2, 8, 0, -1);
        for (float value : back)
            EXPECT_EQ(value, 2.5f);
    }
}

TEST(PackedBitVector, AdjustedBitSizeFollowsTheRangeWithinZeroAndThirtyTwo)
{
    struct Case
    {
        float range;
        int requested, bits;
    } cases[] = {{1.0f, 10, 10}, {2.0f, 10, 11}, {0.5f, 10, 9}, {1e-6f, 10, 0}, {1e30f, 10, 32}};
    for (const Case& c : cases)
    {
        const float values[2] = {0.0f, c.range};
        PackedBitVector vector;
        vector.PackFloats(values, 1, 4, 2, c.requested, true);
        EXPECT_EQ(vector.m_BitSize, c.bits) << c.range;
        float back[2] = {-1, -1};
        vector.UnpackFloats(back, 1, 4, 0, -1);
        EXPECT_EQ(back[0], 0.0f);
    }
}

TEST(PackedBitVector, FloatsComeBackWithinOneStepAtEveryBitSize)
{
    std::vector<float> values;
    for (int i = 0; i < 50; ++i)
        values.push_back(-3.0f + 0.137f * float(i * i % 41));
    for (int bits : {1, 6, 10, 16, 20, 32})
    {
        PackedBitVector vector;
        vector.PackFloats(values.data(), 1, 4, uint32_t(values.size()), bits, false);
        std::vector<float> back(values.size());
        vector.UnpackFloats(back.data(), 1, 4, 0, -1);
        const double step = double(vector.m_Range) / (std::pow(2.0, bits) - 1.0);
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_LE(std::fabs(double(back[i]) - double(values[i])), step * 1.0001 + 1e-6) << bits;
    }
}

TEST(PackedBitVector, ValuesThatAreNotNumbersPackAsTheStart)
{
    const float values[3] = {1.0f, std::numeric_limits<float>::quiet_NaN(), 3.0f};
    PackedBitVector vector;
    vector.PackFloats(values, 1, 4, 3, 8, false);
    float back[3] = {};
    vector.UnpackFloats(back, 1, 4, 0, -1);
    EXPECT_EQ(back[1], 1.0f);
    EXPECT_EQ(back[2], 3.0f);
}

TEST(PackedBitVector, QuaternionsRoundTripWithinTheirStepAndTiesGoToTheLowerIndex)
{
    const Quaternionf rotations[] = {
        Quaternionf(0, 0, 0, 1), Quaternionf(0.5f, -0.5f, 0.5f, -0.5f), Quaternionf(-0.8f, 0.36f, 0.48f, 0.0f),
        Quaternionf(0.1f, 0.2f, -0.9f, 0.3774917f), Quaternionf(0.7071068f, 0, 0, -0.7071068f)};
    const uint32_t count = uint32_t(std::size(rotations));
    PackedBitVector vector;
    vector.PackQuaternions(rotations, count);
    ASSERT_EQ(vector.m_Data.size(), 4u * count);
    // (0.5, -0.5, 0.5, -0.5): x wins the tie, positive: header 0. (0.707, 0, 0, -0.707): x again.
    EXPECT_EQ(vector.m_Data[4] & 7, 0);
    EXPECT_EQ(vector.m_Data[16] & 7, 0);
    // (-0.8, ...): x, negative: header 4.
    EXPECT_EQ(vector.m_Data[8] & 7, 4);
    std::vector<Quaternionf> back(count);
    vector.UnpackQuaternions(back.data());
    for (uint32_t q = 0; q < count; ++q)
    {
        // 9 bits over [-1, 1]: a step of 2 / 511; the rebuilt largest component follows the others.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(back[q][i], rotations[q][i], 2.0 / 511.0 * 2) << q << " " << i;
        const float norm = back[q].x * back[q].x + back[q].y * back[q].y + back[q].z * back[q].z + back[q].w * back[q].w;
        EXPECT_NEAR(norm, 1.0f, 1e-5f);
    }
}

TEST(PackedBitVector, ConsistencyNeedsTheBytesOfEveryItem)
{
    PackedBitVector vector;
    const uint32_t values[3] = {1, 2, 3};
    vector.PackInts(values, 3);
    EXPECT_TRUE(vector.IsConsistent(PackedBitVector::kIntForm));
    vector.m_NumItems = 5; // 10 bits where the data has one byte
    EXPECT_FALSE(vector.IsConsistent(PackedBitVector::kIntForm));
    vector.m_NumItems = 3;
    vector.m_BitSize = 33;
    EXPECT_FALSE(vector.IsConsistent(PackedBitVector::kIntForm));
    vector.m_NumItems = 0xFFFFFFFFu;
    vector.m_BitSize = 32;
    EXPECT_FALSE(vector.IsConsistent(PackedBitVector::kIntForm));
    EXPECT_FALSE(vector.IsConsistent(PackedBitVector::kQuaternionForm));
}
} // namespace
