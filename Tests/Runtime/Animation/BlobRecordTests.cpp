// Blob records in their stored form: arrays by count then elements, fixed arrays by capacity, references
// as their targets' fields, and the type-tree shapes of each.
#include <cstring>

#include "Runtime/Animation/Torsade/ClipMuscleConstant.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Tests/Runtime/Animation/AnimationTestSupport.h"

using namespace Torsade;
using animtest::Words;

namespace
{
const TypeTree* Child(const TypeTree& node, const char* name)
{
    for (const TypeTree* child : node.m_Children)
        if (child->m_Name == name)
            return child;
    return nullptr;
}

template <class T>
void BuildTree(T& record, TypeTree& root)
{
    TypeTreeTransfer transfer(root, 0);
    transfer.Transfer(record, "Base");
}

TEST(BlobArray, EmptyIsWrittenAsTheCountAloneAndReadBackNull)
{
    memory::ChainedAllocator allocator(4096);
    ConstantClip clip;
    const std::vector<UInt8> bytes = animtest::WriteRecord(clip, &allocator);
    EXPECT_EQ(bytes, Words().Int(0).data);
    ConstantClip back;
    EXPECT_EQ(animtest::ReadRecord(back, bytes, &allocator), 4u);
    EXPECT_EQ(back.data.size, 0u);
    EXPECT_TRUE(back.data.data.IsNull());
}

TEST(BlobArray, WordsAreReadIntoTheBlobAllocator)
{
    memory::ChainedAllocator allocator(4096);
    ConstantClip clip;
    const std::vector<UInt8> bytes = Words().Int(3).Float(1.5f).Float(-2.0f).Float(4.0f).data;
    EXPECT_EQ(animtest::ReadRecord(clip, bytes, &allocator), 16u);
    ASSERT_EQ(clip.data.size, 3u);
    EXPECT_EQ(static_cast<const void*>(clip.data.begin()), allocator.GetCurrentBlockData());
    EXPECT_EQ(clip.data[0], 1.5f);
    EXPECT_EQ(clip.data[2], 4.0f);
    EXPECT_EQ(animtest::WriteRecord(clip, &allocator), bytes);
}

TEST(BlobArray, ACountBeyondTheBytesLeftEmptiesTheArrayWithoutAllocating)
{
    memory::ChainedAllocator allocator(4096);
    ValueArrayConstant values;
    animtest::ReadRecord(values, Words().Int(0x10000000).UInt(1).UInt(2).data, &allocator);
    EXPECT_EQ(values.m_ValueArray.size, 0u);
    EXPECT_EQ(allocator.GetBlockCount(), 0u);
    ConstantClip negative;
    animtest::ReadRecord(negative, Words().Int(-1).data, &allocator);
    EXPECT_EQ(negative.data.size, 0u);
}

TEST(BlobArray, ValueConstantsAreReadAsFourWordsEach)
{
    memory::ChainedAllocator allocator(4096);
    ValueArrayConstant values;
    Words stored;
    stored.Int(3);
    for (uint32_t i = 0; i < 3; ++i)
        stored.UInt(100 + i).UInt(7).UInt(i).UInt(0);
    animtest::ReadRecord(values, stored.data, &allocator);
    ASSERT_EQ(values.m_ValueArray.size, 3u);
    EXPECT_EQ(values.m_ValueArray[2].m_ID, 102u);
    EXPECT_EQ(values.m_ValueArray[2].m_TypeID, 7u);
    EXPECT_EQ(values.m_ValueArray[2].m_Type, 2u);
}

TEST(FixedArray, IsWrittenWithItsCapacityAndReadUpToIt)
{
    HandPose hand;
    for (size_t i = 0; i < HandPose::kDoFCount; ++i)
        hand.m_DoFArray[i] = float(i);
    const std::vector<UInt8> bytes = animtest::WriteRecord(hand);
    int32_t count;
    std::memcpy(&count, bytes.data() + 48, 4);
    EXPECT_EQ(count, 20);
    EXPECT_EQ(bytes.size(), 48u + 4 + 20 * 4 + 16);
}

TEST(FixedArray, MoreStoredThanItsCapacityKeepsTheCapacityAndTheNextFieldInPlace)
{
    // A pose's degrees of freedom stored 60 times for its 52, then nothing after: the read ends in place.
    HumanPose pose;
    std::vector<UInt8> bytes = animtest::WriteRecord(pose);
    Words dof;
    dof.Int(60);
    for (int i = 0; i < 60; ++i)
        dof.Float(float(i));
    bytes.resize(bytes.size() - (4 + 52 * 4));
    bytes.insert(bytes.end(), dof.data.begin(), dof.data.end());
    HumanPose back;
    EXPECT_EQ(animtest::ReadRecord(back, bytes, nullptr), bytes.size());
    EXPECT_EQ(back.m_DoFArray[51], 51.0f);

    // Inside a hand: 24 stored for 20, and the four floats after still land in their fields.
    HandPose hand;
    Words stored;
    for (int i = 0; i < 12; ++i)
        stored.Float(i == 7 ? 1.0f : 0.0f);
    stored.Int(24);
    for (int i = 0; i < 24; ++i)
        stored.Float(float(i));
    stored.Float(0.25f).Float(0.5f).Float(0.75f).Float(1.0f);
    HandPose readHand;
    animtest::ReadRecord(readHand, stored.data, nullptr);
    EXPECT_EQ(readHand.m_DoFArray[19], 19.0f);
    EXPECT_EQ(readHand.m_Override, 0.25f);
    EXPECT_EQ(readHand.m_Grab, 1.0f);
    (void)hand;
}

TEST(BlobRecords, TypeTreeShapes)
{
    xform transform;
    TypeTree root;
    BuildTree(transform, root);
    const TypeTree& x = root;
    EXPECT_EQ(x.m_Type, "xform");
    ASSERT_EQ(x.m_Children.size(), 3u);
    EXPECT_EQ(x.GetChild(1).m_Name, "q");
    EXPECT_EQ(x.GetChild(1).m_Type, "float4");
    ASSERT_EQ(x.GetChild(1).GetChildCount(), 4u);
    EXPECT_EQ(x.GetChild(1).GetChild(3).m_Name, "w");
    EXPECT_EQ(x.GetChild(1).GetChild(3).m_Type, "float");

    Clip clip;
    TypeTree clipRoot;
    BuildTree(clip, clipRoot);
    const TypeTree& c = clipRoot;
    const TypeTree* streamed = Child(c, "m_StreamedClip");
    ASSERT_NE(streamed, nullptr);
    const TypeTree* words = Child(*streamed, "data");
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->m_Type, "vector");
    ASSERT_EQ(words->m_Children.size(), 1u);
    EXPECT_EQ(words->GetChild(0).m_Name, "Array");
    ASSERT_EQ(words->GetChild(0).GetChildCount(), 2u);
    EXPECT_EQ(words->GetChild(0).GetChild(0).m_Name, "size");
    EXPECT_EQ(words->GetChild(0).GetChild(1).m_Type, "unsigned int");
    const TypeTree* binding = Child(c, "m_Binding");
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(binding->m_Type, "OffsetPtr");
    ASSERT_EQ(binding->m_Children.size(), 1u);
    EXPECT_EQ(binding->GetChild(0).m_Name, "data");
    EXPECT_EQ(binding->GetChild(0).m_Type, "ValueArrayConstant");

    ClipMuscleConstant muscle;
    TypeTree muscleRoot;
    BuildTree(muscle, muscleRoot);
    const TypeTree& m = muscleRoot;
    EXPECT_EQ(m.m_Version, 2);
    const TypeTree* index = Child(m, "m_IndexArray");
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->m_Type, "staticvector");
    EXPECT_EQ(index->GetChild(0).GetChild(1).m_Type, "int");
    EXPECT_EQ(m.m_Children.back()->m_Name, "m_HeightFromFeet");
    EXPECT_NE(m.m_Children.back()->m_MetaFlag & kAlignBytesFlag, 0u);
}
} // namespace
