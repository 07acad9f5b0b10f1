#pragma once
// The levels of a texture upload the Metal device takes from the data it is given: levels past the skipped
// ones, each whole inside the data, at most down to 1 x 1; the first that does not fit ends the walk with a
// reason.
#include <cstdint>
#include <string>
#include <vector>

const int kMetalMaxTextureSize = 16384;

struct MetalTextureLevel
{
    uint32_t offset = 0; // in the data
    uint32_t bytes = 0;
    int width = 0, height = 0;
};

// False with the reason when a level the upload names lies (partly) outside the data; the levels before it
// are answered either way.
bool WalkMetalTextureLevels(int width, int height, int format, int mipCount, int skipLevels, uint64_t dataSize,
                            std::vector<MetalTextureLevel>& levels, std::string& reason);
