#pragma once
// The downloaded container of asset bundles: a big-endian header, then a data region that is LZMA-compressed
// ("OrvelWeb") or stored ("OrvelRaw"). The content holds a directory and the bytes of the files it names.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class FileStream;

enum
{
    kWebFileHeaderComplete = 0,
    kWebFileHeaderNeedsMoreBytes = 1,
    kWebFileHeaderInvalid = 2,
};

struct WebFileLevelEntry
{
    uint32_t compressedEnd;
    uint32_t contentEnd;
};

struct WebFileHeader
{
    std::string signature;
    uint32_t formatVersion = 0;
    std::string playerVersion;
    std::string engineVersion;
    uint32_t sizeWord = 0;
    uint32_t headerSize = 0;
    uint32_t levelsToDownload = 0;
    uint32_t levelCount = 0;
    std::vector<WebFileLevelEntry> levels;
    uint32_t completeFileSize = 0;
    bool compressed = false;
    bool complete = false;
};

// 0 complete and valid, 1 more bytes needed, 2 no container or an inconsistent header.
int ParseWebFileHeader(WebFileHeader& header, const uint8_t* begin, const uint8_t* end);

// Parses the directory at the start of the content and hands each entry to the stream's AddFile, under the
// stream's lock. On failure the stream's error text is set, unless the parse is a provisional one made while
// content is still arriving (then a failure only answers false).
bool ReadWebFileDirectory(FileStream& stream, const uint8_t* content, size_t length, bool reportFailure = true);

// An entry name as readers know it: separators, roots, "." and ".." folded, never climbing out.
std::string NormalizeWebFileEntryName(const std::string& name);

// The reflected CRC-32: start from 0xFFFFFFFF and complement the final value.
uint32_t Crc32Update(uint32_t crc, const void* bytes, size_t length);

extern const char* const kWebFileBadHeaderText;
extern const char* const kWebFileBadDirectoryText;
extern const char* const kWebFileBadLengthText;
