#include <gtest/gtest.h>
#include <openssl/sha.h>
#include <sys/file.h>

#include <fstream>

#include "Runtime/Streaming/DownloadCache.h"
#include "Runtime/Streaming/FileStreamDiskCache.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/HexEncoding.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Runtime/Streaming/StreamingTestSupport.h"

namespace
{
std::string Sha1Hex(const std::string& text)
{
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return HexEncode(digest, sizeof(digest));
}

void WriteText(const std::string& path, const std::string& text)
{
    CreateDirectoryRecursive(DeleteLastPathComponent(path));
    std::ofstream(path, std::ios::binary) << text;
}

std::string EntryFolder(const std::string& url, int32_t version)
{
    return GetDownloadCacheManager().GetCurrentCache().GetPath(GetEntryFolderName(url, version), false);
}

// Runs a complete stored container through a disk-caching stream in pieces of the given size.
void CacheStored(const std::string& url, const std::vector<WebFileSource>& files, size_t piece, bool finish = true)
{
    const std::vector<uint8_t> content = BuildWebFileContent(files);
    UncompressedFileStreamDiskCache stream(url, 0);
    stream.SetTotalSize(content.size());
    FeedInPieces(stream, content, piece);
    if (finish)
        stream.Finish();
    else
        stream.Abort();
    ASSERT_FALSE(stream.HasFailed()) << stream.GetError();
}
} // namespace

TEST(DownloadCache, EntryFolderNamesHashTheLastComponentAndVersion)
{
    EXPECT_EQ(GetEntryFolderName("http://host/dir/b.pack?x=1", 0), Sha1Hex("b.pack"));
    EXPECT_EQ(GetEntryFolderName("http://other/b.pack", 3), Sha1Hex("b.pack@3"));
}

TEST(DownloadCache, InfoFilesRoundTripAndRejectWhatIsNotAnEntry)
{
    ScratchContainer container;
    const std::string folder = container.Path() + "/entry";
    CreateDirectoryRecursive(folder);
    EXPECT_GT(DownloadCacheManager::WriteInfoFile(folder, {"a", "b/c"}, 1234), 0);
    EXPECT_EQ(ReadFileText(folder + "/__info"), "-1\n1234\n2\na\nb/c\n");
    int64_t time = 0;
    std::vector<std::string> names;
    EXPECT_TRUE(DownloadCacheManager::ReadInfoFile(folder, &time, &names));
    EXPECT_EQ(time, 1234);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b/c"}));

    struct Case
    {
        const char* text;
        bool result;
        int64_t time;
    };
    for (const Case& c : {Case{"5\n77\n0\n", false, 0}, Case{"-1\n77\n", false, 77}, Case{"-1\n77\n3\na\n", false, 77},
                          Case{"-1\n77\n0\n", true, 77}})
    {
        WriteText(folder + "/__info", c.text);
        time = 0;
        EXPECT_EQ(DownloadCacheManager::ReadInfoFile(folder, &time, &names), c.result) << c.text;
        EXPECT_EQ(time, c.time) << c.text;
    }
}

TEST(DownloadCache, TheScanDeletesExpiredEntriesAndIndexesTheRestOldestFirst)
{
    ScratchContainer container;
    const std::string shared = container.CacheRoot() + "/Shared/";
    const int64_t now = CurrentCacheTime();
    CreateDirectoryRecursive(shared + "expired");
    DownloadCacheManager::WriteInfoFile(shared + "expired", {}, now - 151 * 86400);
    CreateDirectoryRecursive(shared + "recent@7");
    DownloadCacheManager::WriteInfoFile(shared + "recent@7", {"f"}, now - 86400);
    WriteText(shared + "recent@7/f", std::string(1000, 'x'));
    WriteText(shared + "unreadable/f", std::string(10, 'x'));
    WriteText(shared + "unreadable/__info", "garbage");
    // A crash left a temporary folder behind, and another download (still running) holds one.
    WriteText(container.CacheRoot() + "/Temp/0123/__lock", "");
    WriteText(container.CacheRoot() + "/Temp/0123/part", "x");
    WriteText(container.CacheRoot() + "/Temp/4567/__lock", "");
    std::FILE* held = std::fopen((container.CacheRoot() + "/Temp/4567/__lock").c_str(), "r");
    ASSERT_NE(held, nullptr);
    flock(fileno(held), LOCK_EX);

    DownloadCache& cache = GetDownloadCacheManager().GetCurrentCache();
    cache.WaitForScan();
    EXPECT_FALSE(DirectoryExists(shared + "expired"));
    EXPECT_FALSE(DirectoryExists(container.CacheRoot() + "/Temp/0123"));
    EXPECT_TRUE(DirectoryExists(container.CacheRoot() + "/Temp/4567"));
    std::fclose(held);

    const std::vector<DownloadCache::Entry> entries = cache.GetEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(LastPathComponent(entries[0].folder), "unreadable") << "an unreadable entry counts as oldest";
    EXPECT_EQ(entries[1].version, 7);
    EXPECT_EQ(cache.GetUsedBytes(), static_cast<uint64_t>(entries[0].size + entries[1].size));
    EXPECT_TRUE(cache.IsScanFinished());
    EXPECT_TRUE(FileExists(container.CacheRoot() + "/Shared/__info"));

    // The shared cache has no practical limit: nothing is evicted.
    EXPECT_TRUE(cache.MakeRoom(1ull << 40));
    EXPECT_EQ(cache.GetEntries().size(), 2u);
}

TEST(DownloadCache, MakeRoomEvictsOldestUnusedEntriesAndSizesAreSixtyFourBit)
{
    ScratchContainer container;
    DownloadCacheManager& manager = GetDownloadCacheManager();
    manager.OpenCache("Small", 1000);
    DownloadCache& cache = manager.GetCurrentCache();
    cache.WaitForScan();
    const std::string root = container.CacheRoot() + "/Small/";
    for (const char* name : {"old", "busy", "new"})
        CreateDirectoryRecursive(root + name);
    WriteText(root + "busy/f", "x");
    cache.AddEntry(root + "old", 400);
    cache.AddEntry(root + "busy", 400);
    cache.AddEntry(root + "new", 100);
    cache.TouchEntry(root + "new", CurrentCacheTime());
    std::FILE* held = std::fopen((root + "busy/f").c_str(), "r");
    flock(fileno(held), LOCK_EX);
    EXPECT_TRUE(cache.MakeRoom(500));
    EXPECT_FALSE(DirectoryExists(root + "old"));
    EXPECT_TRUE(DirectoryExists(root + "busy"));
    EXPECT_FALSE(cache.MakeRoom(700)) << "the entry in use stays";
    EXPECT_TRUE(DirectoryExists(root + "busy"));
    EXPECT_FALSE(DirectoryExists(root + "new"));
    std::fclose(held);

    cache.AddEntry(root + "huge", int64_t(3) << 30);
    EXPECT_EQ(cache.GetUsedBytes(), (uint64_t(3) << 30) + 400);
}

TEST(StreamDiskCache, FilesSpanningPiecesInAnyDirectoryOrderAreWrittenWhole)
{
    ScratchContainer container;
    std::vector<WebFileSource> files = PatternFiles({{"A", 300000}, {"sub/B", 250000}});
    std::vector<uint8_t> content = BuildWebFileContent(files);
    // B listed before A while A's bytes come first.
    std::vector<uint8_t> swapped = BuildWebFileContent({files[1], files[0]});
    for (const std::vector<uint8_t>* bytes : {&content, &swapped})
    {
        UncompressedFileStreamDiskCache stream("http://h/pack.bin", 0);
        stream.SetTotalSize(bytes->size());
        FeedInPieces(stream, *bytes, 200000);
        stream.Finish();
        ASSERT_FALSE(stream.HasFailed()) << stream.GetError();
        const std::string entry = EntryFolder("http://h/pack.bin", 0);
        for (const WebFileSource& file : files)
        {
            const std::string text = ReadFileText(entry + "/" + file.name);
            EXPECT_EQ(std::vector<uint8_t>(text.begin(), text.end()), file.bytes) << file.name;
        }
        EXPECT_FALSE(FileExists(entry + "/__lock"));
        EXPECT_FALSE(DirectoryExists(stream.GetTemporaryFolder()));
    }
}

TEST(StreamDiskCache, ACompressedDownloadIsCachedAndIndexed)
{
    ScratchContainer container;
    const std::vector<WebFileSource> files = PatternFiles({{"a", 400000}, {"b", 10}});
    const std::vector<uint8_t> region = CompressLzmaAlone(BuildWebFileContent(files));
    CompressedFileStreamDiskCache stream("http://h/c.pack", 2);
    FeedInPieces(stream, region, 131072);
    stream.Finish();
    ASSERT_FALSE(stream.HasFailed()) << stream.GetError();
    const std::string entry = EntryFolder("http://h/c.pack", 2);
    EXPECT_EQ(ReadFileText(entry + "/a").size(), 400000u);
    std::vector<std::string> names;
    EXPECT_TRUE(DownloadCacheManager::ReadInfoFile(entry, nullptr, &names));
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
    GetDownloadCacheManager().GetCurrentCache().WaitForScan();
    bool indexed = false;
    for (const DownloadCache::Entry& e : GetDownloadCacheManager().GetCurrentCache().GetEntries())
        indexed = indexed || e.folder == entry;
    EXPECT_TRUE(indexed);
}

TEST(StreamDiskCache, ACommitReplacesTheCachedCopyAndAnAbortDeletesIt)
{
    ScratchContainer container;
    CacheStored("http://h/r.pack", PatternFiles({{"old", 10}}), 1000);
    const std::string entry = EntryFolder("http://h/r.pack", 0);
    ASSERT_TRUE(FileExists(entry + "/old"));
    CacheStored("http://h/r.pack", PatternFiles({{"new", 10}}), 1000);
    EXPECT_FALSE(FileExists(entry + "/old"));
    EXPECT_TRUE(FileExists(entry + "/new"));
    CacheStored("http://h/r.pack", PatternFiles({{"third", 10}}), 1000, false);
    EXPECT_FALSE(DirectoryExists(entry));
}

TEST(StreamDiskCache, HostileEntryNamesAndEntriesPastTheContentAreRefused)
{
    ScratchContainer container;
    for (const char* name : {"__info", "__lock", "a\nb", ".", "../"})
    {
        const std::vector<uint8_t> content = BuildWebFileContent(PatternFiles({{name, 10}}));
        UncompressedFileStreamDiskCache stream("http://h/x", 0);
        stream.SetTotalSize(content.size());
        stream.ProcessData(content.data(), content.size());
        EXPECT_EQ(stream.GetError(), "Couldn't write to cache file!") << name;
    }
    // The directory claims more bytes than the content holds.
    std::vector<uint8_t> content = BuildWebFileContent(PatternFiles({{"a", 10}}));
    content[4 + 2 + 4 + 3] = 200; // size of "a"
    UncompressedFileStreamDiskCache stream("http://h/y", 0);
    stream.SetTotalSize(content.size());
    stream.ProcessData(content.data(), content.size());
    stream.Finish();
    EXPECT_EQ(stream.GetError(), "Invalid Orvel Web File (Can't read Directory).");
    EXPECT_FALSE(DirectoryExists(EntryFolder("http://h/y", 0)));
}

TEST(StreamDiskCache, WithoutAWritableLibraryFolderTheStreamFailsAtOnce)
{
    ScratchContainer container;
    WriteText(container.Path() + "/Library", "a file where the folder should be");
    const std::vector<uint8_t> content = BuildWebFileContent(PatternFiles({{"a", 10}}));
    UncompressedFileStreamDiskCache stream("http://h/z", 0);
    stream.SetTotalSize(content.size());
    stream.ProcessData(content.data(), content.size());
    EXPECT_EQ(stream.GetError(), "Couldn't write to cache file!");
    EXPECT_TRUE(GetCacheRoot().empty() || !DirectoryExists(GetCacheRoot()));
}
