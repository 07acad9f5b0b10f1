#pragma once
// The image library's description of a pixel layout: a flags word with the kind and the bits per
// pixel, four channel masks over the pixel read as a little-endian integer (for the float kinds a
// mask names the channel's component: 1 the first, 2 the second, 4 the third, 8 the fourth), and per
// channel its bit width and the index of its top bit.
#include <cstdint>

#include "Runtime/Textures/TextureFormat.h"

enum PixelFormatFlags : uint32_t
{
    kPixelFormatBitsMask = 0xFFF8,
    kPixelFormatInteger = 0x80000000,
    kPixelFormatHalf = 0x40000000,
    kPixelFormatFloat = 0x20000000,
    kPixelFormatColorFamily = 0x10000000,    // masks R, G, B, A
    kPixelFormatLuminanceAlpha = 0x08000000, // the blue mask is the luminance mask
};

// Channel slots of the width and top-bit arrays.
enum PixelFormatChannelSlot
{
    kChannelSlotBlue = 0,
    kChannelSlotGreen = 1,
    kChannelSlotRed = 2,
    kChannelSlotAlpha = 3
};

struct PixelFormatDescriptor
{
    uint32_t flags;
    uint32_t redMask;
    uint32_t greenMask;
    uint32_t blueMask;
    uint32_t alphaMask;
    uint8_t channelBits[4];  // blue, green, red, alpha
    int8_t channelTopBit[4]; // blue, green, red, alpha; -1 for an empty mask

    int GetBitsPerPixel() const { return static_cast<int>(flags & kPixelFormatBitsMask); }
    int GetBytesPerPixel() const { return static_cast<int>((flags >> 3) & 0x1FFF); }
    bool IsInteger() const { return (flags & kPixelFormatInteger) != 0; }
    bool IsHalf() const { return (flags & kPixelFormatHalf) != 0; }
    bool IsFloat() const { return (flags & kPixelFormatFloat) != 0; }
    bool IsLuminanceAlpha() const { return (flags & kPixelFormatLuminanceAlpha) != 0; }
};

// Equal when the flags words and the four masks are equal; widths and positions are not compared.
inline bool operator==(const PixelFormatDescriptor& a, const PixelFormatDescriptor& b)
{
    return a.flags == b.flags && a.redMask == b.redMask && a.greenMask == b.greenMask && a.blueMask == b.blueMask &&
           a.alphaMask == b.alphaMask;
}
inline bool operator!=(const PixelFormatDescriptor& a, const PixelFormatDescriptor& b)
{
    return !(a == b);
}

// Index of the highest set bit, -1 for 0.
inline int HighestBit(uint32_t mask)
{
    return mask == 0 ? -1 : 31 - __builtin_clz(mask);
}

// A colour-family descriptor of the given kind (integer unless told otherwise).
PixelFormatDescriptor MakePixelFormatDescriptor(int bitsPerPixel, uint32_t redMask, uint32_t greenMask,
                                                uint32_t blueMask, uint32_t alphaMask,
                                                uint32_t kind = kPixelFormatInteger);

// The descriptor of a texture format; all fields zero for formats the image library cannot address.
const PixelFormatDescriptor& GetPixelFormatDescriptor(TextureFormat format);
