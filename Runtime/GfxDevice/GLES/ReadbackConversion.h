#pragma once
// RGBA8 pixels read back from the GPU converted into the image formats read-back supports: Alpha8 (1),
// RGB24 (3), RGBA32 (4), ARGB32 (5) and RGB565 (7).
#include <cstdint>

// Bytes per pixel of a supported format; 0 for any other.
int ReadbackBytesPerPixel(int textureFormat);
// Converts one row of width RGBA8 pixels; the format must be supported.
void ConvertRGBA8Row(const uint8_t* source, uint8_t* destination, int width, int textureFormat);
