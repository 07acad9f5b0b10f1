// Value arrays and masks: how a constant's entries fall into groups (bools and triggers together, unknown
// codes nowhere), uniform constants, plain, index-mapped and masked copies, and the flag operations.
#include <gtest/gtest.h>

#include "Runtime/Animation/Torsade/ValueArrayCopy.h"
#include "Tests/Runtime/Animation/ValueArrayFixture.h"

using namespace Torsade;
using animtest::ValueFixture;

namespace
{
std::vector<uint8_t> Bytes(const BlobArray<uint8_t>& group) { return {group.begin(), group.end()}; }
} // namespace

TEST(TorsadeValueArrays, BoolsAndTriggersShareOneGroupAndUnknownCodesBelongToNone)
{
    ValueFixture flags({{1, kBoolType}, {2, kTriggerType}, {3, kBoolType}});
    ValueArray& values = flags.Values();
    EXPECT_EQ(values.m_BoolValues.size, 3u);
    EXPECT_EQ(values.m_IntValues.size + values.m_FloatValues.size + values.m_PositionValues.size, 0u);
    ValueArrayMask& mask = flags.Mask(1);
    for (const BlobArray<uint8_t>* group : {&mask.m_BoolValues, &mask.m_IntValues, &mask.m_FloatValues,
                                            &mask.m_PositionValues, &mask.m_QuaternionValues, &mask.m_ScaleValues})
        EXPECT_EQ(group->size, 0u);

    ValueFixture odd({{1, kNoValueType}, {2, kFloatType}, {3, 0}, {4, 5}});
    const ValueGroupCounts counts = CountValueGroups(odd.constant);
    EXPECT_EQ(counts.floats, 1u);
    EXPECT_EQ(counts.bools + counts.ints + counts.positions + counts.quaternions + counts.scales, 0u);
}

TEST(TorsadeValueArrays, UniformConstantNumbersItsSlotsAndLeavesTheIdsToTheCaller)
{
    memory::ChainedAllocator allocator(1024);
    ValueArrayConstant* floats = CreateUniformValueArrayConstant(kFloatType, 3, allocator);
    ASSERT_EQ(floats->m_ValueArray.size, 3u);
    for (uint32_t i = 0; i < 3; ++i)
    {
        const ValueConstant& entry = floats->m_ValueArray[i];
        EXPECT_EQ(entry.m_ID, 0u);
        EXPECT_EQ(entry.m_Type, uint32_t(kFloatType));
        EXPECT_EQ(entry.m_Index, i);
    }
    EXPECT_EQ(CreateValueArray(floats, allocator)->m_FloatValues.size, 3u);
    ValueArrayConstant* none = CreateUniformValueArrayConstant(kFloatType, 0, allocator);
    EXPECT_EQ(none->m_ValueArray.size, 0u);
    EXPECT_TRUE(none->m_ValueArray.data.IsNull());
}

TEST(TorsadeValueArrays, PlainCopyTakesTheCommonPrefixOfEachGroup)
{
    ValueFixture small({{1, kFloatType}, {2, kIntType}});
    ValueFixture large({{1, kFloatType}, {2, kFloatType}, {3, kIntType}, {4, kIntType}});
    ValueArray& from = large.Values();
    from.m_FloatValues[0] = 1.5f;
    from.m_FloatValues[1] = 2.5f;
    from.m_IntValues[0] = 7;
    ValueArray& to = small.Values();
    CopyValueArrayElements(from, to);
    EXPECT_EQ(to.m_FloatValues[0], 1.5f);
    EXPECT_EQ(to.m_IntValues[0], 7);
    ValueArray& back = large.Values();
    CopyValueArrayElements(to, back);
    EXPECT_EQ(back.m_FloatValues[0], 1.5f);
    EXPECT_EQ(back.m_FloatValues[1], 0.0f);
}

TEST(TorsadeValueArrays, MappedCopiesSkipUnmappedAndMismatchedEntriesInBothDirections)
{
    // Source: float 10, int 11, trigger 12, position 13. Destination: position 13, int 10, float 11, bool 12.
    ValueFixture source({{10, kFloatType}, {11, kIntType}, {12, kTriggerType}, {13, kPositionType}});
    ValueFixture destination({{13, kPositionType}, {10, kIntType}, {11, kFloatType}, {12, kBoolType}});
    ValueArray& from = source.Values();
    from.m_FloatValues[0] = 4.0f;
    from.m_IntValues[0] = 9;
    from.m_BoolValues[0] = true;
    from.m_PositionValues[0] = float4(1, 2, 3, 0);

    const int32_t bySource[] = {1, -1, 3, 0};  // float to int, unmapped, trigger to bool, position
    ValueArray& to = destination.Values();
    ValueArrayCopyByIndex(*source.constant, from, *destination.constant, to, bySource);
    EXPECT_EQ(to.m_PositionValues[0], float4(1, 2, 3, 0));
    EXPECT_EQ(to.m_IntValues[0], 0);
    EXPECT_EQ(to.m_FloatValues[0], 0.0f);
    EXPECT_FALSE(to.m_BoolValues[0]);

    const int32_t byDestination[] = {3, 0, 1, 2};
    ValueArray& other = destination.Values();
    ValueArrayCopyByDestinationIndex(*source.constant, from, *destination.constant, other, byDestination);
    EXPECT_EQ(other.m_PositionValues[0], float4(1, 2, 3, 0));
    EXPECT_EQ(other.m_IntValues[0], 0);
    EXPECT_FALSE(other.m_BoolValues[0]);

    // Entries of no group share their slot numbers with real ones, yet nothing moves between them.
    ValueFixture unknownFrom({{20, kNoValueType}, {21, kFloatType}});
    ValueFixture unknownTo({{20, kNoValueType}, {21, kFloatType}});
    ValueArray& unknownSource = unknownFrom.Values();
    unknownSource.m_FloatValues[0] = 8.0f;
    ValueArray& unknownDestination = unknownTo.Values();
    const int32_t unknownOnly[] = {0, -1};
    ValueArrayCopyByIndex(*unknownFrom.constant, unknownSource, *unknownTo.constant, unknownDestination, unknownOnly);
    EXPECT_EQ(unknownDestination.m_FloatValues[0], 0.0f);

    // A map naming entries past the other constant is skipped, not followed.
    const int32_t wild[] = {99, 99, 99, 99};
    ValueArrayCopyByIndex(*source.constant, from, *destination.constant, other, wild);
    ValueArrayCopyByDestinationIndex(*source.constant, from, *destination.constant, other, wild);
}

TEST(TorsadeValueArrays, MaskedCopyFollowsTheMaskAndNeverTouchesBools)
{
    ValueFixture layout({{1, kFloatType}, {2, kFloatType}, {3, kBoolType}, {4, kQuaternionType}});
    ValueArray& from = layout.Values();
    from.m_FloatValues[0] = 1.0f;
    from.m_FloatValues[1] = 2.0f;
    from.m_BoolValues[0] = true;
    from.m_QuaternionValues[0] = float4(1, 0, 0, 0);
    ValueArray& to = layout.Values();
    ValueArrayMask& mask = layout.Mask(1);
    mask.m_FloatValues[1] = 0;
    CopyMaskedValues(from, to, mask);
    EXPECT_EQ(to.m_FloatValues[0], 1.0f);
    EXPECT_EQ(to.m_FloatValues[1], 0.0f);
    EXPECT_EQ(to.m_QuaternionValues[0], float4(1, 0, 0, 0));
    EXPECT_FALSE(to.m_BoolValues[0]);
}

TEST(TorsadeValueArrays, MaskOperationsCombineFlagByFlag)
{
    ValueFixture layout({{1, kFloatType}, {2, kFloatType}, {3, kFloatType}, {4, kIntType}});
    ValueArrayMask& mask = layout.Mask(0);
    mask.m_FloatValues[1] = 1;
    mask.m_IntValues[0] = 1;
    const std::vector<uint8_t> floats = Bytes(mask.m_FloatValues);

    MergeValueArrayMask(mask, layout.Mask(0));
    IntersectValueArrayMask(mask, layout.Mask(1));
    EXPECT_EQ(Bytes(mask.m_FloatValues), floats);
    InvertValueArrayMask(mask);
    EXPECT_EQ(Bytes(mask.m_FloatValues), (std::vector<uint8_t>{1, 0, 1}));
    EXPECT_EQ(mask.m_IntValues[0], 0);
    InvertValueArrayMask(mask);
    EXPECT_EQ(Bytes(mask.m_FloatValues), floats);

    ValueArrayMask& other = layout.Mask(0);
    other.m_FloatValues[0] = 1;
    ValueArrayMask& merged = layout.Mask(0);
    CopyValueArrayMask(merged, mask);
    MergeValueArrayMask(merged, other);
    EXPECT_EQ(Bytes(merged.m_FloatValues), (std::vector<uint8_t>{1, 1, 0}));
    IntersectValueArrayMask(merged, other);
    EXPECT_EQ(Bytes(merged.m_FloatValues), (std::vector<uint8_t>{1, 0, 0}));
    EXPECT_EQ(merged.m_IntValues[0], 0);
}
