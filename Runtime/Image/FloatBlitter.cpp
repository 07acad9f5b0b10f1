#include "Runtime/Image/FloatBlitter.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Image/Blitter.h"
#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Image/HalfFloat.h"
#include "Runtime/Utilities/Log.h"

namespace
{
const char* const kDifferentFormats = "Bilinear floating-point blitter is not supported for different pixel formats";
const char* const kOnlyRGBAFloat = "Bilinear floating-point blitter is only supported for RGBA float formats";

enum PixelKind
{
    kKindOther,
    kKindInteger,
    kKindHalf,
    kKindFloat
};

PixelKind KindOf(const PixelFormatDescriptor& format)
{
    const int bytes = format.GetBytesPerPixel();
    if (format.IsInteger())
        return bytes >= 1 && bytes <= 4 ? kKindInteger : kKindOther;
    if (format.IsHalf())
        return bytes >= 2 ? kKindHalf : kKindOther;
    if (format.IsFloat())
        return bytes >= 4 ? kKindFloat : kKindOther;
    return kKindOther;
}

float FloatFromBits(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// The single-precision value nearest to 1/255; 255 times it is exactly 1.
const float kInverse255 = FloatFromBits(0x3B808081);

// A float or half image's component of a channel: its byte offset inside the pixel, or -1 when the
// layout lacks the channel (or the mask names a component outside the pixel).
int ComponentOffset(const PixelFormatDescriptor& format, uint32_t mask, int componentSize)
{
    const int top = HighestBit(mask);
    if (top < 0 || (top + 1) * componentSize > format.GetBytesPerPixel())
        return -1;
    return top * componentSize;
}

// An integer image's byte of a channel (the byte holding its top bit), or -1.
int ChannelByte(const PixelFormatDescriptor& format, uint32_t mask)
{
    const int top = HighestBit(mask);
    if (top < 0 || top / 8 >= format.GetBytesPerPixel())
        return -1;
    return top / 8;
}

float ReadComponent(const uint8_t* component, bool half)
{
    if (half)
    {
        uint16_t h;
        std::memcpy(&h, component, 2);
        return HalfToFloat(h);
    }
    float f;
    std::memcpy(&f, component, 4);
    return f;
}

void WriteComponent(uint8_t* component, bool half, float value)
{
    if (half)
    {
        const uint16_t h = FloatToHalfRounded(value);
        std::memcpy(component, &h, 2);
    }
    else
        std::memcpy(component, &value, 4);
}

// The four layouts with one byte per channel, read and written directly.
bool IsByteChannelLayout(const PixelFormatDescriptor& format)
{
    return format == GetPixelFormatDescriptor(kTexFormatBGRA32) ||
           format == GetPixelFormatDescriptor(kTexFormatARGB32) ||
           format == GetPixelFormatDescriptor(kTexFormatBGR24) || format == GetPixelFormatDescriptor(kTexFormatRGB24);
}

// Byte offsets of R, G, B and A inside a pixel, -1 for a channel the layout lacks: the byte holding
// the channel's top bit for integer layouts, the channel's component for float and half ones.
struct ChannelPlaces
{
    int offsets[4];
};

ChannelPlaces PlacesOf(const PixelFormatDescriptor& format)
{
    const uint32_t masks[4] = {format.redMask, format.greenMask, format.blueMask, format.alphaMask};
    ChannelPlaces places;
    for (int c = 0; c < 4; ++c)
        places.offsets[c] = format.IsInteger() ? ChannelByte(format, masks[c])
                                               : ComponentOffset(format, masks[c], format.IsHalf() ? 2 : 4);
    return places;
}

// Calls write(destination channel, source channel or null when the source lacks it) for every channel
// the destination has, over the overlapping top-left region.
template <class Write>
void ForEachChannel(const ImageRef& dst, const ImageRef& src, Write write)
{
    const int width = std::min(dst.width, src.width);
    const int height = std::min(dst.height, src.height);
    const size_t dstPixel = static_cast<size_t>(dst.format.GetBytesPerPixel());
    const size_t srcPixel = static_cast<size_t>(src.format.GetBytesPerPixel());
    const ChannelPlaces to = PlacesOf(dst.format);
    const ChannelPlaces from = PlacesOf(src.format);
    for (int y = 0; y < height; ++y)
    {
        const uint8_t* s = src.GetRow(y);
        uint8_t* d = dst.GetRow(y);
        for (int x = 0; x < width; ++x, s += srcPixel, d += dstPixel)
            for (int c = 0; c < 4; ++c)
                if (to.offsets[c] >= 0)
                    write(d + to.offsets[c], from.offsets[c] >= 0 ? s + from.offsets[c] : nullptr);
    }
}

// Integer bytes (a byte-channel layout) into float or half components; a missing channel reads 255.
void BytesToFloat(const ImageRef& dst, const ImageRef& src)
{
    const bool half = dst.format.IsHalf();
    ForEachChannel(dst, src, [half](uint8_t* d, const uint8_t* s) {
        WriteComponent(d, half, static_cast<float>(s != nullptr ? *s : 255) * kInverse255);
    });
}

// Float or half components into integer bytes (a byte-channel layout); a missing channel gives 255.
void FloatToBytes(const ImageRef& dst, const ImageRef& src)
{
    const bool half = src.format.IsHalf();
    ForEachChannel(dst, src, [half](uint8_t* d, const uint8_t* s) {
        *d = s != nullptr ? NormalizedFloatToByte(ReadComponent(s, half)) : 255;
    });
}
} // namespace

void ConvertIntegerToFloatImage(const ImageRef& dst, const ImageRef& src)
{
    if (dst.IsEmpty() || src.IsEmpty())
        return;
    if (IsByteChannelLayout(src.format))
    {
        BytesToFloat(dst, src);
        return;
    }
    ScratchImage scratch(src.width, src.height, GetPixelFormatDescriptor(kTexFormatBGRA32));
    if (scratch.IsEmpty())
        return;
    BlitImageRef(scratch, src, kBlitNoScale);
    BytesToFloat(dst, scratch);
}

void ConvertFloatToIntegerImage(const ImageRef& dst, const ImageRef& src)
{
    if (dst.IsEmpty() || src.IsEmpty())
        return;
    if (IsByteChannelLayout(dst.format))
    {
        FloatToBytes(dst, src);
        return;
    }
    ScratchImage scratch(std::min(dst.width, src.width), std::min(dst.height, src.height),
                         GetPixelFormatDescriptor(kTexFormatBGRA32));
    if (scratch.IsEmpty())
        return;
    FloatToBytes(scratch, src);
    BlitImageRef(dst, scratch, kBlitNoScale);
}

void ConvertFloatImage(const ImageRef& dst, const ImageRef& src)
{
    if (dst.IsEmpty() || src.IsEmpty())
        return;
    const bool dstHalf = dst.format.IsHalf();
    const bool srcHalf = src.format.IsHalf();
    ForEachChannel(dst, src, [dstHalf, srcHalf](uint8_t* d, const uint8_t* s) {
        if (s == nullptr) // a missing channel is 1.0
            WriteComponent(d, dstHalf, 1.0F);
        else if (dstHalf == srcHalf) // same kind: bit for bit
            std::memcpy(d, s, dstHalf ? 2 : 4);
        else
            WriteComponent(d, dstHalf, ReadComponent(s, srcHalf));
    });
}

bool BilinearBlitFloat(const ImageRef& dst, const ImageRef& src)
{
    if (dst.format != src.format)
    {
        ErrorString(kDifferentFormats);
        return false;
    }
    if (dst.format.GetBitsPerPixel() != 128 || !dst.format.IsFloat())
    {
        ErrorString(kOnlyRGBAFloat);
        return false;
    }
    if (dst.IsEmpty() || src.IsEmpty())
        return true;
    const BlitAxis xs = BilinearScaleAxis(src.width, dst.width);
    const BlitAxis ys = BilinearScaleAxis(src.height, dst.height);
    uint32_t y = ys.start;
    for (int32_t j = 0; j < dst.height; ++j, y += ys.step)
    {
        const int32_t row = std::min(static_cast<int32_t>(y >> 16), src.height - 1);
        const uint8_t* row0 = src.GetRow(row);
        const uint8_t* row1 = row + 1 < src.height ? src.GetRow(row + 1) : row0;
        const float u = static_cast<float>(y & 0xFFFF) * (1.0F / 65536.0F);
        const float v = 1.0F - u;
        uint8_t* out = dst.GetRow(j);
        uint32_t x = xs.start;
        for (int32_t i = 0; i < dst.width; ++i, x += xs.step, out += 16)
        {
            const size_t k0 = x >> 16;
            const size_t k1 = k0 + 1 < static_cast<size_t>(src.width) ? k0 + 1 : k0;
            const float w = static_cast<float>(x & 0xFFFF) * (1.0F / 65536.0F);
            const float a = 1.0F - w;
            float p00[4], p01[4], p10[4], p11[4], result[4];
            std::memcpy(p00, row0 + k0 * 16, 16);
            std::memcpy(p01, row0 + k1 * 16, 16);
            std::memcpy(p10, row1 + k0 * 16, 16);
            std::memcpy(p11, row1 + k1 * 16, 16);
            for (int c = 0; c < 4; ++c)
            {
                const float top = p00[c] * a + p01[c] * w;
                const float bottom = p10[c] * a + p11[c] * w;
                result[c] = v * top + u * bottom;
            }
            std::memcpy(out, result, 16);
        }
    }
    return true;
}

bool BilinearBlitHalf(const ImageRef& dst, const ImageRef& src)
{
    // No half-float layout is 128 bits wide, so there is nothing it can filter.
    ErrorString(dst.format == src.format ? kOnlyRGBAFloat : kDifferentFormats);
    return false;
}

void FloatBlitImageRef(const ImageRef& dst, const ImageRef& src, BlitMode mode)
{
    if (dst.IsEmpty() || src.IsEmpty())
        return;
    const PixelKind dstKind = KindOf(dst.format);
    const PixelKind srcKind = KindOf(src.format);
    if (dstKind == kKindOther || srcKind == kKindOther)
        return;
    const bool scaling =
        (dst.width != src.width || dst.height != src.height) && (mode == kBlitPointScale || mode == kBlitBilinear);
    if (scaling &&
        (std::max(src.width, dst.width) > kMaxScaledBlitSize || std::max(src.height, dst.height) > kMaxScaledBlitSize))
    {
        ErrorString("Scaled blits need images smaller than 32768 pixels on each side");
        return;
    }

    if (srcKind == kKindInteger && dstKind != kKindInteger)
    {
        if (!scaling)
        {
            ConvertIntegerToFloatImage(dst, src);
            return;
        }
        ScratchImage scratch(src.width, src.height, dst.format);
        if (scratch.IsEmpty())
            return;
        ConvertIntegerToFloatImage(scratch, src);
        if (dstKind == kKindFloat)
            BilinearBlitFloat(dst, scratch);
        else
            BilinearBlitHalf(dst, scratch);
        return;
    }
    if (srcKind != kKindInteger && dstKind == kKindInteger)
    {
        if (!scaling)
        {
            ConvertFloatToIntegerImage(dst, src);
            return;
        }
        ScratchImage scratch(dst.width, dst.height, src.format);
        if (scratch.IsEmpty())
            return;
        const bool scaled = srcKind == kKindFloat ? BilinearBlitFloat(scratch, src) : BilinearBlitHalf(scratch, src);
        if (scaled)
            ConvertFloatToIntegerImage(dst, scratch);
        return;
    }
    if (srcKind == kKindInteger) // both integer: not a float blit
        return;
    if (!scaling)
        ConvertFloatImage(dst, src);
    else if (srcKind == kKindHalf && dstKind == kKindHalf)
        BilinearBlitHalf(dst, src);
    else if (srcKind == kKindFloat && dstKind == kKindFloat)
        BilinearBlitFloat(dst, src);
    else
        ErrorString(kDifferentFormats);
}
