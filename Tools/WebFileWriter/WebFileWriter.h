#pragma once
// Writes "OrvelWeb" (LZMA) and "OrvelRaw" (stored) containers for tests and sample downloads: the big-endian
// header with its level table, then the content (directory and file bytes), compressed or as is. Overrides
// replace what the writer would compute, to make broken containers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct WebFileSource
{
    std::string name;
    std::vector<uint8_t> bytes;
};

struct WebFileWriteOptions
{
    bool compressed = true;
    uint32_t formatVersion = 3;
    std::string playerVersion = "2.x";
    std::string engineVersion = "1.6.0";
    // Content end of each level; empty: one level ending with the content.
    std::vector<uint32_t> levelEnds;
    std::optional<uint32_t> levelsToDownload; // default: every level
    uint32_t dictionarySize = 1u << 23;
    std::optional<uint32_t> completeFileSize;
    std::optional<uint32_t> headerSize;
    // Extra bytes after the data region (not counted in completeFileSize).
    size_t trailingBytes = 0;
};

// The content: file count, entries (name, offset, size) and the files one after another.
std::vector<uint8_t> BuildWebFileContent(const std::vector<WebFileSource>& files);
// The LZMA-alone stream of the bytes: 5 property bytes, the 8-byte size, the compressed data.
std::vector<uint8_t> CompressLzmaAlone(const std::vector<uint8_t>& bytes, uint32_t dictionarySize = 1u << 23);
// Header and data region of a container holding the content.
std::vector<uint8_t> WriteWebFile(const std::vector<uint8_t>& content, const WebFileWriteOptions& options);
std::vector<uint8_t> WriteWebFile(const std::vector<WebFileSource>& files, const WebFileWriteOptions& options);
// The CRC a requester gives for these files (file bytes in directory order).
uint32_t WebFileContentCrc(const std::vector<WebFileSource>& files);

// A small bundle's serialized file: an AssetBundle naming a texture "cube" and a prefab "Cube" (a game object
// with its transform), in that order.
std::vector<uint8_t> BuildSampleBundleFile();
extern const char* const kSampleBundleFileName;
