#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Tests/Runtime/Serialize/SerializeTestFixtures.h"

namespace
{
struct TwoBools
{
    bool a = true, b = false;
    template <class T>
    void Transfer(T& t)
    {
        t.Transfer(a, "a");
        t.Transfer(b, "b");
        t.Align();
    }
};

// Raw data of a given length, read into the buffer or skipped when none is given.
struct Raw
{
    std::vector<UInt8> data;
    bool skip = false;
    template <class T>
    void Transfer(T& t)
    {
        SInt32 size = static_cast<SInt32>(data.size());
        t.TransferTypeless(&size, "raw");
        if (!skip && T::IsReading())
            data.resize(size);
        t.TransferTypelessData(size, skip ? nullptr : data.data());
    }
};

struct StringThenInt
{
    std::string text;
    int after = 0;
    template <class T>
    void Transfer(T& t)
    {
        t.Transfer(text, "text");
        t.Transfer(after, "after");
    }
};

struct RawThenInt
{
    Raw raw;
    int after = 0;
    template <class T>
    void Transfer(T& t)
    {
        t.Transfer(raw, "raw");
        t.Transfer(after, "after");
    }
};

struct FourInts
{
    int a = -1, b = -1, c = -1, d = -1;
    template <class T>
    void Transfer(T& t)
    {
        t.Transfer(a, "a");
        t.Transfer(b, "b");
        t.Transfer(c, "c");
        t.Transfer(d, "d");
    }
};

struct HostileFields
{
    std::string text = "keep?";
    std::vector<int> ints = {5};
    std::vector<IntAndFloat> structs = {{1, 1.0f}};
    std::map<int, int> map = {{1, 1}};
    SInt32 rawSize = -1;
    int after = -1;
    template <class T>
    void Transfer(T& t)
    {
        t.Transfer(text, "text");
        t.Transfer(ints, "ints");
        t.Transfer(structs, "structs");
        t.Transfer(map, "map");
        t.TransferTypeless(&rawSize, "raw");
        t.TransferTypelessData(rawSize, nullptr);
        t.Transfer(after, "after");
    }
};

AllKinds MakeFilledAllKinds()
{
    AllKinds value;
    value.m_Bool = true;
    value.m_Char = 'q';
    value.m_SInt8 = -7;
    value.m_UInt8 = 200;
    value.m_SInt16 = -30000;
    value.m_UInt16 = 65000;
    value.m_Int = -123456789;
    value.m_UInt = 4000000000u;
    value.m_SInt64 = -(SInt64(1) << 40);
    value.m_UInt64 = (UInt64(1) << 63) + 5;
    value.m_Float = 3.25f;
    value.m_Double = -1.0 / 3.0;
    value.m_String = "hello";
    value.m_Bytes = {1, 2, 3};
    value.m_Ints = {1, -2, 3, 0x7fffffff};
    value.m_Strings = {"", "a", "tag five"};
    value.m_FloatList = {0.5f, -8.0f};
    value.m_IntSet = {9, 3, 5};
    value.m_Map = {{"one", 1}, {"two", 2}};
    value.m_Pair = {42, 0.125f};
    value.m_Struct = {7, 1.5f};
    value.m_Structs = {{1, 2.0f}, {3, 4.0f}};
    value.m_Reference.m_InstanceID = -12;
    value.m_References = {{-14}, {0}, {10002}};
    value.m_ReferenceMap = {{1, {-16}}, {2, {-18}}};
    return value;
}

// Counts the corrupted-data reports printed while reading.
int CountCorruptedReports(const std::string& output)
{
    int count = 0;
    for (size_t at = output.find("is corrupted!"); at != std::string::npos; at = output.find("is corrupted!", at + 1))
        ++count;
    return count;
}
} // namespace

TEST(BinaryTransfer, MemoryRoundTripOfEveryKindConsumesExactlyWhatWasWritten)
{
    AllKinds source = MakeFilledAllKinds();
    std::vector<UInt8> bytes = WriteToMemory(source);
    EXPECT_EQ(bytes.size() % 4, 0u);

    AllKinds copy;
    copy.m_Ints = {99, 98, 97, 96, 95, 94}; // surplus elements are dropped
    ReadResult result = ReadFromMemory(copy, bytes);
    EXPECT_FALSE(result.outOfData);
    EXPECT_EQ(result.bytesRead, bytes.size());
    EXPECT_EQ(copy, source);
}

TEST(BinaryTransfer, BodyLayoutOfSingleFields)
{
    struct Case
    {
        const char* what;
        std::vector<UInt8> (*write)();
        std::vector<UInt8> expected;
    };
    const Case cases[] = {
        {"empty string", [] { std::string s; return WriteToMemory(s); }, {0, 0, 0, 0}},
        {"string of length 5 takes 12 bytes",
         [] { std::string s = "hello"; return WriteToMemory(s); },
         {5, 0, 0, 0, 'h', 'e', 'l', 'l', 'o', 0, 0, 0}},
        {"string of length 4 needs no padding",
         [] { std::string s = "Good"; return WriteToMemory(s); },
         {4, 0, 0, 0, 'G', 'o', 'o', 'd'}},
        {"in-memory reference is instance ID then zero",
         [] { FakePPtr p{1234}; return WriteToMemory(p); },
         {0xd2, 0x04, 0, 0, 0, 0, 0, 0}},
        {"two bools then alignment", [] { TwoBools v; return WriteToMemory(v); },
         {1, 0, 0, 0}},
        {"list of strings aligns every element",
         [] { std::vector<std::string> v = {"ab", ""}; return WriteToMemory(v); },
         {2, 0, 0, 0, 2, 0, 0, 0, 'a', 'b', 0, 0, 0, 0, 0, 0}},
        {"typeless data of 0 bytes is its count alone", [] { Raw v; return WriteToMemory(v); },
         {0, 0, 0, 0}},
        {"typeless data of 6 bytes is padded to 12",
         [] {
             Raw v;
             v.data = {1, 2, 3, 4, 5, 6};
             return WriteToMemory(v);
         },
         {6, 0, 0, 0, 1, 2, 3, 4, 5, 6, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.write(), c.expected) << c.what;
}

TEST(BinaryTransfer, StringAndTypelessReadsConsumeTheirPadding)
{
    std::vector<UInt8> bytes = BodyBuilder().Int(5).Bytes("hello").Pad().Int(77).bytes;
    StringThenInt value;
    ReadResult result = ReadFromMemory(value, bytes);
    EXPECT_EQ(value.text, "hello");
    EXPECT_EQ(value.after, 77);
    EXPECT_EQ(result.bytesRead, 16u);

    // Typeless data of 6 bytes, read and then skipped with a null buffer, each followed by a value.
    bytes = BodyBuilder().Int(6).Bytes("abcdef").Pad().Int(9).bytes;
    for (bool skip : {false, true})
    {
        RawThenInt raw;
        raw.raw.skip = skip;
        result = ReadFromMemory(raw, bytes);
        EXPECT_EQ(raw.after, 9);
        EXPECT_EQ(result.bytesRead, 16u);
        EXPECT_EQ(raw.raw.data, skip ? std::vector<UInt8>() : std::vector<UInt8>({'a', 'b', 'c', 'd', 'e', 'f'}));
    }
}

TEST(BinaryTransfer, ReferencesConvertThroughTheFileHooksOnlyForFileTransfers)
{
    SetInstanceIDToFileRefFunction([](SInt32 instanceID) {
        FileReference reference;
        reference.m_FileID = 1;
        reference.m_PathID = instanceID / 2;
        return reference;
    });
    SetFileRefToInstanceIDFunction(
        [](const FileReference& reference) { return reference.m_PathID == 0 ? 0 : reference.m_PathID * 2 + reference.m_FileID; });

    FakePPtr reference{1234};
    std::vector<UInt8> fileBody = WriteToMemory(reference, kReadWriteFromSerializedFile);
    EXPECT_EQ(fileBody, BodyBuilder().Int(1).Int(617).bytes);
    FakePPtr read;
    ReadFromMemory(read, fileBody, kReadWriteFromSerializedFile);
    EXPECT_EQ(read.m_InstanceID, 1235);

    // An in-memory copy never asks the hooks.
    std::vector<UInt8> copyBody = WriteToMemory(reference);
    ReadFromMemory(read, copyBody);
    EXPECT_EQ(read.m_InstanceID, 1234);

    // Without a persistent manager every file reference names no object.
    SetInstanceIDToFileRefFunction(nullptr);
    SetFileRefToInstanceIDFunction(nullptr);
    EXPECT_EQ(WriteToMemory(reference, kReadWriteFromSerializedFile), BodyBuilder().Int(0).Int(0).bytes);
    ReadFromMemory(read, fileBody, kReadWriteFromSerializedFile);
    EXPECT_EQ(read.m_InstanceID, 0);
}

TEST(BinaryTransfer, ShortBodyGoesOutOfDataOnceAndReadsZerosAfter)
{
    FourInts value;
    // The source holds more bytes than the object's range: the neighbour's bytes must not be taken.
    std::vector<UInt8> bytes = BodyBuilder().Int(1).Int(2).Int(3).Int(4).bytes;
    testing::internal::CaptureStdout();
    ReadResult result = ReadFromMemory(value, bytes, 0, 0, 8);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(result.outOfData);
    EXPECT_EQ(value.a, 1);
    EXPECT_EQ(value.b, 2);
    EXPECT_EQ(value.c, 0);
    EXPECT_EQ(value.d, 0);
    EXPECT_EQ(CountCorruptedReports(output), 1) << output;
    EXPECT_NE(output.find("The file 'MemoryStream' is corrupted! Remove it and launch orvel again!\n"
                          "[Position out of bounds! 12 > 8]"),
              std::string::npos)
        << output;
}

TEST(BinaryTransfer, PositionBeforeTheRangeIsReportedWithLessThan)
{
    std::vector<UInt8> bytes(32, 0);
    MemoryCacheReader source(bytes);
    CacheReader reader;
    reader.InitRead(source, 8, 16);
    testing::internal::CaptureStdout();
    reader.SetPosition(4);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(reader.IsOutOfData());
    EXPECT_NE(output.find("[Position out of bounds! 4 < 8]"), std::string::npos) << output;
    reader.End();
}

TEST(BinaryTransfer, HostileCountsLeaveTheValueEmptyAndAllocateNothing)
{
    struct Case
    {
        const char* what;
        std::vector<UInt8> body;
    };
    const Case cases[] = {
        {"negative string length", BodyBuilder().Int(-5).Int(7).bytes},
        {"string longer than the bytes left", BodyBuilder().Int(9).Bytes("abcd").bytes},
        {"huge string length", BodyBuilder().Int(0x7fffffff).Int(7).bytes},
        {"huge array count", BodyBuilder().Int(0).Int(0x7fffffff).Int(1).bytes},
        {"negative array count", BodyBuilder().Int(0).Int(-1).Int(1).bytes},
        {"huge structure array count", BodyBuilder().Int(0).Int(0).Int(0x40000000).bytes},
        {"huge map count", BodyBuilder().Int(0).Int(0).Int(0).Int(0x7fffffff).Int(1).Int(2).bytes},
        {"typeless count beyond the data", BodyBuilder().Int(0).Int(0).Int(0).Int(0).Int(0x7ffffff0).bytes},
    };
    for (const Case& c : cases)
    {
        HostileFields value;
        testing::internal::CaptureStdout();
        ReadResult result = ReadFromMemory(value, c.body);
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(result.outOfData) << c.what;
        EXPECT_TRUE(value.text.empty()) << c.what;
        EXPECT_TRUE(value.ints.empty()) << c.what;
        EXPECT_TRUE(value.structs.empty()) << c.what;
        EXPECT_TRUE(value.map.empty()) << c.what;
        EXPECT_EQ(value.rawSize, 0) << c.what;
        EXPECT_EQ(value.after, 0) << c.what;
        EXPECT_EQ(CountCorruptedReports(output), 1) << c.what << "\n" << output;
    }
}

TEST(BinaryTransfer, ValuesAcrossBlockBoundaries)
{
    // A 4-byte value that starts 2 bytes before a block end is read from two blocks.
    std::vector<UInt8> bytes(MemoryCacheReader::kBlockSize * 2, 0);
    const SInt32 value = 0x11223344;
    memcpy(&bytes[MemoryCacheReader::kBlockSize - 2], &value, 4);
    MemoryCacheReader source(bytes);
    CacheReader reader;
    reader.InitRead(source, 0, bytes.size());
    reader.SetPosition(MemoryCacheReader::kBlockSize - 2);
    SInt32 read = 0;
    reader.Read(read);
    EXPECT_EQ(read, value);
    EXPECT_EQ(reader.GetPosition(), MemoryCacheReader::kBlockSize + 2u);
    EXPECT_FALSE(reader.IsOutOfData());
    reader.End();
    EXPECT_EQ(source.GetLockCount(), 0);

    // Raw reads spanning several small blocks, starting and ending mid-block, go partly past the cache.
    std::vector<UInt8> data(100);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<UInt8>(i * 7);
    std::vector<UInt8*> blocks;
    for (size_t i = 0; i < data.size(); i += 16)
        blocks.push_back(&data[i]);
    MemoryCacherReadBlocks blockSource(blocks.data(), data.size(), 16);
    reader.InitRead(blockSource, 4, 90);
    std::vector<UInt8> out(70);
    reader.ReadDirect(out.data(), 3);
    reader.ReadDirect(out.data() + 3, 67);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), data.begin() + 4));
    EXPECT_EQ(reader.GetPosition(), 74u);
    EXPECT_FALSE(reader.IsOutOfData());
    EXPECT_EQ(reader.End(), 74u);
}

TEST(BinaryTransfer, WritingExactlyToABlockEndContinuesInTheNextBlock)
{
    std::vector<UInt8> bytes;
    MemoryCacheWriter sink(bytes);
    CacheWriter writer;
    writer.InitWrite(sink);
    std::vector<UInt8> filler(MemoryCacheWriter::kBlockSize - 4, 0xab);
    writer.Write(filler.data(), filler.size());
    writer.Write(SInt32(0x01020304)); // ends exactly at the block end
    writer.Write(SInt32(0x05060708));
    std::vector<UInt8> large(700, 0xcd); // more than two blocks at once
    writer.Write(large.data(), large.size());
    writer.WriteByte(1);
    writer.Align();
    EXPECT_TRUE(writer.CompleteWriting());
    EXPECT_EQ(sink.GetLockCount(), 0);
    ASSERT_EQ(bytes.size(), 256u + 4 + 700 + 4);
    SInt32 a, b;
    memcpy(&a, &bytes[252], 4);
    memcpy(&b, &bytes[256], 4);
    EXPECT_EQ(a, 0x01020304);
    EXPECT_EQ(b, 0x05060708);
    EXPECT_EQ(bytes[260 + 699], 0xcd);
    EXPECT_EQ(bytes[960], 1);
    EXPECT_EQ(bytes[963], 0);
}

TEST(BinaryTransfer, MapReadKeepsTheFirstOfDuplicateKeys)
{
    std::vector<UInt8> bytes = BodyBuilder().Int(3).Int(1).Int(10).Int(1).Int(20).Int(2).Int(30).bytes;
    std::map<int, int> map = {{5, 5}};
    ReadFromMemory(map, bytes);
    EXPECT_EQ(map, (std::map<int, int>{{1, 10}, {2, 30}}));
}

TEST(BinaryTransfer, AnyNonZeroByteReadsAsTrue)
{
    std::vector<UInt8> bytes = {2, 0, 0, 0};
    bool value = false;
    ReadFromMemory(value, bytes);
    EXPECT_TRUE(value);
}

TEST(BinaryTransfer, ArraysStoredInAResourceImage)
{
    std::vector<UInt8> imageBytes(64, 0x5a);
    ResourceImage image;
    image.data = imageBytes.data();
    image.size = 64;
    image.path = "level0.resS";

    std::vector<UInt8> bytes = BodyBuilder().Int(4).Int(16).Int(4).Int(60).Int(99).bytes;
    MemoryCacheReader source(bytes);
    BinaryReadTransfer transfer;
    CacheReader& reader = transfer.GetCacheReader();
    reader.InitRead(source, 0, bytes.size());
    std::vector<int> ints = {1, 2};

    // In range: the array keeps its contents and the data address is handed out.
    reader.SetActiveResourceImage(&image);
    transfer.Transfer(ints, "ints");
    EXPECT_EQ(ints, (std::vector<int>{1, 2}));
    EXPECT_EQ(transfer.GetResourceImageArrayData(), imageBytes.data() + 16);
    EXPECT_EQ(reader.GetActiveResourceImage(), nullptr);

    // Out of range (4 ints at offset 60 of 64 bytes): refused.
    reader.SetActiveResourceImage(&image);
    testing::internal::CaptureStdout();
    transfer.Transfer(ints, "ints");
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(transfer.GetResourceImageArrayData(), nullptr);
    EXPECT_NE(output.find("out of range"), std::string::npos) << output;

    // No image: the error names the source.
    testing::internal::CaptureStdout();
    EXPECT_EQ(reader.GetResourceImageData(0, 4), nullptr);
    output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("Resource image for 'MemoryStream' couldn't be loaded!"), std::string::npos) << output;

    int after = 0;
    transfer.Transfer(after, "after");
    EXPECT_EQ(after, 99);
    reader.End();
}

TEST(BinaryTransfer, StreamingInfoComesFromTheActiveImage)
{
    ResourceImage streamed;
    streamed.size = 1000;
    streamed.path = "sharedassets0.resS";
    ResourceImageGroup group;
    group.images[kStreamingResourceImage] = &streamed;

    std::vector<UInt8> bytes = BodyBuilder().Int(300).Int(512).bytes;
    MemoryCacheReader source(bytes);
    CacheReader reader;
    reader.InitRead(source, 0, bytes.size());
    reader.SetResourceImageGroup(group);
    StreamingInfo info;
    EXPECT_FALSE(reader.GetStreamingInfo(info)); // nothing active yet
    reader.ActivateResourceImage(kStreamingResourceImage);
    ASSERT_TRUE(reader.GetStreamingInfo(info));
    EXPECT_EQ(info.size, 300u);
    EXPECT_EQ(info.offset, 512u);
    EXPECT_EQ(info.path, "sharedassets0.resS");
    reader.End();
}
