#include "Tests/Runtime/Streaming/StreamingTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "Platform/Host/HostSettings.h"
#include "Runtime/Streaming/DownloadCache.h"
#include "Runtime/Streaming/FileStream.h"
#include "Runtime/Streaming/WebFileFormat.h"
#include "Runtime/Utilities/FileSystem.h"

ScratchFolder::ScratchFolder()
{
    char pattern[] = "/tmp/orvel-streaming-XXXXXX";
    m_Path = mkdtemp(pattern);
}

ScratchFolder::~ScratchFolder() { DeleteFileOrDirectory(m_Path); }

ScratchContainer::ScratchContainer()
{
    DestroyDownloadCacheManager();
    host::SetContainerPath(Path());
}

ScratchContainer::~ScratchContainer()
{
    DestroyDownloadCacheManager();
    host::SetContainerPath(std::string());
}

std::vector<WebFileSource> PatternFiles(const std::vector<std::pair<std::string, size_t>>& namesAndSizes)
{
    std::vector<WebFileSource> files;
    for (size_t i = 0; i < namesAndSizes.size(); ++i)
    {
        WebFileSource file{namesAndSizes[i].first, std::vector<uint8_t>(namesAndSizes[i].second)};
        // Pseudo-random bytes, so that compressed content grows with the bytes fed.
        uint32_t state = static_cast<uint32_t>(i * 2654435761u + 1);
        for (size_t n = 0; n < file.bytes.size(); ++n)
        {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            file.bytes[n] = static_cast<uint8_t>(state);
        }
        files.push_back(file);
    }
    return files;
}

std::vector<uint8_t> DataRegion(const std::vector<uint8_t>& container)
{
    WebFileHeader header;
    ParseWebFileHeader(header, container.data(), container.data() + container.size());
    return std::vector<uint8_t>(container.begin() + header.headerSize, container.end());
}

void FeedInPieces(FileStream& stream, const std::vector<uint8_t>& bytes, size_t piece)
{
    for (size_t at = 0; at < bytes.size(); at += piece)
        stream.ProcessData(bytes.data() + at, std::min(piece, bytes.size() - at));
}

std::string ReadFileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
