#include "Runtime/GfxDevice/Metal/MetalTextureLevels.h"

#include <algorithm>

#include "Runtime/Textures/TextureFormat.h"

bool WalkMetalTextureLevels(int width, int height, int format, int mipCount, int skipLevels, uint64_t dataSize,
                            std::vector<MetalTextureLevel>& levels, std::string& reason)
{
    levels.clear();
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
