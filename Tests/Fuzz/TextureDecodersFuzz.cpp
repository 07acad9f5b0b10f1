// libFuzzer target over the software block decoders and the block copies: the first bytes choose the
// format and the sizes, the rest is the compressed data. The destination is sized as the decoders ask.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/Image/ImagePixels.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Memory/MemoryMacros.h"

namespace
{
const TextureFormat kFormats[] = {kTexFormatPVRTC_RGB2,  kTexFormatPVRTC_RGBA2, kTexFormatPVRTC_RGB4,
                                  kTexFormatPVRTC_RGBA4, kTexFormatETC2_RGB8,   kTexFormatETC2_RGB8A1,
                                  kTexFormatETC2_RGBA8,  kTexFormatDXT1,        kTexFormatETC1,
                                  kTexFormatASTC_4x4 + 2, kTexFormatASTC_12x12, kTexFormatASTC2_4x4 + 1};

// Sizes from -2 to 125, so that empty, odd and power-of-two edges all come up.
int SizeFrom(uint8_t byte)
{
    return static_cast<int>(byte & 0x7F) - 2;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitializeThreadMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    const TextureFormat format = kFormats[data[0] % (sizeof(kFormats) / sizeof(kFormats[0]))];
    const int width = SizeFrom(data[1]);
    const int height = SizeFrom(data[2]);
    const int dstWidth = SizeFrom(data[3]);
    const int dstHeight = SizeFrom(data[4]);
    // A copy of exactly the bytes given, so that reading one past them is caught.
    const std::vector<uint8_t> source(data + 5, data + size);

    // PVRTC writes height - 1 rows of dstWidth pixels plus width pixels; ETC2 dstWidth x dstHeight.
    const int64_t rows = height > 0 ? height - 1 : 0;
    const int64_t pvrtcPixels = rows * (dstWidth > 0 ? dstWidth : 0) + (width > 0 ? width : 0);
    const int64_t etcPixels = static_cast<int64_t>(dstWidth > 0 ? dstWidth : 0) * (dstHeight > 0 ? dstHeight : 0);
    std::vector<uint8_t> destination(static_cast<size_t>(std::max(pvrtcPixels, etcPixels)) * 4 + 4);
    DecompressTextureBlocks(format, width, height, source.data(), source.size(), dstWidth, dstHeight,
                            destination.data());

    // Copying into an image of the destination's size, when the source holds its level: both hold exactly
    // their level's stored size, as the texture's own data and its padded copy do.
    if (width > 0 && height > 0 && dstWidth > 0 && dstHeight > 0 &&
        source.size() >= ImageByteSize64(width, height, format))
    {
        std::vector<uint8_t> copy(static_cast<size_t>(ImageByteSize64(dstWidth, dstHeight, format)));
        CopyCompressedBlocks(format, source.data(), width, height, copy.data(), dstWidth, dstHeight, true);
    }

    // The rectangle reader over the data as an RGBA32 level, with sizes and a rectangle from the input.
    if (width > 0 && height > 0 && source.size() >= static_cast<size_t>(width) * height * 4)
    {
        std::vector<ColorRGBAf> colors(static_cast<size_t>(width) * height);
        GetImagePixels(source.data(), width, height, kTexFormatRGBA32, dstWidth, dstHeight, width - dstWidth,
                       height - dstHeight, colors.data());
    }
    return 0;
}
