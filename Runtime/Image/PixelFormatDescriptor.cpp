#include "Runtime/Image/PixelFormatDescriptor.h"

namespace
{
// Alpha8 is the one luminance/alpha layout textures carry: luminance mask 0, alpha 0xFF.
PixelFormatDescriptor MakeAlpha8Descriptor()
{
    PixelFormatDescriptor d = MakePixelFormatDescriptor(8, 0, 0, 0, 0xFF);
    d.flags = kPixelFormatInteger | kPixelFormatLuminanceAlpha | 8;
    return d;
}

struct FormatDescriptors
{
    PixelFormatDescriptor table[kTexFormatCount] = {};

    FormatDescriptors()
    {
        table[kTexFormatAlpha8] = MakeAlpha8Descriptor();
        table[kTexFormatARGB4444] = MakePixelFormatDescriptor(16, 0x0F00, 0x00F0, 0x000F, 0xF000);
        table[kTexFormatRGB24] = MakePixelFormatDescriptor(24, 0xFF, 0xFF00, 0xFF0000, 0);
        table[kTexFormatRGBA32] = MakePixelFormatDescriptor(32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
        table[kTexFormatARGB32] = MakePixelFormatDescriptor(32, 0xFF00, 0xFF0000, 0xFF000000, 0xFF);
        table[kTexFormatARGBFloat] = MakePixelFormatDescriptor(128, 2, 4, 8, 1, kPixelFormatFloat);
        table[kTexFormatRGB565] = MakePixelFormatDescriptor(16, 0xF800, 0x07E0, 0x001F, 0);
        table[kTexFormatBGR24] = MakePixelFormatDescriptor(24, 0xFF0000, 0xFF00, 0xFF, 0);
        table[kTexFormatRGBA4444] = MakePixelFormatDescriptor(16, 0xF000, 0x0F00, 0x00F0, 0x000F);
        table[kTexFormatBGRA32] = MakePixelFormatDescriptor(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
        table[kTexFormatRGBAHalf] = MakePixelFormatDescriptor(64, 1, 2, 4, 8, kPixelFormatHalf);
    }
};

const PixelFormatDescriptor kNoDescriptor = {};

uint8_t CountBits(uint32_t mask)
{
    return static_cast<uint8_t>(__builtin_popcount(mask));
}
} // namespace

PixelFormatDescriptor MakePixelFormatDescriptor(int bitsPerPixel, uint32_t redMask, uint32_t greenMask,
                                                uint32_t blueMask, uint32_t alphaMask, uint32_t kind)
{
    PixelFormatDescriptor d = {};
    d.flags = kind | kPixelFormatColorFamily | static_cast<uint32_t>(bitsPerPixel);
    d.redMask = redMask;
    d.greenMask = greenMask;
    d.blueMask = blueMask;
    d.alphaMask = alphaMask;
    const uint32_t masks[4] = {blueMask, greenMask, redMask, alphaMask};
    for (int slot = 0; slot < 4; ++slot)
    {
        d.channelBits[slot] = CountBits(masks[slot]);
        d.channelTopBit[slot] = static_cast<int8_t>(HighestBit(masks[slot]));
    }
    return d;
}

const PixelFormatDescriptor& GetPixelFormatDescriptor(TextureFormat format)
{
    static const FormatDescriptors descriptors;
    return format < kTexFormatCount ? descriptors.table[format] : kNoDescriptor;
}
