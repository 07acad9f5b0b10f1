#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "Runtime/Serialize/FileCacherRead.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"

namespace
{
// Counts the blocks a reader locks on behalf of another.
class CountingReader : public MemoryCacherReadBlocks
{
public:
    using MemoryCacherReadBlocks::MemoryCacherReadBlocks;
    void LockBlock(SInt32 blockIndex, UInt8** begin, UInt8** end) override
    {
        ++locks;
        MemoryCacherReadBlocks::LockBlock(blockIndex, begin, end);
    }
    int locks = 0;
};

std::string WriteTemporaryFile(size_t size)
{
    char path[] = "/tmp/orvel-cachereader-XXXXXX";
    const int fd = mkstemp(path);
    std::vector<UInt8> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<UInt8>(i % 251);
    EXPECT_EQ(write(fd, bytes.data(), size), static_cast<ssize_t>(size));
    close(fd);
    return path;
}
} // namespace

TEST(CacheReaderBase, ReadThroughBlocksCopiesAcrossBoundariesAndNothingForZeroSize)
{
    std::vector<UInt8> data(64);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<UInt8>(i);
    UInt8* blocks[] = {&data[0], &data[16], &data[32], &data[48]};
    CountingReader reader(blocks, data.size(), 16);

    UInt8 out[10] = {};
    ReadThroughBlocks(reader, out, 13, 10); // 3 bytes of block 0, 7 of block 1
    EXPECT_EQ(reader.locks, 2);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(out[i], 13 + i);

    for (UInt64 position : {UInt64(0), UInt64(13), UInt64(64), UInt64(1000)})
    {
        reader.locks = 0;
        ReadThroughBlocks(reader, out, position, 0);
        EXPECT_EQ(reader.locks, 0);
    }
}

TEST(CacheReaderBase, FileCacherEvictsTheLeastRecentlyUsedUnlockedBlock)
{
    const std::string path = WriteTemporaryFile(10000);
    FileCacherRead reader(path, 1024, 2);
    EXPECT_EQ(reader.GetSourceLength(), 10000u);
    UInt8* begin;
    UInt8* end;

    // Each unlocked before the next: blocks 1 and 2 stay.
    for (SInt32 i = 0; i < 3; ++i)
    {
        reader.LockBlock(i, &begin, &end);
        EXPECT_EQ(begin[0], static_cast<UInt8>((i * 1024) % 251));
        reader.UnlockBlock(i);
    }
    EXPECT_EQ(reader.GetCachedBlockCount(), 2u);
    EXPECT_TRUE(reader.IsBlockCached(1) && reader.IsBlockCached(2));

    // All kept locked: all three stay until the first unlock evicts the oldest unlocked one.
    for (SInt32 i = 3; i < 6; ++i)
        reader.LockBlock(i, &begin, &end);
    EXPECT_EQ(reader.GetCachedBlockCount(), 3u);
    reader.UnlockBlock(4);
    EXPECT_EQ(reader.GetCachedBlockCount(), 2u);
    EXPECT_FALSE(reader.IsBlockCached(4));
    reader.UnlockBlock(3);
    reader.UnlockBlock(5);
    unlink(path.c_str());
}

TEST(CacheReaderBase, FileCacherBlockLengthsAndReadDirect)
{
    const std::string path = WriteTemporaryFile(10000);
    FileCacherRead reader(path, 7168, 2);
    UInt8* begin;
    UInt8* end;
    reader.LockBlock(1, &begin, &end);
    EXPECT_EQ(end - begin, 2832);
    reader.UnlockBlock(1);
    reader.LockBlock(2, &begin, &end); // past the end of the file
    EXPECT_EQ(begin, end);

    UInt8 out[4];
    reader.ReadDirect(out, 9000, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out[i], (9000 + i) % 251);
    unlink(path.c_str());
}

TEST(CacheReaderBase, MissingFileGivesAnErrorAndAnEmptyReader)
{
    testing::internal::CaptureStdout();
    FileCacherRead reader("/nonexistent/orvel/file.assets", 7168, 2);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(reader.GetSourceLength(), 0u);
    EXPECT_NE(output.find("Could not open file /nonexistent/orvel/file.assets for read"), std::string::npos) << output;
    UInt8* begin;
    UInt8* end;
    reader.LockBlock(0, &begin, &end);
    EXPECT_EQ(begin, end);
}

TEST(CacheReaderBase, MemoryReaderAndWriterBlocks)
{
    std::vector<UInt8> array;
    MemoryCacheWriter writer(array);
    UInt8* begin;
    UInt8* end;
    writer.LockBlock(3, &begin, &end);
    EXPECT_EQ(array.size(), 1024u);
    EXPECT_EQ(begin, array.data() + 768);
    EXPECT_EQ(end - begin, 256);
    writer.UnlockBlock(3);
    EXPECT_TRUE(writer.CompleteWriting(700));
    EXPECT_EQ(array.size(), 700u);
    EXPECT_EQ(array.capacity(), 700u);

    MemoryCacheReader reader(array);
    reader.LockBlock(2, &begin, &end);
    EXPECT_EQ(end - begin, 700 - 512);
    reader.UnlockBlock(2);
    reader.LockBlock(3, &begin, &end);
    EXPECT_EQ(begin, nullptr);
    EXPECT_EQ(end, nullptr);
    reader.UnlockBlock(3);
    EXPECT_EQ(reader.GetLockCount(), 0);
}
