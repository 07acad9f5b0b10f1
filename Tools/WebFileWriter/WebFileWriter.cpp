#include "Tools/WebFileWriter/WebFileWriter.h"

#include <LzmaEnc.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>

#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SceneObjectBodies.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

const char* const kSampleBundleFileName = "CAB-sample";

namespace
{
void PutU32BE(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutString(std::vector<uint8_t>& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

void* EncoderAlloc(void*, size_t size) { return std::malloc(size); }
void EncoderFree(void*, void* address) { std::free(address); }
ISzAlloc s_EncoderAllocator = {&EncoderAlloc, &EncoderFree};
} // namespace

std::vector<uint8_t> BuildWebFileContent(const std::vector<WebFileSource>& files)
{
    // Files start at multiples of 16 in the content: serialized files align their fields from there.
    const auto aligned = [](size_t offset) { return (offset + 15) & ~size_t(15); };
    std::vector<uint8_t> directory;
    PutU32BE(directory, static_cast<uint32_t>(files.size()));
    size_t directorySize = 4;
    for (const WebFileSource& file : files)
        directorySize += file.name.size() + 1 + 8;
    std::vector<size_t> offsets;
    size_t offset = aligned(directorySize);
    for (const WebFileSource& file : files)
    {
        offsets.push_back(offset);
        PutString(directory, file.name);
        PutU32BE(directory, static_cast<uint32_t>(offset));
        PutU32BE(directory, static_cast<uint32_t>(file.bytes.size()));
        offset = aligned(offset + file.bytes.size());
    }
    for (size_t i = 0; i < files.size(); ++i)
    {
        directory.resize(offsets[i], 0);
        directory.insert(directory.end(), files[i].bytes.begin(), files[i].bytes.end());
    }
    return directory;
}

std::vector<uint8_t> CompressLzmaAlone(const std::vector<uint8_t>& bytes, uint32_t dictionarySize)
{
    CLzmaEncProps props;
    LzmaEncProps_Init(&props);
    props.dictSize = dictionarySize;
    props.level = 5;
    std::vector<uint8_t> out(bytes.size() + bytes.size() / 3 + 1024 + 13);
    SizeT propsSize = LZMA_PROPS_SIZE;
    SizeT destLength = out.size() - 13;
    const SRes result = LzmaEncode(out.data() + 13, &destLength, bytes.data(), bytes.size(), &props, out.data(),
                                   &propsSize, 0, nullptr, &s_EncoderAllocator, &s_EncoderAllocator);
    if (result != SZ_OK)
        return {};
    const uint64_t size = bytes.size();
    for (int i = 0; i < 8; ++i)
        out[5 + i] = static_cast<uint8_t>(size >> (8 * i));
    out.resize(13 + destLength);
    return out;
}

std::vector<uint8_t> WriteWebFile(const std::vector<uint8_t>& content, const WebFileWriteOptions& options)
{
    const std::vector<uint8_t> region =
        options.compressed ? CompressLzmaAlone(content, options.dictionarySize) : content;
    std::vector<uint32_t> levels = options.levelEnds;
    if (levels.empty())
        levels.push_back(static_cast<uint32_t>(content.size()));

    std::vector<uint8_t> header;
    PutString(header, options.compressed ? "OrvelWeb" : "OrvelRaw");
    PutU32BE(header, options.formatVersion);
    PutString(header, options.playerVersion);
    PutString(header, options.engineVersion);
    PutU32BE(header, 0); // sizeWord
    const size_t headerSizeAt = header.size();
    PutU32BE(header, 0);
    PutU32BE(header, options.levelsToDownload.value_or(static_cast<uint32_t>(levels.size())));
    PutU32BE(header, static_cast<uint32_t>(levels.size()));
    for (uint32_t end : levels)
    {
        PutU32BE(header, end); // compressed end: kept, never consulted
        PutU32BE(header, end);
    }
    const size_t completeAt = header.size();
    if (options.formatVersion >= 2)
        PutU32BE(header, 0);
    if (options.formatVersion >= 3)
        PutU32BE(header, 0);
    const uint32_t headerSize = options.headerSize.value_or(static_cast<uint32_t>(header.size()));
    const uint32_t complete =
        options.completeFileSize.value_or(static_cast<uint32_t>(header.size() + region.size()));
    for (int i = 0; i < 4; ++i)
        header[headerSizeAt + i] = static_cast<uint8_t>(headerSize >> (24 - 8 * i));
    if (options.formatVersion >= 2)
        for (int i = 0; i < 4; ++i)
            header[completeAt + i] = static_cast<uint8_t>(complete >> (24 - 8 * i));
    header.insert(header.end(), region.begin(), region.end());
    header.insert(header.end(), options.trailingBytes, 0x5A);
    return header;
}

std::vector<uint8_t> WriteWebFile(const std::vector<WebFileSource>& files, const WebFileWriteOptions& options)
{
    return WriteWebFile(BuildWebFileContent(files), options);
}

uint32_t WebFileContentCrc(const std::vector<WebFileSource>& files)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    for (const WebFileSource& file : files)
        crc = crc32(crc, file.bytes.data(), static_cast<uInt>(file.bytes.size()));
    return static_cast<uint32_t>(crc);
}

std::vector<uint8_t> BuildSampleBundleFile()
{
    // Local IDs: 1 the bundle, 2 the texture, 3 the prefab's game object, 4 its transform.
    ObjectBodyWriter bundle;
    bundle.String("sample");
    bundle.Int32(3).PPtr(0, 2).PPtr(0, 3).PPtr(0, 4); // preload table
    bundle.Int32(2);                                   // container: "cube" twice, texture first
    bundle.String("cube").Int32(0).Int32(1).PPtr(0, 2);
    bundle.String("cube").Int32(1).Int32(2).PPtr(0, 3);
    bundle.Int32(0).Int32(0).PPtr(0, 0);                       // main asset
    bundle.Int32(1).String("Spin").String("").String("Assembly-CSharp.dll").UInt32Value(7);
    bundle.Int32(1).Int32(28).UInt32Value(11);                 // class compatibility
    bundle.UInt32Value(1);                                     // runtime compatibility

    // A 2 x 2 RGBA32 texture without mipmaps.
    ObjectBodyWriter texture;
    texture.String("cube").Int32(2).Int32(2).Int32(16).Int32(4);
    texture.Bool(false).Bool(false).Bool(false).Align();
    texture.Int32(1).Int32(2);
    texture.Int32(1).Int32(1).Float(0.0f).Int32(0); // filter, anisotropy, mip bias, wrap
    texture.Int32(0).Int32(1);                      // lightmap format, colour space
    texture.Typeless({255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});

    SerializedFileWriter writer;
    writer.versionText = "1.6.0";
    writer.AddObject(1, 142, bundle.Bytes());
    writer.AddObject(2, 28, texture.Bytes());
    writer.AddObject(3, 1, GameObjectBody(4, "Cube"));
    writer.AddObject(4, 4, TransformBody(3, {}, 0));
    return writer.Build();
}
