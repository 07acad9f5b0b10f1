#include "Runtime/Image/TextureDecompression.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Image/BlockDecoders.h"
#include "Runtime/Utilities/DynamicArray.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
bool IsPVRTC(TextureFormat format)
{
    return format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatPVRTC_RGBA4;
}

bool IsPowerOfTwo(int v)
{
    return v > 0 && (v & (v - 1)) == 0;
}

int64_t BlocksOf(int size, int blockSize)
{
    return (static_cast<int64_t>(size) + blockSize - 1) / blockSize;
}

const size_t kUnknownSourceSize = SIZE_MAX;
} // namespace

uint64_t DecompressedSourceByteSize(TextureFormat format, int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
    switch (format)
    {
    case kTexFormatPVRTC_RGB2:
    case kTexFormatPVRTC_RGBA2:
        return static_cast<uint64_t>(std::max(width / 8, 2)) * static_cast<uint64_t>(std::max(height / 4, 2)) * 8;
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4:
        return static_cast<uint64_t>(std::max(width / 4, 2)) * static_cast<uint64_t>(std::max(height / 4, 2)) * 8;
    case kTexFormatETC2_RGB8:
    case kTexFormatETC2_RGB8A1:
        return static_cast<uint64_t>(BlocksOf(width, 4) * BlocksOf(height, 4) * 8);
    case kTexFormatETC2_RGBA8:
        return static_cast<uint64_t>(BlocksOf(width, 4) * BlocksOf(height, 4) * 16);
    default:
        return 0;
    }
}

bool DecompressTextureBlocks(TextureFormat format, int width, int height, const void* source, size_t sourceSize,
                             int dstWidth, int dstHeight, void* destination)
{
    if (!IsSoftwareDecodableFormat(format))
        return false;
    if (width <= 0 || height <= 0)
        return true;
    // PVRTC addresses its blocks by masking with the edges, which only works for powers of two.
    if (IsPVRTC(format) && (!IsPowerOfTwo(width) || !IsPowerOfTwo(height)))
    {
        ErrorString(Format("PVRTC texture data of %dx%d pixels cannot be decompressed: sizes must be powers of two",
                           width, height)
                        .c_str());
        return false;
    }
    if (dstWidth < 0 || dstHeight < 0 || source == nullptr || destination == nullptr)
    {
        ErrorString("Texture decompression needs a source and a destination of non-negative size");
        return false;
    }
    const uint64_t needed = DecompressedSourceByteSize(format, width, height);
    if (sourceSize != kUnknownSourceSize && sourceSize < needed)
    {
        ErrorString(Format("Compressed texture data of %dx%d pixels is too short: %llu bytes, %llu needed", width,
                           height, static_cast<unsigned long long>(sourceSize), static_cast<unsigned long long>(needed))
                        .c_str());
        return false;
    }

    const uint8_t* src = static_cast<const uint8_t*>(source);
    uint8_t* dst = static_cast<uint8_t*>(destination);
    switch (format)
    {
    case kTexFormatPVRTC_RGB2:
    case kTexFormatPVRTC_RGBA2:
        DecodePVRTC(src, width, height, true, dstWidth, dst);
        break;
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4:
        DecodePVRTC(src, width, height, false, dstWidth, dst);
        break;
    case kTexFormatETC2_RGB8:
        DecodeETC2(kETC2Opaque, src, width, height, dstWidth, dstHeight, dst);
        break;
    case kTexFormatETC2_RGB8A1:
        DecodeETC2(kETC2PunchThrough, src, width, height, dstWidth, dstHeight, dst);
        break;
    default:
        DecodeETC2(kETC2EACAlpha, src, width, height, dstWidth, dstHeight, dst);
        break;
    }
    return true;
}

bool DecompressTextureBlocks(TextureFormat format, int width, int height, const void* source, int dstWidth,
                             int dstHeight, void* destination)
{
    return DecompressTextureBlocks(format, width, height, source, kUnknownSourceSize, dstWidth, dstHeight, destination);
}

bool DecompressTextureBlocksFromBuffer(TextureFormat format, int width, int height, int /*mipLevel*/,
                                       const DynamicArray<uint8_t>& sourceArray, int dstWidth, int dstHeight,
                                       void* destination)
{
    return DecompressTextureBlocks(format, width, height, sourceArray.Data(), sourceArray.Size(), dstWidth, dstHeight,
                                   destination);
}

void FillUndecodablePixels(TextureFormat format, int width, int height, int dstWidth, void* destination)
{
    WarningString(Format("No software decoder for %s texture data; its pixels read as opaque white",
                         GetTextureFormatFamilyName(format))
                      .c_str());
    if (width <= 0 || height <= 0 || dstWidth < width || destination == nullptr)
        return;
    uint8_t* out = static_cast<uint8_t*>(destination);
    for (int y = 0; y < height; ++y)
        std::memset(out + static_cast<size_t>(y) * static_cast<size_t>(dstWidth) * 4, 0xFF,
                    static_cast<size_t>(width) * 4);
}

namespace
{
// The block grid of a compressed format: block edges, bytes per block and the smallest grid stored (PVRTC
// keeps at least 2x2 blocks).
struct BlockLayout
{
    int width;
    int height;
    size_t bytes;
    int64_t minimumBlocks;
};

BlockLayout BlockLayoutOf(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatDXT1:
    case kTexFormatETC1:
    case kTexFormatATC_RGB:
    case kTexFormatEAC_R11:
    case kTexFormatEAC_R11_Signed:
    case kTexFormatETC2_RGB8:
    case kTexFormatETC2_RGB8A1:
        return {4, 4, 8, 1};
    case kTexFormatPVRTC_RGB2:
    case kTexFormatPVRTC_RGBA2:
        return {8, 4, 8, 2};
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4:
        return {4, 4, 8, 2};
    default:
        break;
    }
    if (const int edge = ASTCBlockEdge(format); edge != 0)
        return {edge, edge, 16, 1};
    return {4, 4, 16, 1};
}
} // namespace

void CopyCompressedBlocks(TextureFormat format, const uint8_t* source, int srcWidth, int srcHeight,
                          uint8_t* destination, int dstWidth, int dstHeight, bool clearRest)
{
    if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0)
        return;
    const BlockLayout layout = BlockLayoutOf(format);
    const auto gridOf = [&](int edge, int blockEdge) { return std::max(BlocksOf(edge, blockEdge), layout.minimumBlocks); };
    const int64_t srcBlocksAcross = gridOf(srcWidth, layout.width), srcBlockRows = gridOf(srcHeight, layout.height);
    const int64_t dstBlocksAcross = gridOf(dstWidth, layout.width), dstBlockRows = gridOf(dstHeight, layout.height);
    if (srcBlocksAcross > dstBlocksAcross || srcBlockRows > dstBlockRows)
    {
        ErrorString(
            Format("Cannot copy %dx%d compressed pixels into a %dx%d image", srcWidth, srcHeight, dstWidth, dstHeight)
                .c_str());
        return;
    }
    // Both images hold exactly their level's stored size, which for PVRTC edges off the block grid is less than
    // whole block rows: every read and write stays inside it.
    const uint64_t srcBytes = ImageByteSize64(srcWidth, srcHeight, format);
    const uint64_t dstBytes = ImageByteSize64(dstWidth, dstHeight, format);
    const uint64_t srcRowBytes = static_cast<uint64_t>(srcBlocksAcross) * layout.bytes;
    const uint64_t dstRowBytes = static_cast<uint64_t>(dstBlocksAcross) * layout.bytes;
    uint64_t written = 0;
    for (int64_t row = 0; row < srcBlockRows; ++row)
    {
        const uint64_t from = static_cast<uint64_t>(row) * srcRowBytes;
        const uint64_t to = static_cast<uint64_t>(row) * dstRowBytes;
        if (from >= srcBytes || to >= dstBytes)
            break;
        const uint64_t copied = std::min({srcRowBytes, srcBytes - from, dstBytes - to});
        std::memcpy(destination + to, source + from, static_cast<size_t>(copied));
        written = to + copied;
        if (clearRest)
        {
            const uint64_t rowEnd = std::min(to + dstRowBytes, dstBytes);
            std::memset(destination + written, 0, static_cast<size_t>(rowEnd - written));
            written = rowEnd;
        }
    }
    if (clearRest && written < dstBytes)
        std::memset(destination + written, 0, static_cast<size_t>(dstBytes - written));
}

const uint8_t* ExpandDXT1ToDXT5Blocks(const uint8_t* source, int width, int height, uint8_t* destination, int dstWidth)
{
    const int64_t blocksAcross = BlocksOf(width, 4), blockRows = BlocksOf(height, 4);
    const size_t dstRowBytes = static_cast<size_t>(std::max<int64_t>(BlocksOf(dstWidth, 4), 0)) * 16;
    for (int64_t row = 0; row < blockRows; ++row)
    {
        uint8_t* out = destination + static_cast<size_t>(row) * dstRowBytes;
        for (int64_t block = 0; block < blocksAcross; ++block, out += 16, source += 8)
        {
            std::memset(out, 0xFF, 8); // an alpha part that decodes to 255
            std::memcpy(out + 8, source, 8);
        }
    }
    return source;
}
