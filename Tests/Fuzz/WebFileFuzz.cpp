// libFuzzer target over what a container download's own bytes reach: the header parse, the directory, both
// in-memory streams fed in pieces the input chooses, and the cache's "__info" reader. The first byte picks
// the reader, the second the piece sizes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Streaming/DownloadCache.h"
#include "Runtime/Streaming/MemoryFileStreams.h"
#include "Runtime/Streaming/WebFileFormat.h"

namespace
{
std::string s_InfoFolder;

template <class Stream>
void FeedInPieces(Stream& stream, const uint8_t* data, size_t size, uint8_t seed)
{
    size_t at = 0;
    size_t piece = 13 + seed; // a compressed stream's first piece holds its LZMA header when it can
    while (at < size)
    {
        const size_t length = piece < size - at ? piece : size - at;
        stream.ProcessData(data + at, length);
        at += length;
        piece = 1 + (piece * 131 + seed) % 70000;
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitializeThreadMemory();
    // What a container may ask for is bounded below the defaults, so that a run stays small.
    GetContainerLimits().maxContentBytes = 8u * 1024 * 1024;
    GetContainerLimits().maxDictionaryBytes = 1u * 1024 * 1024;
    char pattern[] = "/tmp/orvel-webfile-fuzz-XXXXXX";
    s_InfoFolder = mkdtemp(pattern);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const uint8_t mode = data[0] % 4;
    const uint8_t seed = data[1];
    data += 2;
    size -= 2;
    switch (mode)
    {
    case 0:
    {
        WebFileHeader header;
        for (size_t end = size; end > 0; end /= 2)
            ParseWebFileHeader(header, data, data + end);
        break;
    }
    case 1:
    {
        UncompressedFileStream stream;
        stream.SetTotalSize(size > seed ? size - seed : size);
        stream.SetExpectedCrc(seed);
        FeedInPieces(stream, data, size, seed);
        RefreshDirectory(stream, false);
        stream.Finish();
        break;
    }
    case 2:
    {
        CompressedFileStreamMemory stream;
        stream.SetExpectedCrc(seed);
        FeedInPieces(stream, data, size, seed);
        RefreshDirectory(stream, false);
        stream.Finish();
        break;
    }
    default:
    {
        const std::string path = s_InfoFolder + "/__info";
        if (FILE* file = std::fopen(path.c_str(), "wb"))
        {
            std::fwrite(data, 1, size, file);
            std::fclose(file);
        }
        int64_t time = 0;
        std::vector<std::string> names;
        DownloadCacheManager::ReadInfoFile(s_InfoFolder, &time, seed % 2 != 0 ? &names : nullptr);
        break;
    }
    }
    return 0;
}
