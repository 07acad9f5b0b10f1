#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "Runtime/Streaming/MemoryFileStreams.h"
#include "Runtime/Streaming/WebFileFormat.h"
#include "Tests/Runtime/Streaming/StreamingTestSupport.h"

namespace
{
int Parse(const std::vector<uint8_t>& bytes, size_t length, WebFileHeader* out = nullptr)
{
    WebFileHeader header;
    const int result = ParseWebFileHeader(header, bytes.data(), bytes.data() + length);
    if (out != nullptr)
        *out = header;
    return result;
}

std::vector<uint8_t> Container(uint32_t formatVersion, std::vector<uint32_t> levels = {},
                               std::optional<uint32_t> levelsToDownload = std::nullopt)
{
    WebFileWriteOptions options;
    options.compressed = false;
    options.formatVersion = formatVersion;
    options.levelEnds = levels;
    options.levelsToDownload = levelsToDownload;
    return WriteWebFile(PatternFiles({{"a", 10}}), options);
}

size_t HeaderSizeOf(const std::vector<uint8_t>& bytes)
{
    WebFileHeader header;
    ParseWebFileHeader(header, bytes.data(), bytes.data() + bytes.size());
    return header.headerSize;
}
} // namespace

TEST(WebFileHeader, ParsesWhenCompleteAsksForMoreWhenCutAndRejectsWhatIsNoContainer)
{
    const std::vector<uint8_t> v3 = Container(3, {30, 40}, 2);
    const size_t headerSize = HeaderSizeOf(v3);
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        size_t length;
        int expected;
    };
    std::vector<uint8_t> notContainer = v3;
    notContainer[5] = 'X';
    const std::vector<Case> cases = {
        {"cut after the signature", v3, 9, kWebFileHeaderNeedsMoreBytes},
        {"cut inside the signature", v3, 4, kWebFileHeaderNeedsMoreBytes},
        {"every field read but fewer bytes than headerSize", v3, headerSize - 1, kWebFileHeaderNeedsMoreBytes},
        {"exactly the header", v3, headerSize, kWebFileHeaderComplete},
        {"levelsToDownload equal to levelCount", Container(3, {30, 40}, 2), headerSize, kWebFileHeaderComplete},
        {"levelsToDownload above levelCount", Container(3, {30, 40}, 3), headerSize, kWebFileHeaderInvalid},
        {"another signature", notContainer, notContainer.size(), kWebFileHeaderInvalid},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.bytes, c.length), c.expected) << c.what;
}

TEST(WebFileHeader, FormatVersionsChooseTheTrailingFields)
{
    WebFileHeader header;
    const std::vector<uint8_t> v1 = Container(1), v2 = Container(2), v3 = Container(3);
    ASSERT_EQ(Parse(v1, v1.size(), &header), kWebFileHeaderComplete);
    EXPECT_EQ(header.completeFileSize, 0u);
    ASSERT_EQ(Parse(v2, v2.size(), &header), kWebFileHeaderComplete);
    EXPECT_EQ(header.completeFileSize, v2.size());
    ASSERT_EQ(Parse(v3, v3.size(), &header), kWebFileHeaderComplete);
    EXPECT_EQ(header.completeFileSize, v3.size());
    EXPECT_EQ(HeaderSizeOf(v3), HeaderSizeOf(v2) + 4);
    EXPECT_FALSE(header.compressed);
    EXPECT_EQ(header.levels.size(), 1u);
    EXPECT_EQ(header.levels[0].contentEnd, header.completeFileSize - header.headerSize);
}

TEST(WebFileHeader, AHugeLevelCountIsCheckedAgainstTheBytesBeforeAnythingIsAllocated)
{
    std::vector<uint8_t> bytes = Container(3, {30});
    WebFileHeader parsed;
    ASSERT_EQ(Parse(bytes, bytes.size(), &parsed), kWebFileHeaderComplete);
    // levelCount sits 4 bytes before the table, which starts 16 bytes before the header's end (v3: 8 + 8).
    const size_t levelCountAt = parsed.headerSize - 8 - 8 - 4;
    for (int i = 0; i < 4; ++i)
        bytes[levelCountAt + i] = 0xFF;
    bytes[levelCountAt - 4 + 3] = 0; // levelsToDownload 0
    EXPECT_EQ(Parse(bytes, bytes.size()), kWebFileHeaderNeedsMoreBytes);
}

TEST(WebFileDirectory, NamesAreNormalisedAndACutDirectoryFails)
{
    UncompressedFileStream stream;
    const std::vector<uint8_t> content =
        BuildWebFileContent(PatternFiles({{"a/../b//c", 3}, {"../x", 2}, {"./d\\e", 1}}));
    stream.SetTotalSize(content.size());
    stream.ProcessData(content.data(), content.size());
    ASSERT_TRUE(ReadWebFileDirectory(stream, content.data(), content.size()));
    ASSERT_EQ(stream.GetFiles().size(), 3u);
    EXPECT_EQ(stream.GetFiles()[0].name, "b/c");
    EXPECT_EQ(stream.GetFiles()[1].name, "x");
    EXPECT_EQ(stream.GetFiles()[2].name, "d/e");

    EXPECT_FALSE(ReadWebFileDirectory(stream, content.data(), 20));
    EXPECT_EQ(stream.GetError(), "Invalid Orvel Web File (Can't read Directory).");
}

TEST(WebFileDirectory, AnEmptyDirectoryParsesAndItsCrcIsThatOfNoBytes)
{
    const std::vector<uint8_t> content = BuildWebFileContent({});
    UncompressedFileStream stream;
    stream.SetTotalSize(content.size());
    stream.SetExpectedCrc(0x12345678u);
    stream.ProcessData(content.data(), content.size());
    stream.Finish();
    EXPECT_TRUE(stream.GetFiles().empty());
    EXPECT_EQ(stream.GetError(),
              "CRC Mismatch. Provided 12345678, calculated 0 from downloaded data. Will not load AssetBundle");
}

TEST(Crc32, MatchesZlibOverRandomPieces)
{
    std::mt19937 random(7);
    std::vector<uint8_t> bytes(100000);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(random());
    uint32_t ours = 0xFFFFFFFFu;
    uLong theirs = crc32(0L, Z_NULL, 0);
    for (size_t at = 0; at < bytes.size();)
    {
        const size_t piece = std::min<size_t>(random() % 5000, bytes.size() - at);
        ours = Crc32Update(ours, bytes.data() + at, piece);
        theirs = crc32(theirs, bytes.data() + at, static_cast<uInt>(piece));
        at += piece;
    }
    EXPECT_EQ(~ours, static_cast<uint32_t>(theirs));
}
