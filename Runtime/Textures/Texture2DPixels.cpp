// Pixel reads and writes of a 2D texture's kept pixels, resizing, and pushing changes to the device.
#include <algorithm>

#include "Runtime/Image/Image.h"
#include "Runtime/Image/ImagePixels.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
const ColorRGBAf kOpaqueWhite(1.0f, 1.0f, 1.0f, 1.0f);
} // namespace

void Texture2D::Apply(bool updateMipMaps, bool makeNoLongerReadable)
{
    if (makeNoLongerReadable)
    {
        m_IsReadable = false;
        m_MadeUnreadableByScript = true;
    }
    if (!IsCompressedTextureFormat(m_TextureFormat) && updateMipMaps)
        RegenerateAndUpload();
    else
        UploadKeepingMips();
}

bool Texture2D::CheckReadable()
{
    if (m_ImageData != nullptr)
        return true;
    if (m_IsReadable)
        ErrorString(Format("Texture '%s' has no data", GetName()).c_str());
    else
        ErrorString(Format("Texture '%s' is not readable, the texture memory can not be accessed from scripts. You "
                           "can make the texture readable in the Texture Import Settings.",
                           GetName())
                        .c_str());
    return false;
}

bool Texture2D::IsValidImageIndex(int imageIndex, const char* operation)
{
    if (imageIndex >= 0 && imageIndex < m_ImageCount)
        return true;
    ErrorString(Format("%s called on an undefined image (valid values are 0 - %d", operation, m_ImageCount - 1).c_str());
    return false;
}

bool Texture2D::GetWritePixelImage(PixelImage& image, int imageIndex, int mipLevel)
{
    if (m_ImageData == nullptr || IsCompressedTextureFormat(m_TextureFormat) || imageIndex < 0 ||
        imageIndex >= m_ImageCount || mipLevel < 0 || mipLevel >= CountDataMipLevels())
        return false;
    const int width = MipLevelEdge(m_Width, mipLevel);
    const int height = MipLevelEdge(m_Height, mipLevel);
    image = PixelImage(width, height, RowBytesOf(width, m_TextureFormat), m_TextureFormat,
                       GetImageDataOf(imageIndex, mipLevel));
    return !image.IsEmpty();
}

void Texture2D::SetPixel(int imageIndex, int x, int y, const ColorRGBAf& color)
{
    if (!CheckReadable())
        return;
    if (!IsValidImageIndex(imageIndex, "SetPixel"))
        return;
    PixelImage image;
    if (GetWritePixelImage(image, imageIndex, 0))
        SetImagePixel(image, x, y, m_TextureSettings.m_WrapMode == kTexWrapClamp, color);
    else if (IsCompressedTextureFormat(m_TextureFormat))
        ErrorString("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8");
    else
        ErrorString("Unable to retrieve image reference");
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, int colorCount, const ColorRGBAf* colors,
                          int mipLevel, int imageIndex)
{
    if (blockWidth == 0 || blockHeight == 0)
        return;
    if (!CheckReadable())
        return;
    // The stored levels, not the device's: a device-sized chain can have a level the data does not.
    if (mipLevel < 0 || mipLevel >= CountDataMipLevels())
    {
        ErrorString("Invalid mip level");
        return;
    }
    if (!IsValidImageIndex(imageIndex, "SetPixels"))
        return;
    SetImagePixels(GetImageDataOf(imageIndex, mipLevel), MipLevelEdge(m_Width, mipLevel),
                   MipLevelEdge(m_Height, mipLevel), m_TextureFormat, x, y, blockWidth, blockHeight, colorCount,
                   colors);
}

ColorRGBAf Texture2D::GetPixelBilinear(int imageIndex, float u, float v)
{
    if (!CheckReadable())
        return kOpaqueWhite;
    if (!IsValidImageIndex(imageIndex, "GetPixelBilinear"))
        return kOpaqueWhite;
    return GetImagePixelBilinear(GetImageDataOf(imageIndex, 0), m_Width, m_Height, m_TextureFormat,
                                 m_TextureSettings.m_WrapMode == kTexWrapClamp, u, v);
}

void Texture2D::GetPixels32Size(int mipLevel, int& width, int& height) const
{
    const int minimum = IsCompressedTextureFormat(m_TextureFormat) ? MinMipSizeOf(m_TextureFormat) : 1;
    width = std::max(m_Width >> mipLevel, minimum);
    height = std::max(m_Height >> mipLevel, minimum);
}

bool Texture2D::GetPixels32(int mipLevel, ColorRGBA32* output, size_t outputCapacity)
{
    if (output == nullptr || mipLevel < 0 || mipLevel >= CountDataMipLevels())
        return false;
    int width = 0, height = 0;
    GetPixels32Size(mipLevel, width, height);
    if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > outputCapacity)
        return false;

    PixelImage level;
    if (GetWritePixelImage(level, 0, mipLevel))
    {
        PixelImage view(level.GetWidth(), level.GetHeight(), level.GetWidth() * 4, kTexFormatRGBA32, output);
        view.BlitImage(level, kBlitNoScale);
        return true;
    }
    if (m_ImageData == nullptr || !IsCompressedTextureFormat(m_TextureFormat))
        return false;

    const uint8_t* source = GetImageDataOf(0, mipLevel);
    const size_t bytesLeft = static_cast<size_t>(m_ImageCount) * static_cast<size_t>(m_CompleteImageSize) -
                             static_cast<size_t>(source - m_ImageData);
    const int minimum = MinMipSizeOf(m_TextureFormat);
    bool decoded = false;
    if (width % minimum == 0 && height % minimum == 0)
        decoded = DecompressTextureBlocks(m_TextureFormat, width, height, source, bytesLeft, width, height, output);
    else
    {
        const int roundedWidth = (width + minimum - 1) / minimum * minimum;
        const int roundedHeight = (height + minimum - 1) / minimum * minimum;
        Image temporary(roundedWidth, roundedHeight, kTexFormatRGBA32);
        decoded = !temporary.IsEmpty() && DecompressTextureBlocks(m_TextureFormat, width, height, source, bytesLeft,
                                                                  roundedWidth, roundedHeight,
                                                                  temporary.GetImageData());
        if (decoded)
        {
            PixelImage view(width, height, width * 4, kTexFormatRGBA32, output);
            view.BlitImage(temporary.GetSubImage(0, 0, width, height), kBlitNoScale);
        }
    }
    if (!decoded)
    {
        // No decoder for the format: the caller gets the engine's fill colour and a refusal.
        FillUndecodablePixels(m_TextureFormat, width, height, width, output);
        return false;
    }
    return true;
}

bool Texture2D::Resize(int width, int height, TextureFormat format, bool mipMap)
{
    if (!m_IsReadable)
    {
        ErrorString("Texture is not readable.");
        return false;
    }
    if (IsCompressedTextureFormat(format))
    {
        ErrorStringObject("Can't resize to a compressed texture format", GetInstanceID());
        return false;
    }
    return InitTexture(width, height, format, mipMap ? kMipMapOption : 0, 1, 0);
}
