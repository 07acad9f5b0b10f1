#include "Runtime/Serialize/SerializedFileCheck.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Runtime/Serialize/SerializedFileFormat.h"

namespace
{
UInt32 HeaderCheckWord(const unsigned char* bytes)
{
    return (UInt32(bytes[0]) << 24) | (UInt32(bytes[1]) << 16) | (UInt32(bytes[2]) << 8) | UInt32(bytes[3]);
}

std::string HeaderCheckProblem(const std::string& path, const std::string& reason, unsigned long long offset)
{
    return "'" + path + "': " + reason + " (at offset " + std::to_string(offset) + ")";
}
} // namespace

std::string DescribeSerializedFileHeader(const std::string& path)
{
    struct stat status{};
    if (stat(path.c_str(), &status) != 0)
        return "'" + path + "': " + strerror(errno);
    if (S_ISDIR(status.st_mode))
        return "'" + path + "': a folder, not a data file";
    FILE* file = fopen(path.c_str(), "rb");
    if (file == nullptr)
        return "'" + path + "': " + strerror(errno);
    unsigned char header[kSerializedFileHeaderSize];
    const size_t got = fread(header, 1, sizeof(header), file);
    fclose(file);
    const unsigned long long length = static_cast<unsigned long long>(status.st_size);
    if (got < sizeof(header))
        return HeaderCheckProblem(path, "truncated: " + std::to_string(length) + " bytes, shorter than the " +
                                            std::to_string(kSerializedFileHeaderSize) + "-byte header",
                                  length);
    const UInt32 metadataSize = HeaderCheckWord(header);
    const UInt32 fileSize = HeaderCheckWord(header + 4);
    const UInt32 version = HeaderCheckWord(header + 8);
    const UInt32 dataOffset = HeaderCheckWord(header + 12);
    if (version == 1 || version > kLatestSerializedFileVersion)
        return HeaderCheckProblem(path, "damaged header: format version " + std::to_string(version) + " is not one this player reads", 8);
    if (fileSize > length)
        return HeaderCheckProblem(path, "truncated: the header gives " + std::to_string(fileSize) + " bytes, the file has " +
                                            std::to_string(length),
                                  length);
    if (metadataSize == 0xFFFFFFFFu || kSerializedFileHeaderSize + static_cast<unsigned long long>(metadataSize) > fileSize)
        return HeaderCheckProblem(path, "damaged header: " + std::to_string(metadataSize) + " bytes of metadata do not fit the file", 0);
    if (version >= kMetadataAfterHeaderVersion && dataOffset > fileSize)
        return HeaderCheckProblem(path, "damaged header: the objects start past the file's end", 12);
    return std::string();
}
