#pragma once
// Filling chosen channels of an image with one colour, turning an image upside down in place, and
// copying a whole image into another at a position with clipping.
#include <cstdint>

#include "Runtime/Image/ImageRef.h"

// Columns x to x + width - 1, rows y to y + height - 1.
struct RectInt
{
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// Channel selection of a clear.
enum ClearImageFlags
{
    kClearImageColor = 1, // R, G and B, or the luminance of the luminance/alpha family
    kClearImageAlpha = 2,
    kClearImageAll = 3
};

// The canonical 8-8-8-8 layout of clear colours: A << 24 | R << 16 | G << 8 | B.
const PixelFormatDescriptor& GetClearColorFormat();

// Integer layouts only; float and half images are refused with an error.
void ClearImageRef(const ImageRef& image, uint32_t color, uint32_t selection);
void FlipImageRefY(const ImageRef& image);
// Places src with its first pixel at (x, y) of dst, clipped, converting when the layouts differ.
void BlitImageRefAt(const ImageRef& dst, int32_t x, int32_t y, const ImageRef& src);

// True and the overlap in result when a and b overlap.
bool IntersectRectInt(RectInt& result, const RectInt& a, const RectInt& b);
