#include "Runtime/GfxDevice/Metal/MetalTextureLevels.h"

#include <algorithm>

#include "Runtime/Textures/TextureFormat.h"

bool WalkMetalTextureLevels(int width, int height, int format, int mipCount, int skipLevels, uint64_t dataSize,
                            std::vector<MetalTextureLevel>& levels, std::string& reason)
{
    levels.clear();
    reason.clear();
    // Metal's largest 2D texture is 16384 on a side; larger sizes also overflow the level sizes.
    if (width <= 0 || height <= 0 || width > kMetalMaxTextureSize || height > kMetalMaxTextureSize || mipCount <= 0 ||
        !IsValidTextureFormat(TextureFormat(format)))
    {
        reason = "no levels: size " + std::to_string(width) + "x" + std::to_string(height) + ", " +
                 std::to_string(mipCount) + " levels, format " + std::to_string(format);
        return false;
    }
    // A chain ends at 1 x 1: a larger count names levels no texture has.
    mipCount = std::min(mipCount, CalculateMipCount(width, height, 1));
    auto sideOf = [](int side, int level) { return std::max(side >> std::min(level, 30), 1); };
    // A texture keeps at least one level, whatever is skipped, and quality skips stop above 8 pixels.
    int skip = std::clamp(skipLevels, 0, mipCount - 1);
    while (skip > 0 && (sideOf(width, skip) < 8 || sideOf(height, skip) < 8))
        --skip;
    // Levels larger than the device's largest texture are skipped too.
    while (skip < mipCount && (sideOf(width, skip) > kMetalLargestTexture || sideOf(height, skip) > kMetalLargestTexture))
        ++skip;
    uint64_t offset = 0;
    for (int level = 0; level < mipCount; ++level)
    {
        const int levelWidth = sideOf(width, level);
        const int levelHeight = sideOf(height, level);
        const uint64_t bytes = ImageByteSize64(levelWidth, levelHeight, TextureFormat(format));
        if (offset + bytes > dataSize)
        {
            reason = "level " + std::to_string(level) + " (" + std::to_string(bytes) + " bytes at " +
                     std::to_string(offset) + ") lies past the " + std::to_string(dataSize) + " bytes given";
            return false;
        }
        if (level >= skip)
            levels.push_back(MetalTextureLevel{uint32_t(offset), uint32_t(bytes), levelWidth, levelHeight});
        offset += bytes;
    }
    if (levels.empty())
        levels.push_back(MetalTextureLevel{0, 0, 1, 1, true});
    return true;
}

bool WalkMetalCubeLevels(int size, int format, int mipCount, int faceBytes, uint64_t dataSize,
                         std::vector<MetalTextureLevel>& levels, std::string& reason)
{
    levels.clear();
    reason.clear();
    if (size <= 0 || size > kMetalMaxTextureSize || mipCount <= 0 || faceBytes <= 0 ||
        !IsValidTextureFormat(TextureFormat(format)))
    {
        reason = "no faces: size " + std::to_string(size) + ", " + std::to_string(mipCount) + " levels, " +
                 std::to_string(faceBytes) + " bytes a face, format " + std::to_string(format);
        return false;
    }
    // Levels below the smallest edge are not uploaded.
    const int smallest = format == kTexFormatPVRTC_RGB4 || format == kTexFormatPVRTC_RGBA4 ? 16 : std::max(MinMipSizeOf(TextureFormat(format)), 1);
    const int smallChain = CalculateMipCount(smallest, smallest, 1);
    const int count = std::min(mipCount < smallChain ? 1 : mipCount - smallChain + 1, CalculateMipCount(size, size, 1));
    for (int face = 0; face < 6; ++face)
    {
        uint64_t offset = uint64_t(face) * uint64_t(faceBytes);
        const uint64_t end = std::min(offset + uint64_t(faceBytes), dataSize);
        for (int level = 0; level < count; ++level)
        {
            const int side = std::max(size >> std::min(level, 30), 1);
            const uint64_t bytes = ImageByteSize64(side, side, TextureFormat(format));
            if (offset + bytes > end)
            {
                reason = "face " + std::to_string(face) + " level " + std::to_string(level) + " (" + std::to_string(bytes) +
                         " bytes at " + std::to_string(offset) + ") lies past its face or the " + std::to_string(dataSize) +
                         " bytes given";
                return false;
            }
            levels.push_back(MetalTextureLevel{uint32_t(offset), uint32_t(bytes), side, side, false, level, face});
            offset += bytes;
        }
    }
    return true;
}

bool WalkMetalVolumeLevels(int width, int height, int depth, int format, int mipCount, uint64_t dataSize,
                           std::vector<MetalTextureLevel>& levels, std::string& reason)
{
    levels.clear();
    reason.clear();
    // Only uncompressed formats make 3D textures.
    if (width <= 0 || height <= 0 || depth <= 0 || width > kMetalMaxTextureSize || height > kMetalMaxTextureSize ||
        depth > kMetalMaxTextureSize || mipCount <= 0 || !IsValidTextureFormat(TextureFormat(format)) ||
        IsCompressedTextureFormat(TextureFormat(format)))
    {
        reason = "no levels: size " + std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth) +
                 ", " + std::to_string(mipCount) + " levels, format " + std::to_string(format);
        return false;
    }
    auto sideOf = [](int side, int level) { return std::max(side >> std::min(level, 30), 1); };
    // A chain ends at 1 x 1 x 1.
    mipCount = std::min(mipCount, CalculateMipCount(width, height, depth));
    uint64_t offset = 0;
    for (int level = 0; level < mipCount; ++level)
    {
        const int levelWidth = sideOf(width, level), levelHeight = sideOf(height, level), levelDepth = sideOf(depth, level);
        const uint64_t bytes = ImageByteSize64(levelWidth, levelHeight, TextureFormat(format)) * uint64_t(levelDepth);
        if (offset + bytes > dataSize)
        {
            reason = "level " + std::to_string(level) + " (" + std::to_string(bytes) + " bytes at " +
                     std::to_string(offset) + ") lies past the " + std::to_string(dataSize) + " bytes given";
            return false;
        }
        if (levelWidth <= kMetalLargestVolume && levelHeight <= kMetalLargestVolume && levelDepth <= kMetalLargestVolume)
        {
            MetalTextureLevel answer{uint32_t(offset), uint32_t(bytes), levelWidth, levelHeight};
            answer.depth = levelDepth;
            levels.push_back(answer);
        }
        offset += bytes;
    }
    if (levels.empty())
        levels.push_back(MetalTextureLevel{0, 0, 1, 1, true});
    return true;
}
