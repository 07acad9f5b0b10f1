#include <gtest/gtest.h>
#include <sys/file.h>

#include <cstdio>
#include <cstdlib>

#include "Runtime/Streaming/DownloadCache.h"
#include "Runtime/Streaming/FileStream.h"
#include "Runtime/Streaming/WebFileLoader.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/SystemUtility.h"
#include "Tests/Runtime/Streaming/StreamingTestSupport.h"

namespace
{
// A loader with the test's reference, released at the end.
struct Loader
{
    WebFileLoader* loader;
    explicit Loader(const std::string& url = std::string(), uint32_t crc = 0)
        : loader(new WebFileLoader(url, 0, crc))
    {
        loader->Retain();
    }
    ~Loader() { loader->Release(); }
    WebFileLoader* operator->() { return loader; }
};

// Updates readiness like the frame does until the condition holds (or 20 s pass).
template <class Condition>
bool UpdateUntil(Condition condition)
{
    const double start = SecondsSinceStart();
    while (!condition())
    {
        if (SecondsSinceStart() - start > 20.0)
            return false;
        UpdateAllWebFileLoaders();
        Thread::Sleep(0.01);
    }
    return true;
}

void Feed(WebFileLoader* loader, const std::vector<uint8_t>& bytes, size_t piece, bool last = true)
{
    for (size_t at = 0; at < bytes.size(); at += piece)
        loader->FeedData(bytes.data() + at, std::min(piece, bytes.size() - at), last && at + piece >= bytes.size());
}
} // namespace

TEST(WebFileLoader, OneByteFeedsAreHandledIn128KiBChunks)
{
    const std::vector<WebFileSource> files = PatternFiles({{"a", 300000}});
    WebFileWriteOptions options;
    options.compressed = false;
    const std::vector<uint8_t> container = WriteWebFile(files, options);
    const size_t headerSize = container.size() - DataRegion(container).size();
    Loader loader;
    Feed(loader.loader, std::vector<uint8_t>(container.begin(), container.begin() + 131073), 1, false);
    Thread::Sleep(0.2);
    // One full chunk is handled; the partial one waits for more.
    EXPECT_EQ(loader->GetBytesHandled(), 131072u - headerSize);
    Feed(loader.loader, std::vector<uint8_t>(container.begin() + 131073, container.end()), 1);
    ASSERT_TRUE(UpdateUntil([&] { return loader->IsDone(); }));
    EXPECT_FALSE(loader->HasFailed()) << loader->GetError();
    EXPECT_EQ(loader->GetStream()->GetProducedSize(), container.size() - headerSize);
    EXPECT_FALSE(loader->IsLinked()) << "a loader with every level ready is no longer updated";
}

TEST(WebFileLoader, FailuresOfTheContainerReachTheLoader)
{
    WebFileWriteOptions raw;
    raw.compressed = false;
    std::vector<uint8_t> hugeHeader = WriteWebFile(PatternFiles({{"a", 10}}), raw);
    WebFileWriteOptions bigHeader = raw;
    bigHeader.headerSize = 140000;
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string error;
    };
    WebFileWriteOptions longer = raw;
    longer.trailingBytes = 5;
    WebFileWriteOptions shortSize = raw;
    shortSize.completeFileSize = 20; // below the header's own size
    WebFileWriteOptions crcContainer;
    const std::vector<Case> cases = {
        {"a header beyond the first chunk", WriteWebFile(PatternFiles({{"a", 200000}}), bigHeader),
         "Invalid Orvel Web File (Can't parse header)."},
        {"a stored region longer than announced", WriteWebFile(PatternFiles({{"a", 10}}), longer), "Bad file length."},
        {"a complete size below the header size", WriteWebFile(PatternFiles({{"a", 10}}), shortSize),
         "Bad file length."},
        {"not a container at all", std::vector<uint8_t>(1000, 'x'), "Invalid Orvel Web File (Can't parse header)."},
    };
    for (const Case& c : cases)
    {
        Loader loader;
        Feed(loader.loader, c.bytes, 4096);
        ASSERT_TRUE(UpdateUntil([&] { return loader->IsDone(); })) << c.what;
        EXPECT_TRUE(loader->HasFailed()) << c.what;
        EXPECT_EQ(loader->GetError(), c.error) << c.what;
    }
    Loader crc(std::string(), 0x1234u);
    Feed(crc.loader, WriteWebFile(PatternFiles({{"a", 10}}), crcContainer), 4096);
    ASSERT_TRUE(UpdateUntil([&] { return crc->IsDone(); }));
    EXPECT_EQ(crc->GetError().rfind("CRC Mismatch. Provided 1234, calculated ", 0), 0u) << crc->GetError();
}

TEST(WebFileLoader, WithACrcDoneWaitsForTheWholeFileWithoutOneTheLevelsSuffice)
{
    const std::vector<WebFileSource> files = PatternFiles({{"a", 1000}, {"b", 600000}});
    const std::vector<uint8_t> content = BuildWebFileContent(files);
    WebFileWriteOptions options;
    options.compressed = false;
    options.levelEnds = {1100, static_cast<uint32_t>(content.size())};
    options.levelsToDownload = 1;
    const std::vector<uint8_t> container = WriteWebFile(content, options);
    const std::vector<uint8_t> firstPart(container.begin(), container.begin() + 3 * 131072);
    for (uint32_t crc : {0u, WebFileContentCrc(files)})
    {
        Loader loader(std::string(), crc);
        Feed(loader.loader, firstPart, 65536, false);
        ASSERT_TRUE(UpdateUntil([&] { return loader->GetLevelsReady() >= 1; }));
        EXPECT_TRUE(loader->IsReady());
        EXPECT_EQ(loader->IsDone(), crc == 0);
        Feed(loader.loader, std::vector<uint8_t>(container.begin() + firstPart.size(), container.end()), 65536);
        ASSERT_TRUE(UpdateUntil([&] { return loader->IsDone() && loader->GetLevelsReady() == 2; }));
        EXPECT_FALSE(loader->HasFailed()) << loader->GetError();
    }
}

TEST(WebFileLoader, AnUnwritableCacheFallsBackToMemory)
{
    ScratchContainer container;
    std::FILE* blocker = std::fopen((container.Path() + "/Library").c_str(), "w");
    std::fclose(blocker);
    for (bool compressed : {true, false})
    {
        WebFileWriteOptions options;
        options.compressed = compressed;
        Loader loader("http://h/fallback.pack");
        Feed(loader.loader, WriteWebFile(PatternFiles({{"a", 1000}}), options), 4096);
        ASSERT_TRUE(UpdateUntil([&] { return loader->IsDone(); }));
        EXPECT_FALSE(loader->HasFailed()) << loader->GetError();
        EXPECT_FALSE(loader->HasCacheURL());
        EXPECT_EQ(loader->GetStream()->GetKind(), compressed ? FileStream::kCompressedMemory : FileStream::kUncompressedMemory);
    }
}

TEST(WebFileLoader, ACompressedContentLargerThanTheFreeCacheSpaceIsLoadedFromMemory)
{
    ScratchContainer container;
    DownloadCacheManager& manager = GetDownloadCacheManager();
    manager.OpenCache("Small", 1000);
    DownloadCache& cache = manager.GetCurrentCache();
    cache.WaitForScan();
    // The one cached entry is in use: nothing can be evicted.
    const std::string busy = container.CacheRoot() + "/Small/busy";
    ASSERT_EQ(std::system(("mkdir -p '" + busy + "'").c_str()), 0);
    std::FILE* file = std::fopen((busy + "/f").c_str(), "w");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(flock(fileno(file), LOCK_EX), 0);
    cache.AddEntry(busy, 900);

    Loader loader("http://h/big.pack");
    Feed(loader.loader, WriteWebFile(PatternFiles({{"a", 5000}}), WebFileWriteOptions()), 4096);
    ASSERT_TRUE(UpdateUntil([&] { return loader->IsDone(); }));
    EXPECT_FALSE(loader->HasFailed()) << loader->GetError();
    EXPECT_FALSE(loader->HasCacheURL());
    EXPECT_EQ(loader->GetStream()->GetKind(), FileStream::kCompressedMemory);
    std::fclose(file);
}

TEST(WebFileLoader, ReleasingMidDownloadStopsTheWorkerAndFreesEveryBuffer)
{
    const int spareBefore = GetSpareChunkBufferCount();
    const int liveBefore = GetLiveWebFileLoaderCount();
    {
        Loader loader;
        WebFileWriteOptions options;
        const std::vector<uint8_t> container = WriteWebFile(PatternFiles({{"a", 600000}}), options);
        Feed(loader.loader, std::vector<uint8_t>(container.begin(), container.begin() + container.size() / 2), 100000,
             false);
        EXPECT_GT(loader->GetChunksInFlight(), 0);
    }
    EXPECT_EQ(GetLiveWebFileLoaderCount(), liveBefore);
    EXPECT_LE(GetSpareChunkBufferCount(), 4);
    EXPECT_GE(GetSpareChunkBufferCount(), spareBefore);
    // Leak checking (ASan) shows that nothing else was left.
}

TEST(WebFileLoader, FeederWorkerAndMainThreadRunTogether)
{
    // Run under ThreadSanitizer by the ORVEL_TSAN build: a feeding thread, the worker and this thread's updates.
    const std::vector<WebFileSource> files = PatternFiles({{"a", 300000}, {"b", 400000}});
    const std::vector<uint8_t> content = BuildWebFileContent(files);
    WebFileWriteOptions options;
    options.levelEnds = {300100, static_cast<uint32_t>(content.size())};
    const std::vector<uint8_t> container = WriteWebFile(content, options);
    Loader loader(std::string(), WebFileContentCrc(files));
    struct FeedJob
    {
        WebFileLoader* loader;
        const std::vector<uint8_t>* bytes;
    } job{loader.loader, &container};
    Thread feeder;
    feeder.Run(
        [](void* data) -> void* {
            FeedJob* job = static_cast<FeedJob*>(data);
            Feed(job->loader, *job->bytes, 7777);
            return nullptr;
        },
        &job);
    ASSERT_TRUE(UpdateUntil([&] { return loader->IsDone(); }));
    feeder.WaitForExit(false);
    EXPECT_FALSE(loader->HasFailed()) << loader->GetError();
    EXPECT_EQ(loader->GetLevelsReady(), 2);
}
