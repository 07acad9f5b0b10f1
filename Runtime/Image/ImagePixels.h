#pragma once
// Pixel readers and writers over one image level, behind the scripts' pixel calls. With clamp set a
// coordinate outside the image is clamped into it, otherwise it wraps. Refusals are logged as errors
// and leave the image untouched; the single-pixel readers answer opaque white for what they cannot read.
#include <cstdint>

#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Textures/TextureFormat.h"

class PixelImage;

void SetImagePixel(PixelImage& image, int x, int y, bool clamp, const ColorRGBAf& color);
ColorRGBA32 GetImagePixel32(const uint8_t* pixels, int width, int height, TextureFormat format, bool clamp, int x,
                            int y);
// Bilinear sample at normalised coordinates, without a half-pixel offset.
ColorRGBAf GetImagePixelBilinear(const uint8_t* pixels, int width, int height, TextureFormat format, bool clamp,
                                 float u, float v);
// A rectangle row by row into blockWidth * blockHeight colours.
bool GetImagePixels(const uint8_t* pixels, int width, int height, TextureFormat format, int x, int y, int blockWidth,
                    int blockHeight, ColorRGBAf* colors);
bool SetImagePixels(uint8_t* pixels, int width, int height, TextureFormat format, int x, int y, int blockWidth,
                    int blockHeight, int arraySize, const ColorRGBAf* colors);
