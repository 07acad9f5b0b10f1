#include "Runtime/Textures/TextureFormat.h"

#include <algorithm>

namespace
{
// Bytes per pixel of 0-59; compressed and unassigned numbers have none.
const uint8_t kBytesPerPixel[kTexFormatCount] = {
    0, 1, 2, 3, 4, 4, 16, 2, 3, 2, // 0-9
    0, 0, 0, 2, 4, 0, 0,  8, 0, 0, // 10-19
    0, 0, 0, 0, 0, 0, 0,  0, 0, 0, // 20-29
    0, 0, 0, 0, 0, 0, 0,  0, 0, 0, // 30-39
    0, 0, 0, 0, 0, 0, 0,  0, 0, 0, // 40-49
    0, 0, 0, 0, 0, 0, 0,  0, 0, 0, // 50-59
};

bool InRange(TextureFormat format, TextureFormat first, TextureFormat last)
{
    return format >= first && format <= last;
}

bool IsASTC(TextureFormat format)
{
    return InRange(format, kTexFormatASTC_4x4, kTexFormatASTC2_12x12);
}

int64_t DivideUp(int64_t value, int64_t divisor)
{
    return (value + divisor - 1) / divisor; // truncates toward zero, as the size rules do
}
} // namespace

int ASTCBlockEdge(TextureFormat format)
{
    static const int kEdges[6] = {4, 5, 6, 8, 10, 12};
    return IsASTC(format) ? kEdges[(format - kTexFormatASTC_4x4) % 6] : 0;
}

int BytesPerPixelOfFormat(TextureFormat format)
{
    return format < kTexFormatCount ? kBytesPerPixel[format] : 0;
}

int RowBytesOf(int width, TextureFormat format)
{
    return static_cast<int>(static_cast<int64_t>(width) * BytesPerPixelOfFormat(format));
}

bool IsValidTextureFormat(TextureFormat format)
{
    return InRange(format, 1, 14) || format == kTexFormatRGBAHalf || InRange(format, 30, 36) || InRange(format, 38, 59);
}

bool IsCompressedTextureFormat(TextureFormat format)
{
    return InRange(format, kTexFormatDXT1, kTexFormatDXT5) || InRange(format, 30, 36) || InRange(format, 38, 59);
}

bool IsPixelImageFormat(TextureFormat format)
{
    return InRange(format, kTexFormatAlpha8, kTexFormatBGR24) || format == kTexFormatRGBA4444 ||
           format == kTexFormatBGRA32 || format == kTexFormatRGBAHalf;
}

bool IsSoftwareDecodableFormat(TextureFormat format)
{
    return InRange(format, kTexFormatPVRTC_RGB2, kTexFormatPVRTC_RGBA4) ||
           InRange(format, kTexFormatETC2_RGB8, kTexFormatETC2_RGBA8);
}

int BlockAlignmentOf(TextureFormat format)
{
    return InRange(format, kTexFormatDXT1, kTexFormatDXT5) || InRange(format, kTexFormatETC1, kTexFormatATC_RGBA) ||
                   InRange(format, kTexFormatEAC_R11, kTexFormatETC2_RGBA8)
               ? 4
               : 1;
}

int MinMipSizeOf(TextureFormat format)
{
    if (InRange(format, kTexFormatPVRTC_RGB2, kTexFormatPVRTC_RGBA2))
        return 16;
    if (InRange(format, kTexFormatPVRTC_RGB4, kTexFormatPVRTC_RGBA4))
        return 8;
    return BlockAlignmentOf(format) == 4 ? 4 : 1;
}

const char* GetTextureFormatFamilyName(TextureFormat format)
{
    if (InRange(format, kTexFormatDXT1, kTexFormatDXT5))
        return "DXT";
    if (InRange(format, kTexFormatPVRTC_RGB2, kTexFormatPVRTC_RGBA4))
        return "PVRTC";
    if (format == kTexFormatETC1)
        return "ETC1";
    if (InRange(format, kTexFormatATC_RGB, kTexFormatATC_RGBA))
        return "ATC";
    if (InRange(format, kTexFormatEAC_R11, kTexFormatEAC_RG11_Signed))
        return "EAC";
    if (InRange(format, kTexFormatETC2_RGB8, kTexFormatETC2_RGBA8))
        return "ETC2";
    return "UNKNOWN";
}

uint64_t ImageByteSize64(int width, int height, TextureFormat format)
{
    const int64_t w = width;
    const int64_t h = height;
    int64_t bytes;
    switch (format)
    {
    case kTexFormatDXT3:
    case kTexFormatDXT5:
    case kTexFormatATC_RGBA:
        bytes = DivideUp(w, 4) * DivideUp(h, 4) * 16;
        break;
    case kTexFormatDXT1:
    case kTexFormatATC_RGB:
        bytes = DivideUp(w, 4) * DivideUp(h, 4) * 8;
        break;
    case kTexFormatPVRTC_RGB2:
    case kTexFormatPVRTC_RGBA2: // a 16x8 minimum at 2 bits per pixel
        bytes = (std::max<int64_t>(h, 8) * (w < 16 ? 32 : w * 2) + 7) / 8;
        break;
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4: // an 8x8 minimum at 4 bits per pixel
        bytes = (std::max<int64_t>(h, 8) * (w < 8 ? 32 : w * 4) + 7) / 8;
        break;
    case kTexFormatETC1:
    case kTexFormatEAC_R11:
    case kTexFormatEAC_R11_Signed:
    case kTexFormatETC2_RGB8:
    case kTexFormatETC2_RGB8A1: // 8 bytes per 4x4 block, partial blocks whole, as the GL upload is told
        bytes = DivideUp(w, 4) * DivideUp(h, 4) * 8;
        break;
    case kTexFormatEAC_RG11:
    case kTexFormatEAC_RG11_Signed:
    case kTexFormatETC2_RGBA8: // 16 bytes per 4x4 block
        bytes = DivideUp(w, 4) * DivideUp(h, 4) * 16;
        break;
    case 38:
    case 39:
    case 40:
        bytes = 0;
        break;
    default:
        if (IsASTC(format))
        {
            const int64_t edge = ASTCBlockEdge(format);
            bytes = DivideUp(w, edge) * DivideUp(h, edge) * 16;
        }
        else
            bytes = h * w * BytesPerPixelOfFormat(format);
        break;
    }
    return static_cast<uint64_t>(bytes);
}

uint32_t ImageByteSize(int width, int height, TextureFormat format)
{
    return static_cast<uint32_t>(ImageByteSize64(width, height, format));
}

uint32_t ImageByteSizeMetal(int width, int height, TextureFormat format)
{
    if (format == kTexFormatRGB24 || format == kTexFormatBGR24)
        format = kTexFormatARGB32;
    return ImageByteSize(width, height, format);
}

int CalculateMipCount(int width, int height, int depth)
{
    const uint32_t largest = static_cast<uint32_t>(std::max(std::max(width, height), std::max(depth, 0)));
    int count = 0;
    for (uint32_t v = largest; v != 0; v >>= 1)
        ++count;
    return count;
}

uint32_t MipChainByteSize(int width, int height, TextureFormat format, int levelCount)
{
    if (width == 0 || height == 0 || levelCount <= 0)
        return 0;
    uint32_t total = 0;
    for (int level = 0; level < levelCount; ++level)
    {
        const int shift = std::min(level, 31);
        total += ImageByteSize(std::max(width >> shift, 1), std::max(height >> shift, 1), format);
    }
    return total;
}

uint32_t FullMipChainByteSize(int width, int height, TextureFormat format)
{
    return MipChainByteSize(width, height, format, CalculateMipCount(width, height, 1));
}

bool IsDepthTargetFormat(int renderTextureFormat)
{
    return renderTextureFormat == 1 || renderTextureFormat == 3;
}

bool IsPointFilteredTargetFormat(int renderTextureFormat)
{
    switch (renderTextureFormat)
    {
    case 1:
    case 2:
    case 3:
    case 13:
    case 15:
        return true;
    default:
        return false;
    }
}
