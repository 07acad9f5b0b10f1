// Compressed rotation curves: key times in hundredths, quaternion keys, slopes and the stored record.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Runtime/Meshes/CompressedRotationCurve.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"

namespace
{
QuaternionCurve RotationCurveAt(const std::vector<float>& times)
{
    QuaternionCurve curve;
    curve.path = "Root/Arm";
    std::vector<AnimationCurveQuat::Keyframe> keys;
    for (size_t k = 0; k < times.size(); ++k)
    {
        const float angle = 0.3f * float(k);
        keys.emplace_back(times[k], Quaternionf(0, std::sin(angle), 0, std::cos(angle)), Quaternionf(0.5f, 0, 0, 0),
                          Quaternionf(0.5f, 0, 0, 0));
    }
    curve.curve.Assign(keys.data(), keys.data() + keys.size());
    curve.curve.SetPreInfinity(0);
    curve.curve.SetPostInfinity(1);
    return curve;
}

std::vector<float> KeyTimes(const QuaternionCurve& curve)
{
    std::vector<float> times;
    for (int k = 0; k < curve.curve.GetKeyCount(); ++k)
        times.push_back(curve.curve.GetKey(k).time);
    return times;
}

TEST(CompressedRotationCurve, KeyTimesAreHundredthsAfterTheBase)
{
    struct Case
    {
        std::vector<float> times, back;
    } cases[] = {{{0, 0.5f, 1.0f}, {0, 0.5f, 1.0f}}, {{0.333f}, {0.33f}}, {{-0.2f, 0, 0.3f}, {0, 0.2f, 0.5f}}, {{}, {}}};
    for (const Case& c : cases)
    {
        CompressedRotationCurve record;
        record.Compress(RotationCurveAt(c.times));
        QuaternionCurve back;
        ASSERT_TRUE(record.Decompress(back));
        const std::vector<float> times = KeyTimes(back);
        ASSERT_EQ(times.size(), c.back.size());
        for (size_t k = 0; k < times.size(); ++k)
            EXPECT_NEAR(times[k], c.back[k], 1e-6f);
        EXPECT_EQ(back.path, "Root/Arm");
        EXPECT_EQ(back.curve.GetPostInfinity(), 1);
    }
    CompressedRotationCurve record;
    record.Compress(RotationCurveAt({0, 0.5f, 1.0f}));
    EXPECT_EQ(record.m_Times.m_BitSize, 6);
    uint32_t items[3] = {};
    record.m_Times.UnpackInts(items);
    EXPECT_EQ(items[0], 0u);
    EXPECT_EQ(items[1], 50u);
    EXPECT_EQ(items[2], 50u);
}

TEST(CompressedRotationCurve, TheIdentityKeyPicksWAndStoresHalfwayValues)
{
    QuaternionCurve curve = RotationCurveAt({0});
    AnimationCurveQuat::Keyframe key(0, Quaternionf(0, 0, 0, 1), Quaternionf(0, 0, 0, 0), Quaternionf(0, 0, 0, 0));
    curve.curve.Assign(&key, &key + 1);
    CompressedRotationCurve record;
    record.Compress(curve);
    ASSERT_EQ(record.m_Values.m_Data.size(), 4u);
    uint32_t word = 0;
    for (int b = 0; b < 4; ++b)
        word |= uint32_t(record.m_Values.m_Data[size_t(b)]) << (8 * b);
    EXPECT_EQ(word & 7, 3u);
    EXPECT_EQ(word >> 3 & 511, 255u);
    EXPECT_EQ(word >> 12 & 1023, 511u);
    EXPECT_EQ(word >> 22 & 1023, 511u);
    QuaternionCurve back;
    ASSERT_TRUE(record.Decompress(back));
    const Quaternionf value = back.curve.GetKey(0).value;
    EXPECT_FLOAT_EQ(value.x, -1.0f / 511);
    EXPECT_FLOAT_EQ(value.y, -1.0f / 1023);
    EXPECT_NEAR(value.w, 1.0f, 1e-5f);
}

TEST(CompressedRotationCurve, OutSlopesAreStoredOnlyWhenTheyDiffer)
{
    QuaternionCurve curve = RotationCurveAt({0, 1, 2});
    CompressedRotationCurve same;
    same.Compress(curve);
    EXPECT_EQ(same.m_Slopes.m_NumItems, 12u);
    std::vector<AnimationCurveQuat::Keyframe> keys;
    for (int k = 0; k < 3; ++k)
        keys.push_back(curve.curve.GetKey(k));
    keys[1].outSlope.z = -1.0f;
    curve.curve.Assign(keys.data(), keys.data() + 3);
    CompressedRotationCurve differing;
    differing.Compress(curve);
    EXPECT_EQ(differing.m_Slopes.m_NumItems, 24u);
    QuaternionCurve back;
    ASSERT_TRUE(differing.Decompress(back));
    EXPECT_NEAR(back.curve.GetKey(1).outSlope.z, -1.0f, 1.5f / 63);
    EXPECT_NEAR(back.curve.GetKey(1).inSlope.z, 0.0f, 1.5f / 63);
    EXPECT_NEAR(back.curve.GetKey(2).outSlope.x, 0.5f, 1.5f / 63);
}

TEST(CompressedRotationCurve, TheRecordIsStoredInItsFormsAndReadBack)
{
    CompressedRotationCurve record;
    record.Compress(RotationCurveAt({0, 0.25f, 2.0f}));
    TypeTree tree;
    TypeTreeTransfer treeTransfer(tree, 0);
    treeTransfer.Transfer(record, "m_Curve");
    ASSERT_EQ(tree.GetChildCount(), 6u);
    const char* names[] = {"m_Path", "m_Times", "m_Values", "m_Slopes", "m_PreInfinity", "m_PostInfinity"};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(tree.GetChild(i).m_Name, names[i]);
    EXPECT_EQ(tree.GetChild(1).GetChildCount(), 3u); // count, data, bits
    EXPECT_EQ(tree.GetChild(2).GetChildCount(), 2u); // count, data
    EXPECT_EQ(tree.GetChild(3).GetChildCount(), 5u); // count, range, start, data, bits

    std::vector<UInt8> bytes;
    {
        MemoryCacheWriter sink(bytes);
        BinaryWriteTransfer writer;
        writer.GetCacheWriter().InitWrite(sink);
        writer.Transfer(record, "m_Curve");
        writer.GetCacheWriter().CompleteWriting();
    }
    CompressedRotationCurve read;
    MemoryCacheReader source(bytes);
    BinaryReadTransfer reader;
    reader.GetCacheReader().InitRead(source, 0, bytes.size());
    reader.Transfer(read, "m_Curve");
    QuaternionCurve a, b;
    ASSERT_TRUE(record.Decompress(a));
    ASSERT_TRUE(read.Decompress(b));
    EXPECT_EQ(KeyTimes(a), KeyTimes(b));
    EXPECT_EQ(b.path, "Root/Arm");
}

TEST(CompressedRotationCurve, RecordsWhoseCountsDisagreeAreRefused)
{
    CompressedRotationCurve valid;
    valid.Compress(RotationCurveAt({0, 1, 2}));
    const std::function<void(CompressedRotationCurve&)> breaks[] = {
        [](CompressedRotationCurve& r) { r.m_Values.m_NumItems = 2; },
        [](CompressedRotationCurve& r) { r.m_Values.m_Data.resize(8); },
        [](CompressedRotationCurve& r) { r.m_Slopes.m_NumItems = 13; },
        [](CompressedRotationCurve& r) { r.m_Times.m_BitSize = 0, r.m_Times.m_NumItems = 0x40000000; },
        [](CompressedRotationCurve& r) { r.m_Slopes.m_BitSize = 33; },
    };
    for (const auto& breakIt : breaks)
    {
        CompressedRotationCurve broken = valid;
        breakIt(broken);
        QuaternionCurve target = RotationCurveAt({5});
        EXPECT_FALSE(broken.Decompress(target));
        EXPECT_EQ(target.curve.GetKeyCount(), 1);
    }
}
} // namespace
