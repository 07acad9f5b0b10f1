#pragma once
// The levels of a texture upload the Metal device takes from the data it is given: levels past the ones skipped
// for quality (never down below 8 pixels) and past those larger than the device's largest texture, each whole
// inside the data, at most down to 1 x 1; the first that does not fit ends the walk with a reason. When every
// level is too large, one constant 1 x 1 level stands for them.
#include <cstdint>
#include <string>
#include <vector>

// Sides above this are refused as bad input (their level sizes would overflow).
const int kMetalMaxTextureSize = 16384;
// The largest texture the device makes (its capabilities' maximum texture size).
const int kMetalLargestTexture = 4096;
// The largest side of a 3D texture the device makes.
const int kMetalLargestVolume = 2048;

struct MetalTextureLevel
{
    uint32_t offset = 0; // in the data
    uint32_t bytes = 0;
    int width = 0, height = 0;
    bool constant = false; // no bytes of the data: one texel of a constant colour
    int level = 0, face = 0; // of a cube texture
    int depth = 1;           // slices of a 3D level, each bytes / depth long
};

// False with the reason when a level the upload names lies (partly) outside the data; the levels before it
// are answered either way.
bool WalkMetalTextureLevels(int width, int height, int format, int mipCount, int skipLevels, uint64_t dataSize,
                            std::vector<MetalTextureLevel>& levels, std::string& reason);

// The levels of a cube upload, face by face (face f's bytes start at f x faceBytes): the chain down to the
// format's smallest level edge (16 for 4-bit PVRTC), each level whole inside its face and the data; false with
// the reason at the first that is not, the levels before it answered.
bool WalkMetalCubeLevels(int size, int format, int mipCount, int faceBytes, uint64_t dataSize,
                         std::vector<MetalTextureLevel>& levels, std::string& reason);

// The levels of a 3D upload: whole levels (every slice) inside the data, halving width, height and depth down
// to 1 x 1 x 1; levels with a side above the largest 3D texture are skipped. False with the reason at the first
// level that does not fit, the levels before it answered; with every level skipped, one constant 1 x 1 x 1.
bool WalkMetalVolumeLevels(int width, int height, int depth, int format, int mipCount, uint64_t dataSize,
                           std::vector<MetalTextureLevel>& levels, std::string& reason);
