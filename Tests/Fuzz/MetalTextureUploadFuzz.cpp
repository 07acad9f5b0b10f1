// Fuzzes the Metal device's level walks of 2D, cube and 3D uploads (sizes, formats, level counts and face sizes
// come from bundles): every level answered lies whole inside the data (and a cube level inside its face), there
// are no more than asked for, and a walk reported whole answers levels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/Metal/MetalTextureLevels.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int32_t fields[5] = {};
    uint32_t dataSize = 0;
    if (size < sizeof(fields) + sizeof(dataSize))
        return 0;
    std::memcpy(fields, data, sizeof(fields));
    std::memcpy(&dataSize, data + sizeof(fields), sizeof(dataSize));
    const int width = fields[0], height = fields[1], format = fields[2], mips = fields[3], skip = fields[4];
    std::vector<MetalTextureLevel> levels;
    std::string reason;
    const bool whole = WalkMetalTextureLevels(width, height, format, mips, skip, dataSize, levels, reason);
    // A reason comes exactly with a walk that stopped.
    if (whole != reason.empty())
        std::abort();
    if (mips > 0 && levels.size() > size_t(mips))
        std::abort();
    uint64_t previousEnd = 0;
    for (const MetalTextureLevel& level : levels)
    {
        if (uint64_t(level.offset) + level.bytes > dataSize || level.offset < previousEnd || level.width < 1 ||
            level.height < 1)
            std::abort();
        previousEnd = uint64_t(level.offset) + level.bytes;
    }
    if (whole && levels.empty())
        std::abort();

    // The same fields as a cube upload: the width as the size, the height as the bytes of a face.
    const bool cubeWhole = WalkMetalCubeLevels(width, format, mips, height, dataSize, levels, reason);
    if (cubeWhole != reason.empty() || (cubeWhole && levels.size() % 6 != 0))
        std::abort();
    if (mips > 0 && levels.size() > 6 * size_t(mips))
        std::abort();
    for (const MetalTextureLevel& level : levels)
        if (level.face < 0 || level.face > 5 || uint64_t(level.offset) + level.bytes > dataSize ||
            uint64_t(level.offset) + level.bytes > (uint64_t(level.face) + 1) * uint64_t(height) || level.width < 1 ||
            level.width != level.height)
            std::abort();

    // The same fields as a 3D upload: the skip as the depth.
    const bool volumeWhole = WalkMetalVolumeLevels(width, height, skip, format, mips, dataSize, levels, reason);
    if (volumeWhole != reason.empty() || (volumeWhole && levels.empty()))
        std::abort();
    if (mips > 0 && levels.size() > size_t(mips))
        std::abort();
    previousEnd = 0;
    for (const MetalTextureLevel& level : levels)
    {
        if (uint64_t(level.offset) + level.bytes > dataSize || level.offset < previousEnd || level.width < 1 ||
            level.height < 1 || level.depth < 1 || (!level.constant && level.bytes % uint32_t(level.depth) != 0) ||
            level.width > kMetalLargestVolume || level.height > kMetalLargestVolume || level.depth > kMetalLargestVolume)
            std::abort();
        previousEnd = uint64_t(level.offset) + level.bytes;
    }
    return 0;
}
