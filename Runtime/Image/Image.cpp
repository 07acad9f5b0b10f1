#include "Runtime/Image/Image.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Image/ImageOperations.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

PixelImage::PixelImage(int width, int height, int rowBytes, TextureFormat format, void* pixels)
    : m_Format(format), m_Width(width), m_Height(height), m_RowBytes(rowBytes), m_Pixels(nullptr)
{
    if (pixels != nullptr && width > 0 && height > 0 && IsPixelImageFormat(format))
        m_Pixels = static_cast<uint8_t*>(pixels);
}

ImageRef PixelImage::GetImageRef() const
{
    return ImageRef(m_Width, m_Height, m_RowBytes, GetPixelFormatDescriptor(m_Format), m_Pixels);
}

void PixelImage::BlitImage(const PixelImage& source, BlitMode mode)
{
    if (IsEmpty() || source.IsEmpty())
        return;
    BlitImageRef(GetImageRef(), source.GetImageRef(), mode);
}

void PixelImage::BlitImageAt(int x, int y, const PixelImage& source)
{
    if (IsEmpty() || source.IsEmpty())
        return;
    BlitImageRefAt(GetImageRef(), x, y, source.GetImageRef());
}

void PixelImage::FlipImageY()
{
    if (!IsEmpty())
        FlipImageRefY(GetImageRef());
}

void PixelImage::ClearImage(const ColorRGBA32& color, uint32_t clearFlags)
{
    if (IsEmpty())
        return;
    // Bytes B, G, R, A read as one little-endian word: the clear colour's canonical layout.
    const uint32_t value = (static_cast<uint32_t>(color.a) << 24) | (static_cast<uint32_t>(color.r) << 16) |
                           (static_cast<uint32_t>(color.g) << 8) | color.b;
    ClearImageRef(GetImageRef(), value, clearFlags);
}

PixelImage PixelImage::GetSubImage(int x, int y, int width, int height) const
{
    if (IsEmpty())
        return PixelImage(0, 0, 0, m_Format, nullptr);
    const int64_t left = std::clamp<int64_t>(x, 0, m_Width);
    const int64_t bottom = std::clamp<int64_t>(y, 0, m_Height);
    const int64_t w = std::max<int64_t>(std::min<int64_t>(static_cast<int64_t>(x) + width, m_Width) - left, 0);
    const int64_t h = std::max<int64_t>(std::min<int64_t>(static_cast<int64_t>(y) + height, m_Height) - bottom, 0);
    uint8_t* start = GetRowPtr(static_cast<int>(bottom)) + left * BytesPerPixelOfFormat(m_Format);
    return PixelImage(static_cast<int>(w), static_cast<int>(h), m_RowBytes, m_Format, start);
}

Image::Image(int width, int height, TextureFormat format)
{
    Allocate(width, height, format);
}

Image::~Image()
{
    Release();
}

void Image::Allocate(int width, int height, TextureFormat format)
{
    m_Format = format;
    m_Width = width;
    m_Height = height;
    const int64_t rowBytes = static_cast<int64_t>(width) * BytesPerPixelOfFormat(format);
    m_RowBytes = rowBytes <= INT32_MAX ? static_cast<int>(rowBytes) : 0;
    m_Pixels = nullptr;
    if (width <= 0 || height <= 0 || !IsPixelImageFormat(format))
        return;
    if (rowBytes > INT32_MAX)
    {
        ErrorString(Format("Image of %dx%d pixels is too large", width, height).c_str());
        return;
    }
    const uint64_t bytes = static_cast<uint64_t>(rowBytes) * static_cast<uint64_t>(height) + 16;
    m_Pixels = static_cast<uint8_t*>(ORVEL_MALLOC_NULL(kMemTexture, static_cast<size_t>(bytes)));
    if (m_Pixels == nullptr)
        ErrorString(Format("Could not allocate an image of %dx%d pixels", width, height).c_str());
}

void Image::Release()
{
    if (m_Pixels != nullptr)
        ORVEL_FREE(kMemTexture, m_Pixels);
    m_Pixels = nullptr;
}

int64_t Image::GetCapacity() const
{
    if (m_Pixels == nullptr)
        return 0;
    return static_cast<int64_t>(m_Height) * m_RowBytes + BytesPerPixelOfFormat(m_Format);
}

void Image::SetImageSize(int width, int height, TextureFormat format, bool exactOnly)
{
    const int64_t rowBytes = static_cast<int64_t>(width) * BytesPerPixelOfFormat(format);
    const int64_t needed = static_cast<int64_t>(height) * rowBytes + BytesPerPixelOfFormat(format);
    const int64_t capacity = GetCapacity();
    const bool valid = width > 0 && height > 0 && IsPixelImageFormat(format) && rowBytes <= INT32_MAX;
    if (valid && capacity > 0 && (capacity == needed || (!exactOnly && capacity >= needed)))
    {
        m_Format = format;
        m_Width = width;
        m_Height = height;
        m_RowBytes = static_cast<int>(rowBytes);
        return;
    }
    Release();
    Allocate(width, height, format);
}

void Image::ReformatImage(int width, int height, TextureFormat format, BlitMode mode)
{
    if (width == m_Width && height == m_Height && format == m_Format)
        return;
    Image converted(width, height, format);
    converted.BlitImage(*this, mode);
    Release();
    m_Format = converted.m_Format;
    m_Width = converted.m_Width;
    m_Height = converted.m_Height;
    m_RowBytes = converted.m_RowBytes;
    m_Pixels = converted.m_Pixels;
    converted.m_Pixels = nullptr;
}

void GenerateMipLevels(uint8_t* pixels, int width, int height, int depth, TextureFormat format)
{
    const int bytesPerPixel = BytesPerPixelOfFormat(format);
    if (pixels == nullptr || !IsPixelImageFormat(format) || width <= 0 || height <= 0)
        return;
    int w = width, h = height, d = std::max(depth, 1);
    const int levels = CalculateMipCount(width, height, d);
    uint8_t* current = pixels;
    for (int level = 1; level < levels; ++level)
    {
        const size_t sliceBytes = static_cast<size_t>(w) * h * bytesPerPixel;
        uint8_t* next = current + sliceBytes * d;
        const int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1), nd = std::max(d / 2, 1);
        const size_t nextSliceBytes = static_cast<size_t>(nw) * nh * bytesPerPixel;
        if (d < 2)
            PixelImage(nw, nh, nw * bytesPerPixel, format, next)
                .BlitImage(PixelImage(w, h, w * bytesPerPixel, format, current), kBlitBilinear);
        else
        {
            // Each output slice is the byte-wise average of two input slices, each scaled on its own.
            Image second(nw, nh, format);
            for (int j = 0; j < nd; ++j)
            {
                uint8_t* out = next + nextSliceBytes * j;
                PixelImage output(nw, nh, nw * bytesPerPixel, format, out);
                output.BlitImage(PixelImage(w, h, w * bytesPerPixel, format, current + sliceBytes * (2 * j)),
                                 kBlitBilinear);
                second.BlitImage(PixelImage(w, h, w * bytesPerPixel, format, current + sliceBytes * (2 * j + 1)),
                                 kBlitBilinear);
                const uint8_t* b = second.GetImageData();
                if (b == nullptr)
                    continue;
                for (size_t i = 0; i < nextSliceBytes; ++i)
                    out[i] = static_cast<uint8_t>((out[i] + b[i]) >> 1);
            }
        }
        current = next;
        w = nw;
        h = nh;
        d = nd;
    }
}

void PadImageEdges(PixelImage& image, int usedWidth, int usedHeight)
{
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    if (image.IsEmpty() || usedWidth < 1 || usedHeight < 1 || usedWidth > width || usedHeight > height)
        return;
    const size_t pixelSize = static_cast<size_t>(BytesPerPixelOfFormat(image.GetFormat()));
    for (int y = 0; y < usedHeight; ++y)
    {
        uint8_t* row = image.GetRowPtr(y);
        const uint8_t* edge = row + (usedWidth - 1) * pixelSize;
        for (int x = usedWidth; x < width; ++x)
            std::memcpy(row + x * pixelSize, edge, pixelSize);
    }
    const uint8_t* lastUsedRow = image.GetRowPtr(usedHeight - 1);
    for (int y = usedHeight; y < height; ++y)
        std::memcpy(image.GetRowPtr(y), lastUsedRow, width * pixelSize);
}
