#include "Runtime/Image/ImagePixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Image/Image.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
const char* const kUnsupportedRead =
    "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8 or DXT";
const char* const kUnsupportedWrite = "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8";
const ColorRGBA32 kOpaqueWhite(255, 255, 255, 255);

bool IsDXT(TextureFormat format)
{
    return format == kTexFormatDXT1 || format == kTexFormatDXT3 || format == kTexFormatDXT5;
}

int DXTBlockBytes(TextureFormat format)
{
    return format == kTexFormatDXT1 ? 8 : 16;
}

int WrapOrClamp(int64_t coordinate, int size, bool clamp)
{
    if (size <= 0)
        return 0;
    if (clamp)
        return static_cast<int>(std::clamp<int64_t>(coordinate, 0, size - 1));
    const int64_t r = coordinate % size;
    return static_cast<int>(r < 0 ? r + size : r);
}

// Floor of a script's coordinate as a 64-bit integer, defined for every float.
int64_t FloorCoordinate(float value)
{
    if (!(value == value))
        return 0;
    const double f = std::floor(static_cast<double>(value));
    return static_cast<int64_t>(std::clamp(f, -4.0e18, 4.0e18));
}

float ByteToFloat(uint8_t value)
{
    return static_cast<float>(value) / 255.0F;
}

ColorRGBAf ToFloat(const ColorRGBA32& c)
{
    return ColorRGBAf(ByteToFloat(c.r), ByteToFloat(c.g), ByteToFloat(c.b), ByteToFloat(c.a));
}

uint8_t Widen5(uint32_t v)
{
    return static_cast<uint8_t>((v << 3) | (v >> 2));
}

uint8_t Widen6(uint32_t v)
{
    return static_cast<uint8_t>((v << 2) | (v >> 4));
}

// One pixel of an uncompressed format as 8-bit RGBA; false for formats not read here.
bool ReadPixel32(const uint8_t* p, TextureFormat format, ColorRGBA32& out)
{
    switch (format)
    {
    case kTexFormatAlpha8:
        out = ColorRGBA32(255, 255, 255, p[0]);
        return true;
    case kTexFormatRGB24:
        out = ColorRGBA32(p[0], p[1], p[2], 255);
        return true;
    case kTexFormatRGBA32:
        out = ColorRGBA32(p[0], p[1], p[2], p[3]);
        return true;
    case kTexFormatARGB32:
        out = ColorRGBA32(p[1], p[2], p[3], p[0]);
        return true;
    case kTexFormatBGRA32:
        out = ColorRGBA32(p[2], p[1], p[0], p[3]);
        return true;
    case kTexFormatRGB565: {
        const uint32_t w = p[0] | (p[1] << 8);
        out = ColorRGBA32(Widen5(w >> 11), Widen6((w >> 5) & 63), Widen5(w & 31), 255);
        return true;
    }
    // A nibble in the low half of a byte is widened by 17; one in the high half keeps its place.
    case kTexFormatARGB4444:
        out = ColorRGBA32(static_cast<uint8_t>((p[1] & 0xF) * 17), static_cast<uint8_t>(p[0] & 0xF0),
                          static_cast<uint8_t>((p[0] & 0xF) * 17), static_cast<uint8_t>(p[1] & 0xF0));
        return true;
    case kTexFormatRGBA4444:
        out = ColorRGBA32(static_cast<uint8_t>(p[1] & 0xF0), static_cast<uint8_t>((p[1] & 0xF) * 17),
                          static_cast<uint8_t>(p[0] & 0xF0), static_cast<uint8_t>((p[0] & 0xF) * 17));
        return true;
    default:
        return false;
    }
}

// Writes one float colour; false for formats not written here.
bool WritePixel(uint8_t* p, TextureFormat format, const ColorRGBAf& c)
{
    switch (format)
    {
    case kTexFormatAlpha8:
        p[0] = NormalizedFloatToByte(c.a);
        return true;
    case kTexFormatRGB24:
        p[0] = NormalizedFloatToByte(c.r);
        p[1] = NormalizedFloatToByte(c.g);
        p[2] = NormalizedFloatToByte(c.b);
        return true;
    case kTexFormatRGBA32:
        p[0] = NormalizedFloatToByte(c.r);
        p[1] = NormalizedFloatToByte(c.g);
        p[2] = NormalizedFloatToByte(c.b);
        p[3] = NormalizedFloatToByte(c.a);
        return true;
    case kTexFormatARGB32:
        p[0] = NormalizedFloatToByte(c.a);
        p[1] = NormalizedFloatToByte(c.r);
        p[2] = NormalizedFloatToByte(c.g);
        p[3] = NormalizedFloatToByte(c.b);
        return true;
    case kTexFormatRGB565: {
        const uint32_t w = (static_cast<uint32_t>(NormalizedFloatToByte(c.r, 31.0F)) << 11) |
                           (static_cast<uint32_t>(NormalizedFloatToByte(c.g, 63.0F)) << 5) |
                           NormalizedFloatToByte(c.b, 31.0F);
        p[0] = static_cast<uint8_t>(w);
        p[1] = static_cast<uint8_t>(w >> 8);
        return true;
    }
    default:
        return false;
    }
}

bool IsWritableFormat(TextureFormat format)
{
    return format == kTexFormatAlpha8 || format == kTexFormatRGB24 || format == kTexFormatRGBA32 ||
           format == kTexFormatARGB32 || format == kTexFormatRGB565;
}

// The float readers take fewer formats than the byte reader.
bool IsBilinearFormat(TextureFormat format)
{
    return format == kTexFormatAlpha8 || format == kTexFormatRGB24 || format == kTexFormatRGBA32 ||
           format == kTexFormatARGB32 || format == kTexFormatBGRA32;
}

bool IsReadableFormat(TextureFormat format)
{
    return IsBilinearFormat(format) || format == kTexFormatRGB565;
}

const uint8_t* PixelAt(const uint8_t* pixels, int width, TextureFormat format, int x, int y)
{
    const size_t pixelSize = static_cast<size_t>(BytesPerPixelOfFormat(format));
    return pixels + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * pixelSize;
}

// Decodes blocks with the software decoder; what it cannot decode reads as opaque white, with a
// warning, so the scratch is always defined.
void DecodeBlocksOrWhite(TextureFormat format, int width, int height, const uint8_t* blocks, uint8_t* rgba)
{
    if (!DecompressTextureBlocks(format, width, height, blocks, width, height, rgba))
        FillUndecodablePixels(format, width, height, width, rgba);
}

ColorRGBA32 ReadDXTPixel(const uint8_t* pixels, int width, TextureFormat format, int x, int y)
{
    const int64_t block = x / 4 + static_cast<int64_t>(y / 4) * std::max(width / 4, 1);
    uint8_t rgba[16 * 4];
    DecodeBlocksOrWhite(format, 4, 4, pixels + block * DXTBlockBytes(format), rgba);
    const uint8_t* p = rgba + ((y % 4) * 4 + (x % 4)) * 4;
    return ColorRGBA32(p[0], p[1], p[2], p[3]);
}

// The rectangle checks; each later failure replaces the text of an earlier one.
bool CheckRectangle(int width, int height, int x, int y, int blockWidth, int blockHeight)
{
    std::string message;
    if (x < 0)
        message = Format("Texture rectangle is out of bounds (%d < 0)", x);
    if (y < 0)
        message = Format("Texture rectangle is out of bounds (%d < 0)", y);
    if (static_cast<int64_t>(x) + blockWidth > width)
        message = Format("Texture rectangle is out of bounds (%d + %d > %d)", x, blockWidth, width);
    if (static_cast<int64_t>(y) + blockHeight > height)
        message = Format("Texture rectangle is out of bounds (%d + %d > %d)", y, blockHeight, height);
    if (message.empty())
        return true;
    ErrorString(message.c_str());
    return false;
}

// DXT rectangles: whole blocks are decoded one block row at a time and the requested pixels copied.
void GetDXTPixels(const uint8_t* pixels, int width, TextureFormat format, int x, int y, int blockWidth, int blockHeight,
                  ColorRGBAf* colors)
{
    const int left = x & ~3;
    const int right = static_cast<int>((static_cast<int64_t>(x) + blockWidth + 3) & ~int64_t(3));
    const int bottom = y & ~3;
    const int top = static_cast<int>((static_cast<int64_t>(y) + blockHeight + 3) & ~int64_t(3));
    const int scratchWidth = right - left;
    const size_t scratchBytes = static_cast<size_t>(scratchWidth) * 4 * 4;
    uint8_t stackScratch[2000];
    uint8_t* scratch = scratchBytes < sizeof(stackScratch)
                           ? stackScratch
                           : static_cast<uint8_t*>(ORVEL_MALLOC_NULL(kMemTexture, scratchBytes));
    if (scratch == nullptr)
    {
        ErrorString("Out of memory reading texture pixels");
        return;
    }
    const int64_t blocksPerRow = std::max(width / 4, 1);
    const int blockBytes = DXTBlockBytes(format);
    for (int blockRowY = bottom; blockRowY < top; blockRowY += 4)
    {
        const uint8_t* blocks = pixels + (blockRowY / 4 * blocksPerRow + left / 4) * blockBytes;
        DecodeBlocksOrWhite(format, scratchWidth, 4, blocks, scratch);
        for (int row = std::max(blockRowY, y); row < std::min(blockRowY + 4, y + blockHeight); ++row)
            for (int column = x; column < x + blockWidth; ++column)
            {
                const uint8_t* p =
                    scratch + (static_cast<size_t>(row - blockRowY) * scratchWidth + (column - left)) * 4;
                colors[static_cast<size_t>(row - y) * blockWidth + (column - x)] =
                    ToFloat(ColorRGBA32(p[0], p[1], p[2], p[3]));
            }
    }
    if (scratch != stackScratch)
        ORVEL_FREE(kMemTexture, scratch);
}
} // namespace

void SetImagePixel(PixelImage& image, int x, int y, bool clamp, const ColorRGBAf& color)
{
    if (image.IsEmpty())
        return;
    if (!IsWritableFormat(image.GetFormat()))
    {
        ErrorString(kUnsupportedWrite);
        return;
    }
    x = WrapOrClamp(x, image.GetWidth(), clamp);
    y = WrapOrClamp(y, image.GetHeight(), clamp);
    WritePixel(image.GetRowPtr(y) + static_cast<size_t>(x) * BytesPerPixelOfFormat(image.GetFormat()),
               image.GetFormat(), color);
}

ColorRGBA32 GetImagePixel32(const uint8_t* pixels, int width, int height, TextureFormat format, bool clamp, int x,
                            int y)
{
    if (pixels == nullptr || width <= 0 || height <= 0)
        return kOpaqueWhite;
    x = WrapOrClamp(x, width, clamp);
    y = WrapOrClamp(y, height, clamp);
    if (IsDXT(format))
        return ReadDXTPixel(pixels, width, format, x, y);
    ColorRGBA32 color;
    if (IsCompressedTextureFormat(format) || !ReadPixel32(PixelAt(pixels, width, format, x, y), format, color))
    {
        ErrorString(kUnsupportedRead);
        return kOpaqueWhite;
    }
    return color;
}

ColorRGBAf GetImagePixelBilinear(const uint8_t* pixels, int width, int height, TextureFormat format, bool clamp,
                                 float u, float v)
{
    const ColorRGBAf white(1.0F, 1.0F, 1.0F, 1.0F);
    if (pixels == nullptr || width <= 0 || height <= 0)
        return white;
    const float x = static_cast<float>(width) * u;
    const float y = static_cast<float>(height) * v;
    const int64_t x0 = FloorCoordinate(x);
    const int64_t y0 = FloorCoordinate(y);
    const float fx = std::isfinite(x) ? x - std::floor(x) : 0.0F;
    const float fy = std::isfinite(y) ? y - std::floor(y) : 0.0F;

    ColorRGBAf s[4]; // (x0, y0), (x0 + 1, y0), (x0, y0 + 1), (x0 + 1, y0 + 1)
    if (IsDXT(format))
    {
        ColorRGBAf block[4];
        if (x0 >= 0 && y0 >= 0 && x0 + 1 < width && y0 + 1 < height &&
            GetImagePixels(pixels, width, height, format, static_cast<int>(x0), static_cast<int>(y0), 2, 2, block))
            std::copy(block, block + 4, s);
        else
            for (int i = 0; i < 4; ++i)
            {
                const int sx = WrapOrClamp(x0 + (i & 1), width, clamp);
                const int sy = WrapOrClamp(y0 + (i >> 1), height, clamp);
                s[i] = ToFloat(ReadDXTPixel(pixels, width, format, sx, sy));
            }
    }
    else if (!IsBilinearFormat(format))
    {
        ErrorString(kUnsupportedRead);
        return white;
    }
    else
        for (int i = 0; i < 4; ++i)
        {
            const int sx = WrapOrClamp(x0 + (i & 1), width, clamp);
            const int sy = WrapOrClamp(y0 + (i >> 1), height, clamp);
            ColorRGBA32 c;
            ReadPixel32(PixelAt(pixels, width, format, sx, sy), format, c);
            s[i] = ToFloat(c);
        }
    return (s[0] * (1.0F - fx) + s[1] * fx) * (1.0F - fy) + (s[2] * (1.0F - fx) + s[3] * fx) * fy;
}

bool GetImagePixels(const uint8_t* pixels, int width, int height, TextureFormat format, int x, int y, int blockWidth,
                    int blockHeight, ColorRGBAf* colors)
{
    if (blockWidth <= 0 || blockHeight <= 0)
    {
        ErrorString("Width and height must be positive");
        return false;
    }
    if (!CheckRectangle(width, height, x, y, blockWidth, blockHeight) || pixels == nullptr || colors == nullptr)
        return false;
    if (IsDXT(format))
    {
        GetDXTPixels(pixels, width, format, x, y, blockWidth, blockHeight, colors);
        return true;
    }
    if (IsCompressedTextureFormat(format) || !IsReadableFormat(format))
    {
        ErrorString(kUnsupportedRead);
        return false;
    }
    for (int row = 0; row < blockHeight; ++row)
        for (int column = 0; column < blockWidth; ++column)
        {
            ColorRGBA32 c;
            ReadPixel32(PixelAt(pixels, width, format, x + column, y + row), format, c);
            colors[static_cast<size_t>(row) * blockWidth + column] = ToFloat(c);
        }
    return true;
}

bool SetImagePixels(uint8_t* pixels, int width, int height, TextureFormat format, int x, int y, int blockWidth,
                    int blockHeight, int arraySize, const ColorRGBAf* colors)
{
    if (IsCompressedTextureFormat(format))
    {
        ErrorString(kUnsupportedWrite);
        return false;
    }
    if (blockWidth <= 0 || blockHeight <= 0)
    {
        ErrorString("Width and height must be positive");
        return false;
    }
    if (arraySize < static_cast<int64_t>(blockWidth) * blockHeight)
    {
        ErrorString("Array size must be at least width*height");
        return false;
    }
    if (x < 0 || y < 0 || static_cast<int64_t>(x) + blockWidth > width ||
        static_cast<int64_t>(y) + blockHeight > height)
    {
        ErrorString("Texture rectangle is out of bounds");
        return false;
    }
    if (!IsWritableFormat(format))
    {
        ErrorString(kUnsupportedWrite);
        return false;
    }
    if (pixels == nullptr || colors == nullptr)
        return false;
    for (int row = 0; row < blockHeight; ++row)
        for (int column = 0; column < blockWidth; ++column)
            WritePixel(const_cast<uint8_t*>(PixelAt(pixels, width, format, x + column, y + row)), format,
                       colors[static_cast<size_t>(row) * blockWidth + column]);
    return true;
}
