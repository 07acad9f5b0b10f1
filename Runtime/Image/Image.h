#pragma once
// PixelImage, a view of one level of pixel memory that somebody else owns, and Image, the same record
// owning its memory. Row 0 is the bottom row of the picture; the image library, which calls the first
// row in memory its top row, works on the same memory without flipping.
#include <cstdint>

#include "Runtime/Image/ImageRef.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Textures/TextureFormat.h"

class PixelImage
{
public:
    PixelImage() = default;
    // The view keeps pixels only for a positive size and a format the image library addresses.
    PixelImage(int width, int height, int rowBytes, TextureFormat format, void* pixels);

    TextureFormat GetFormat() const { return m_Format; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetRowBytes() const { return m_RowBytes; }
    uint8_t* GetImageData() const { return m_Pixels; }
    bool IsEmpty() const { return m_Pixels == nullptr; }
    uint8_t* GetRowPtr(int row) const { return m_Pixels + static_cast<int64_t>(row) * m_RowBytes; }

    // The image reference the image library works on.
    ImageRef GetImageRef() const;

    // This image is the destination of each operation.
    void BlitImage(const PixelImage& source, BlitMode mode = kBlitNoScale);
    void BlitImageAt(int x, int y, const PixelImage& source);
    void FlipImageY();
    // clearFlags: bit 0 the colour channels, bit 1 alpha.
    void ClearImage(const ColorRGBA32& color, uint32_t clearFlags = 3);
    // A view of the rectangle clipped to the image.
    PixelImage GetSubImage(int x, int y, int width, int height) const;

protected:
    TextureFormat m_Format = kTexFormatNone;
    int m_Width = 0;
    int m_Height = 0;
    int m_RowBytes = 0;
    uint8_t* m_Pixels = nullptr;
};

// Owns a 16-aligned buffer of height * rowBytes bytes plus 16 spare bytes, rowBytes being width times
// the format's bytes per pixel. No buffer for an unaddressable format, a non-positive size, or a size
// whose buffer cannot be had (the last is logged).
class Image : public PixelImage
{
public:
    Image() = default;
    Image(int width, int height, TextureFormat format);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Keeps the buffer when its capacity equals the new one or, unless exactOnly, is large enough.
    // Pixel contents are not converted.
    void SetImageSize(int width, int height, TextureFormat format, bool exactOnly = false);
    // Converts the contents into a new buffer of the given size and format.
    void ReformatImage(int width, int height, TextureFormat format, BlitMode mode = kBlitNoScale);

private:
    void Allocate(int width, int height, TextureFormat format);
    void Release();
    int64_t GetCapacity() const;
};

// Fills levels 1.. of a full mip chain of an uncompressed format in place from level 0.
void GenerateMipLevels(uint8_t* pixels, int width, int height, int depth, TextureFormat format);
// Fills the columns right of usedWidth and the rows above usedHeight by edge replication.
void PadImageEdges(PixelImage& image, int usedWidth, int usedHeight);
