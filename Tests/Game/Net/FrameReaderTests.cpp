// Frame reassembly: frames split over reads, several frames in one read, broken lengths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Net/FrameReader.h"

namespace
{
std::string Frame(const std::string& body)
{
    const uint32_t length = static_cast<uint32_t>(body.size() + 4);
    std::string frame = {char(length >> 24), char(length >> 16), char(length >> 8), char(length)};
    return frame + body;
}

// Feeds the bytes in reads of the given sizes (the rest in one read) and collects the bodies;
// "broken" marks a broken stream.
std::vector<std::string> Feed(FrameReader& reader, const std::string& bytes, std::vector<size_t> reads)
{
    std::vector<std::string> bodies;
    size_t at = 0;
    reads.push_back(bytes.size());
    for (size_t size : reads)
    {
        size = std::min(size, bytes.size() - at);
        reader.Append(reinterpret_cast<const uint8_t*>(bytes.data() + at), size);
        at += size;
        const uint8_t* body = nullptr;
        size_t length = 0;
        int64_t frameLength = 0;
        for (;;)
        {
            FrameReader::Result result = reader.Next(body, length, frameLength);
            if (result == FrameReader::Result::kNeedMore)
                break;
            if (result == FrameReader::Result::kBroken)
            {
                bodies.push_back("broken " + std::to_string(frameLength));
                return bodies;
            }
            bodies.emplace_back(reinterpret_cast<const char*>(body), length);
        }
        if (at == bytes.size())
            break;
    }
    return bodies;
}
} // namespace

TEST(FrameReader, ReassemblesFramesAcrossAndWithinReads)
{
    {
        FrameReader reader(1024);
        // The header alone, then the body.
        EXPECT_EQ(Feed(reader, Frame("hello"), {4}), std::vector<std::string>({"hello"}));
    }
    {
        FrameReader reader(1024);
        // Two frames and the first 2 bytes of a third in one read: two now, the third later.
        const std::string third = Frame("three");
        const std::string bytes = Frame("one") + Frame("two") + third;
        reader.Append(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size() - third.size() + 2);
        const uint8_t* body = nullptr;
        size_t length = 0;
        int64_t frameLength = 0;
        ASSERT_EQ(reader.Next(body, length, frameLength), FrameReader::Result::kFrame);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(body), length), "one");
        ASSERT_EQ(reader.Next(body, length, frameLength), FrameReader::Result::kFrame);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(body), length), "two");
        EXPECT_EQ(reader.Next(body, length, frameLength), FrameReader::Result::kNeedMore);
        EXPECT_EQ(reader.Buffered(), 2u);
        reader.Append(reinterpret_cast<const uint8_t*>(third.data() + 2), third.size() - 2);
        ASSERT_EQ(reader.Next(body, length, frameLength), FrameReader::Result::kFrame);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(body), length), "three");
    }
    {
        FrameReader reader(1024);
        // Byte by byte, with an empty body (length 4) among the frames.
        const std::string bytes = Frame("ab") + Frame("") + Frame("c");
        EXPECT_EQ(Feed(reader, bytes, std::vector<size_t>(bytes.size(), 1)), std::vector<std::string>({"ab", "", "c"}));
    }
}

TEST(FrameReader, LengthsBelowFourOrAboveTheMaximumBreakTheStream)
{
    const struct
    {
        std::string header;
        const char* expect;
    } cases[] = {
        {std::string("\0\0\0\0", 4), "broken 0"},
        {std::string("\xff\xff\xff\xff", 4), "broken -1"},
        {std::string("\0\0\0\3", 4), "broken 3"},
        {std::string("\x80\0\0\0", 4), "broken -2147483648"},
        {std::string("\0\0\x04\x01", 4), "broken 1025"},  // above the maximum: nothing waits for it
    };
    for (const auto& c : cases)
    {
        FrameReader reader(1024);
        EXPECT_EQ(Feed(reader, Frame("ok") + c.header, {}), std::vector<std::string>({"ok", c.expect}));
    }
    FrameReader exact(1024);
    EXPECT_EQ(Feed(exact, Frame(std::string(1020, 'x')), {}).at(0).size(), 1020u);
}
