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

void CopyCompressedBlocks(TextureFormat format, const uint8_t* source, int srcWidth, int srcHeight,
                          uint8_t* destination, int dstWidth, int dstHeight, bool clearRest)
{
    if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0)
        return;
    size_t blockBytes = 16;
    switch (format)
    {
    case kTexFormatDXT1:
    case kTexFormatETC1:
    case kTexFormatATC_RGB:
    case kTexFormatEAC_R11:
    case kTexFormatEAC_R11_Signed:
    case kTexFormatETC2_RGB8:
    case kTexFormatETC2_RGB8A1:
        blockBytes = 8;
        break;
    default:
        break;
    }
    const int64_t srcBlocksAcross = BlocksOf(srcWidth, 4), srcBlockRows = BlocksOf(srcHeight, 4);
    const int64_t dstBlocksAcross = BlocksOf(dstWidth, 4), dstBlockRows = BlocksOf(dstHeight, 4);
    if (srcBlocksAcross > dstBlocksAcross || srcBlockRows > dstBlockRows)
    {
        ErrorString(
            Format("Cannot copy %dx%d compressed pixels into a %dx%d image", srcWidth, srcHeight, dstWidth, dstHeight)
                .c_str());
        return;
    }
    const size_t srcRowBytes = static_cast<size_t>(srcBlocksAcross) * blockBytes;
    const size_t dstRowBytes = static_cast<size_t>(dstBlocksAcross) * blockBytes;
    for (int64_t row = 0; row < srcBlockRows; ++row)
    {
        uint8_t* out = destination + static_cast<size_t>(row) * dstRowBytes;
        std::memcpy(out, source + static_cast<size_t>(row) * srcRowBytes, srcRowBytes);
        if (clearRest)
            std::memset(out + srcRowBytes, 0, dstRowBytes - srcRowBytes);
    }
    if (clearRest)
        std::memset(destination + static_cast<size_t>(srcBlockRows) * dstRowBytes, 0,
                    static_cast<size_t>(dstBlockRows - srcBlockRows) * dstRowBytes);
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
