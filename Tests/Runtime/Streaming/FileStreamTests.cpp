#include <gtest/gtest.h>

#include "Runtime/Streaming/MemoryFileStreams.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Runtime/Streaming/StreamingTestSupport.h"

namespace
{
std::vector<uint8_t> CompressedRegion(const std::vector<WebFileSource>& files)
{
    return CompressLzmaAlone(BuildWebFileContent(files));
}

std::vector<uint8_t> Content(const ContentBlocks& blocks, uint64_t start, uint64_t end)
{
    std::vector<uint8_t> bytes(end - start);
    blocks.Read(start, bytes.data(), bytes.size());
    return bytes;
}

// Collects what the log reports while it lives.
struct LoggedErrors
{
    static std::vector<std::string>& Texts()
    {
        static std::vector<std::string> texts;
        return texts;
    }
    static void Collect(const char* message, const char*, int) { Texts().push_back(message); }
    LoggedErrors()
    {
        Texts().clear();
        SetLogCallback(&Collect, true);
    }
    ~LoggedErrors() { SetLogCallback(nullptr, true); }
};
} // namespace

TEST(CompressedFileStreamMemory, DecodesAnyPiecingAndListsOnlyCompleteFiles)
{
    const std::vector<WebFileSource> files = PatternFiles({{"first", 150000}, {"second", 400000}});
    const std::vector<uint8_t> region = CompressedRegion(files);
    for (size_t piece : {size_t(13), size_t(4096), region.size()})
    {
        CompressedFileStreamMemory stream;
        stream.ProcessData(region.data(), 13);
        EXPECT_EQ(stream.GetProducedSize(), 0u) << "the header alone decodes nothing";
        FeedInPieces(stream, std::vector<uint8_t>(region.begin() + 13, region.end()), piece);
        stream.Finish();
        ASSERT_FALSE(stream.HasFailed()) << stream.GetError();
        EXPECT_EQ(stream.GetProducedSize(), stream.GetTotalSize());
        ASSERT_EQ(stream.GetFiles().size(), 2u);
        for (size_t i = 0; i < 2; ++i)
        {
            const WebFileEntry& entry = stream.GetFiles()[i];
            EXPECT_EQ(entry.name, files[i].name);
            EXPECT_EQ(Content(stream.GetBlocks(), entry.start, entry.end), files[i].bytes);
        }
    }
}

TEST(CompressedFileStreamMemory, AnIncompleteEntryIsAbsentUntilARefreshFindsItComplete)
{
    const std::vector<WebFileSource> files = PatternFiles({{"small", 1000}, {"large", 600000}});
    const std::vector<uint8_t> region = CompressedRegion(files);
    CompressedFileStreamMemory stream;
    size_t fed = 0;
    while (stream.GetProducedSize() < 300000 && fed < region.size())
    {
        const size_t piece = std::min<size_t>(1024, region.size() - fed);
        stream.ProcessData(region.data() + fed, piece);
        fed += piece;
    }
    ASSERT_TRUE(RefreshDirectory(stream, false));
    ASSERT_EQ(stream.GetFiles().size(), 1u);
    EXPECT_EQ(stream.GetFiles()[0].name, "small");
    stream.ProcessData(region.data() + fed, region.size() - fed);
    ASSERT_TRUE(RefreshDirectory(stream, false));
    EXPECT_EQ(stream.GetFiles().size(), 2u);
}

TEST(CompressedFileStreamMemory, HeaderFailuresCarryTheirTexts)
{
    const std::vector<uint8_t> region = CompressedRegion(PatternFiles({{"a", 10}}));
    {
        CompressedFileStreamMemory stream;
        stream.ProcessData(region.data(), 12);
        EXPECT_EQ(stream.GetError(), "Invalid Orvel Web File (LZMA header to short, got 12, needed 13).");
    }
    {
        std::vector<uint8_t> bad = region;
        bad[0] = 0xFF; // lc/lp/pb out of range
        CompressedFileStreamMemory stream;
        stream.ProcessData(bad.data(), bad.size());
        EXPECT_EQ(stream.GetError(), "Invalid Orvel Web File (Couldn't Decode LZMA Header, Error 4, props: ff00008000)");
    }
    {
        // 13 bytes that ask for a 2 GiB dictionary or a 3 GiB content are refused before anything is allocated.
        std::vector<uint8_t> bigDictionary = region;
        bigDictionary[4] = 0x80;
        CompressedFileStreamMemory stream;
        stream.ProcessData(bigDictionary.data(), bigDictionary.size());
        EXPECT_EQ(stream.GetError(), "Invalid Orvel Web File (Couldn't Decode LZMA Header, Error 2, props: 5d00008080)");
        std::vector<uint8_t> bigContent = region;
        bigContent[8] = 0xC0;
        CompressedFileStreamMemory other;
        other.ProcessData(bigContent.data(), bigContent.size());
        EXPECT_NE(other.GetError().find("Couldn't Decode LZMA Header, Error 2"), std::string::npos);
        EXPECT_EQ(other.GetBlocks().GetTable(), nullptr);
    }
    {
        std::vector<uint8_t> corrupt = region;
        for (size_t i = 13; i < corrupt.size(); ++i)
            corrupt[i] ^= 0xA5;
        CompressedFileStreamMemory stream;
        stream.ProcessData(corrupt.data(), corrupt.size());
        stream.Finish();
        EXPECT_TRUE(stream.HasFailed());
    }
}

TEST(CompressedFileStreamMemory, TheSizeIsTakenModulo4GiBAndTheLastCallFinishesExactly)
{
    std::vector<uint8_t> region = CompressedRegion(PatternFiles({{"a", 300000}}));
    region[9] = 1; // upper four size bytes are ignored
    CompressedFileStreamMemory stream;
    // A trailing surplus after the stream's end never reaches the content.
    region.insert(region.end(), 1000, 0x77);
    stream.ProcessData(region.data(), region.size());
    stream.Finish();
    EXPECT_FALSE(stream.HasFailed()) << stream.GetError();
    EXPECT_EQ(stream.GetProducedSize(), stream.GetTotalSize());
    EXPECT_EQ(stream.GetBlocks().GetAllocatedCount(), stream.GetTotalSize() / kContentBlockSize + 1);
}

TEST(CompressedFileStreamMemory, CrcIsCheckedOnlyWhenRequested)
{
    const std::vector<WebFileSource> files = PatternFiles({{"a", 5000}, {"b", 7000}});
    const std::vector<uint8_t> region = CompressedRegion(files);
    for (uint32_t crc : {0u, WebFileContentCrc(files), 0xDEADBEEFu})
    {
        CompressedFileStreamMemory stream;
        stream.SetExpectedCrc(crc);
        stream.ProcessData(region.data(), region.size());
        stream.Finish();
        if (crc == 0xDEADBEEFu)
            EXPECT_EQ(stream.GetError(), Format("CRC Mismatch. Provided deadbeef, calculated %x from downloaded data. "
                                                "Will not load AssetBundle",
                                                WebFileContentCrc(files)));
        else
            EXPECT_FALSE(stream.HasFailed()) << stream.GetError();
    }
}

TEST(CompressedFileStreamMemory, TheDictionaryBlockIsSharedAndReused)
{
    const std::vector<uint8_t> region = CompressedRegion(PatternFiles({{"a", 1000}}));
    {
        CompressedFileStreamMemory first;
        first.ProcessData(region.data(), region.size());
        EXPECT_TRUE(IsDictionaryBlockInUse());
        CompressedFileStreamMemory second; // gets its own allocation while the block is taken
        second.ProcessData(region.data(), region.size());
        first.Finish();
        EXPECT_FALSE(IsDictionaryBlockInUse());
        second.Finish();
        EXPECT_FALSE(second.HasFailed());
    }
    EXPECT_TRUE(IsDictionaryBlockAllocated());
    CompressedFileStreamMemory again;
    again.ProcessData(region.data(), region.size());
    EXPECT_TRUE(IsDictionaryBlockInUse());
}

TEST(UncompressedFileStream, OverfeedingIsLoggedDroppedAndCounted)
{
    const std::vector<uint8_t> content = BuildWebFileContent(PatternFiles({{"a", 100}}));
    UncompressedFileStream stream;
    stream.SetTotalSize(content.size());
    LoggedErrors log;
    stream.ProcessData(content.data(), content.size());
    stream.ProcessData(content.data(), 10);
    EXPECT_EQ(stream.GetProducedSize(), content.size() + 10);
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_EQ(log.Texts()[0], Format("Processing more than expected, %d < %d", int(content.size() + 10), int(content.size())));
    stream.Finish();
    EXPECT_EQ(stream.GetFiles().size(), 1u);
}

TEST(UncompressedFileStream, BlocksAreAllocatedAsContentReachesThem)
{
    UncompressedFileStream stream;
    stream.SetTotalSize(200ull * 1024 * 1024); // announced, never delivered
    const std::vector<uint8_t> piece(1000, 1);
    stream.ProcessData(piece.data(), piece.size());
    EXPECT_EQ(stream.GetBlocks().GetAllocatedCount(), 1u);
}
