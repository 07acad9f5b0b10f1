#pragma once
// The stored form of a texture drawn by the sample builder.
#include <cstdint>
#include <vector>

// An RGBA32 texture of the name from rows of pixels, bottom first (empty when they do not fill it); sampled
// bilinearly, or nearest-texel with pointFilter; repeating, or clamped to its edges with clampWrap.
std::vector<uint8_t> RgbaTextureBody(const char* name, int width, int height, const std::vector<uint8_t>& bottomUp,
                                     bool pointFilter = false, bool clampWrap = false);
