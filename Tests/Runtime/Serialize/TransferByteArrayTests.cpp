// The engine byte array in serialized data: its stream form, the count check, the resource-image form and
// its type tree.
#include <gtest/gtest.h>

#include "Runtime/Serialize/TransferByteArray.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Tests/Runtime/Serialize/SerializeTestFixtures.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
struct ByteArrayHolder
{
    DECLARE_SERIALIZE(ByteArrayHolder)
    DynamicArray<UInt8> m_Code;
    SInt32 m_After = 0;
};
template <class TransferFunction>
void ByteArrayHolder::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Code, "code", kHideInEditorMask);
    transfer.Align();
    TRANSFER(m_After);
}

std::vector<UInt8> Bytes(const DynamicArray<UInt8>& array) { return std::vector<UInt8>(array.begin(), array.end()); }

TEST(TransferByteArray, WritesCountAndBytesAndReadsThemBack)
{
    struct Case
    {
        std::vector<UInt8> code;
        std::vector<UInt8> stream;
    };
    const Case cases[] = {
        {{}, BodyBuilder().Int(0).Int(9).bytes},                             // the count alone
        {{1, 2, 3, 4, 5}, BodyBuilder().Int(5).Bytes("\1\2\3\4\5").Pad().Int(9).bytes}, // padding is the owner's
    };
    for (const Case& c : cases)
    {
        ByteArrayHolder holder;
        holder.m_Code.Assign(c.code.data(), c.code.data() + c.code.size());
        holder.m_After = 9;
        EXPECT_EQ(WriteToMemory(holder), c.stream);

        ByteArrayHolder read;
        const UInt8 old[] = {7, 7, 7, 7, 7, 7, 7, 7};
        read.m_Code.Assign(old, old + 8); // resized to exactly the count
        const ReadResult result = ReadFromMemory(read, c.stream);
        EXPECT_FALSE(result.outOfData);
        EXPECT_EQ(Bytes(read.m_Code), c.code);
        EXPECT_EQ(read.m_After, 9);
    }
}

TEST(TransferByteArray, CountsBeyondTheBytesLeftAreRefusedBeforeAllocating)
{
    for (SInt32 count : {6, 0x7FFFFFFF, -1})
    {
        const std::vector<UInt8> stream = BodyBuilder().Int(count).Bytes("\1\2\3\4\5").bytes;
        ByteArrayHolder read;
        LogCapture log;
        const ReadResult result = ReadFromMemory(read, stream);
        EXPECT_TRUE(result.outOfData) << count;
        EXPECT_TRUE(read.m_Code.Empty()) << count;
        EXPECT_EQ(read.m_Code.Capacity(), 0u) << count;
        EXPECT_NE(log.Text(), "") << count;
    }
}

TEST(TransferByteArray, ResourceImageBytesAreReferredToNotOwned)
{
    std::vector<UInt8> imageBytes(32);
    for (size_t i = 0; i < imageBytes.size(); ++i)
        imageBytes[i] = UInt8(i);
    ResourceImage image;
    image.data = imageBytes.data();
    image.size = 32;
    image.path = "sharedassets0.assets.resS";

    struct Case
    {
        SInt32 count;
        UInt32 offset;
        bool inside;
    };
    const Case cases[] = {{5, 8, true}, {0, 32, true}, {5, 28, false}, {4, 0xFFFFFFFEu, false}, {-1, 0, false}};
    for (const Case& c : cases)
    {
        // Two arrays: the first in the image, the second (mark cleared) in the stream.
        const std::vector<UInt8> stream = BodyBuilder().Int(c.count).Int(SInt32(c.offset)).Int(2).Bytes("ab").Pad().bytes;
        MemoryCacheReader source(stream);
        BinaryReadTransfer transfer;
        CacheReader& reader = transfer.GetCacheReader();
        reader.InitRead(source, 0, stream.size());
        DynamicArray<UInt8> inImage;
        const UInt8 old[] = {1};
        inImage.Assign(old, old + 1);
        reader.SetActiveResourceImage(&image);
        LogCapture log;
        EXPECT_EQ(TransferByteArray::Read(inImage, transfer), c.inside) << c.count << " " << c.offset;
        EXPECT_EQ(reader.GetActiveResourceImage(), nullptr);
        if (c.inside)
        {
            EXPECT_FALSE(inImage.OwnsData());
            EXPECT_EQ(inImage.Size(), size_t(c.count));
            if (c.count != 0)
            {
                EXPECT_EQ(inImage.Data(), imageBytes.data() + c.offset);
            }
            // Reading into it again gives it storage of its own: the image is never written.
            ASSERT_TRUE(TransferByteArray::Read(inImage, transfer));
            EXPECT_TRUE(inImage.OwnsData());
            EXPECT_EQ(Bytes(inImage), (std::vector<UInt8>{'a', 'b'}));
            EXPECT_EQ(imageBytes[8], 8);
        }
        else
        {
            EXPECT_TRUE(inImage.Empty());
            EXPECT_NE(log.Text().find("sharedassets0.assets.resS"), std::string::npos) << log.Text();
        }
        reader.End();
    }
}

TEST(TransferByteArray, TypeTreeIsAVectorOfBytesAlignedAfter)
{
    ByteArrayHolder holder;
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, &holder, sizeof(holder));
    transfer.BeginTransfer("Base", "ByteArrayHolder", &holder, 0);
    holder.Transfer(transfer);
    transfer.EndTransfer();
    ASSERT_EQ(tree.GetChildCount(), 2u);
    const TypeTree& code = tree.GetChild(0);
    EXPECT_EQ(code.m_Type, "vector");
    EXPECT_EQ(code.m_Name, "code");
    EXPECT_EQ(code.m_ByteSize, -1);
    EXPECT_EQ(code.m_MetaFlag & kHideInEditorMask, kHideInEditorMask);
    EXPECT_NE(code.m_MetaFlag & kAlignBytesFlag, 0u);
    ASSERT_EQ(code.GetChildCount(), 1u);
    const TypeTree& array = code.GetChild(0);
    EXPECT_EQ(array.m_Type, "Array");
    ASSERT_EQ(array.GetChildCount(), 2u);
    EXPECT_EQ(array.GetChild(0).m_Name, "size");
    EXPECT_EQ(array.GetChild(0).m_Type, "int");
    EXPECT_EQ(array.GetChild(1).m_Name, "data");
    EXPECT_EQ(array.GetChild(1).m_Type, "UInt8");
    EXPECT_EQ(array.GetChild(1).m_ByteSize, 1);
}
} // namespace
