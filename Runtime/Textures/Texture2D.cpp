#include "Runtime/Textures/Texture2D.h"

#include "Runtime/Textures/TextureUploadQueue.h"

#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsResourceReload.h"
#include "Runtime/GfxDevice/TextureUploadDescription.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/Log.h"

namespace
{
const size_t kPixelAlignment = 32;
const uint8_t kFreshPixelByte = 0xCD;

int RoundUpTo(int value, int multiple) { return multiple <= 1 ? value : (value + multiple - 1) / multiple * multiple; }

int Log2OfNextPowerOfTwo(int value)
{
    int power = 0;
    while ((1 << power) < value && power < 30)
        ++power;
    return power;
}

// Bytes of a chain of levels, without the 32-bit wrap.
uint64_t MipChainByteSize64(int width, int height, TextureFormat format, int levelCount)
{
    uint64_t total = 0;
    for (int level = 0; level < levelCount; ++level)
        total += ImageByteSize64(MipLevelEdge(width, level), MipLevelEdge(height, level), format);
    return total;
}
} // namespace

bool IsPowerOfTwoEdge(int edge) { return edge <= 1 || (edge & (edge - 1)) == 0; }

int NextPowerOfTwoEdge(int edge)
{
    if (edge <= 1)
        return 1;
    return 1 << Log2OfNextPowerOfTwo(edge);
}

Texture2D::Texture2D(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode)
{
    if (IsGfxDeviceCreated())
        m_UnscaledTexID = GetRealGfxDeviceOrCurrent().NewTextureId();
}

Texture2D::~Texture2D()
{
    RemoveTextureFromUploadQueue(this);
    FreeImageData();
    Texture2D::CleanupOnMainThread();
}

bool Texture2D::CleanupOnMainThread()
{
    DeleteDeviceCopies();
    if (m_UnscaledTexID != 0 && IsGfxDeviceCreated())
        GetRealGfxDeviceOrCurrent().FreeTextureId(m_UnscaledTexID);
    m_UnscaledTexID = 0;
    return Texture::CleanupOnMainThread();
}

void Texture2D::Reset()
{
    Texture::Reset();
    m_TextureSettings.Reset();
}

MemLabelId Texture2D::PixelLabel() const
{
    return GetMemoryLabel() == kMemTextureCache ? kMemTextureCache : kMemTexture;
}

void Texture2D::FreeImageData()
{
    if (m_ImageData != nullptr)
        ORVEL_FREE(PixelLabel(), m_ImageData);
    m_ImageData = nullptr;
}

void Texture2D::DeleteDeviceCopies()
{
    const bool device = IsGfxDeviceCreated();
    ChangeTextureBytes(-m_DeviceBytes);
    m_DeviceBytes = 0;
    if (m_Uploaded)
    {
        if (device)
            GetRealGfxDeviceOrCurrent().DeleteTexture(m_TexID);
        m_Uploaded = false;
    }
    if (m_UnscaledUploaded)
    {
        if (device)
            GetRealGfxDeviceOrCurrent().DeleteTexture(m_UnscaledTexID);
        m_UnscaledUploaded = false;
    }
}

bool Texture2D::InitTexture(int width, int height, TextureFormat format, uint32_t options, int imageCount,
                            uint64_t nativeTexture)
{
    if (static_cast<uint32_t>(width) > kMaxTextureEdge || height < 0 || height > kMaxTextureEdge)
    {
        ErrorStringObject("Texture has out of range width / height", GetInstanceID());
        return false;
    }
    if (!IsValidTextureFormat(format))
    {
        ErrorStringObject("TextureFormat is invalid!", GetInstanceID());
        return false;
    }
    if (imageCount < 0)
        return false;

    // Sizes are summed in 64 bits; what does not fit the 32-bit fields is refused as the wrap would be.
    const uint64_t imageSize = (options & kMipMapOption) != 0
                                   ? MipChainByteSize64(width, height, format, CalculateMipCount(width, height, 1))
                                   : ImageByteSize64(width, height, format);
    const uint64_t total = imageSize * static_cast<uint64_t>(imageCount);
    const uint64_t spare = IsCompressedTextureFormat(format) ? 0 : static_cast<uint64_t>(BytesPerPixelOfFormat(format));
    if (imageSize > INT32_MAX || total + spare > UINT32_MAX)
        return false;

    uint8_t* pixels = nullptr;
    if (nativeTexture == 0)
    {
        pixels = static_cast<uint8_t*>(MallocWithLabel(static_cast<size_t>(total + spare), kPixelAlignment, PixelLabel(),
                                                       kAllocateOptionReturnNullOnFailure, "", __LINE__));
        if (pixels == nullptr)
            return false;
        memset(pixels, kFreshPixelByte, static_cast<size_t>(total + spare));
    }
    else if (IsGfxDeviceCreated())
    {
        // The device adopts the native texture: it prepares its record, which the id then takes.
        GfxDevice& device = GetRealGfxDeviceOrCurrent();
        TextureUploadDescription description;
        description.nativeTexture = nativeTexture;
        device.PrepareTextureId(m_TexID, &description);
        device.RegisterNativeTexture(m_TexID, nativeTexture);
    }

    SetImageData(width, height, format, static_cast<int32_t>(imageSize), pixels, options, imageCount);
    return true;
}

void Texture2D::SetImageData(int width, int height, TextureFormat format, int32_t imageSize, uint8_t* pixels,
                             uint32_t options, int imageCount)
{
    if ((options & kKeepPreviousDataOption) == 0)
        DeleteDeviceCopies();
    // The previous block is unreachable once the new one is stored, so it goes in either case.
    if (m_ImageData != pixels)
        FreeImageData();
    m_UnreadablePixels.clear();

    m_TextureDimension = kTexDim2D;
    m_Width = width;
    m_Height = height;
    m_TextureFormat = format;
    m_CompleteImageSize = imageSize;
    m_ImageData = pixels;
    m_MipMap = (options & kMipMapOption) != 0;
    m_InitOptions = options;
    m_ImageCount = imageCount;
    UpdatePowerOfTwoStatus();
    UpdateGLSize();
}

void Texture2D::UpdatePowerOfTwoStatus()
{
    m_PowerOfTwo = IsPowerOfTwoEdge(m_Width) && IsPowerOfTwoEdge(m_Height);
    if (!m_PowerOfTwo && !m_MipMap && GetDeviceCapabilities().npotTextures == 1)
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
}

void Texture2D::UpdateGLSize()
{
    m_GLWidth = ComputeGLSize(m_Width, m_TextureFormat);
    m_GLHeight = ComputeGLSize(m_Height, m_TextureFormat);
    SetTexelSize(m_GLWidth > 0 ? 1.0f / m_GLWidth : 1.0f, m_GLHeight > 0 ? 1.0f / m_GLHeight : 1.0f);
}

int Texture2D::ComputeGLSize(int edge, TextureFormat format) const
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    int size = RoundUpTo(edge, BlockAlignmentOf(format));
    if (caps.npotRestrictedExcludesCompressed && IsCompressedTextureFormat(format) && caps.npotTextures != 2)
        size = NextPowerOfTwoEdge(size);
    const bool mayBeNonPowerOfTwo = m_MipMap ? caps.npotTextures == 2 : caps.npotTextures > 0;
    return mayBeNonPowerOfTwo ? size : NextPowerOfTwoEdge(size);
}

bool Texture2D::IsNonPowerOfTwoUsable() const
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (caps.npotTextures == 0)
        return false;
    if (caps.npotTextures == 1 && caps.npotRestrictedExcludesCompressed && IsCompressedTextureFormat(m_TextureFormat))
        return false;
    return m_MipMap ? caps.npotTextures == 2 : caps.npotTextures > 0;
}

int Texture2D::CountMipLevels() const { return m_MipMap ? CalculateMipCount(m_GLWidth, m_GLHeight, 1) : 1; }

int Texture2D::CountDataMipLevels() const { return m_MipMap ? CalculateMipCount(m_Width, m_Height, 1) : 1; }

TextureID Texture2D::GetUnscaledTextureID() const { return m_UnscaledUploaded ? m_UnscaledTexID : m_TexID; }

void Texture2D::ApplySamplerSettings()
{
    const int colorSpace = GetDeviceColorSpace();
    m_TextureSettings.ApplyToDevice(m_TexID, GetDimension(), HasMipMap(), colorSpace);
    if (m_UnscaledUploaded)
        m_TextureSettings.ApplyToDevice(m_UnscaledTexID, GetDimension(), HasMipMap(), colorSpace);
    PropagateMipBias();
}

void Texture2D::ReleaseDeviceTexture(bool force)
{
    if (!m_MadeUnreadableByScript || force)
        DeleteDeviceCopies();
}

void Texture2D::RecreateDeviceTexture()
{
    if (m_MadeUnreadableByScript)
    {
        if (m_ImageData != nullptr)
            UploadTexture(true);
        else
            RestoreUnreadablePixels();
        return;
    }
    if (m_ImageData != nullptr || m_IsReadable)
    {
        UploadTexture(true);
        return;
    }
    // The pixels were dropped after the last upload: the object is read again from its file, which uploads it.
    const GLTextureSettings kept = m_TextureSettings;
    if (PersistentManager* manager = GetPersistentManager())
        manager->ReloadFromDisk(this);
    m_TextureSettings = kept;
    ApplySamplerSettings();
}

void Texture2D::FinishLoad(int32_t mode)
{
    if ((mode == 0 || mode == 4) && m_ImageData == nullptr)
        return;
    if ((mode & 2) != 0 && m_Uploaded)
        return;
    UploadTexture(false);
}

void Texture2D::FinishLoadThreaded() { EnqueueForUpload(); }

void Texture2D::RegenerateAndUpload()
{
    RegenerateMipLevels();
    UploadTexture(false);
}

void Texture2D::UploadKeepingMips() { UploadTexture(false); }

void Texture2D::RegenerateMipLevels()
{
    if (m_ImageData == nullptr || !m_MipMap)
        return;
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    for (int image = 0; image < m_ImageCount; ++image)
        GenerateMipLevels(m_ImageData + static_cast<size_t>(image) * m_CompleteImageSize, m_Width, m_Height, 1,
                          m_TextureFormat);
}

uint8_t* Texture2D::GetImageDataOf(int imageIndex, int mipLevel)
{
    if (m_ImageData == nullptr)
        return nullptr;
    return m_ImageData + static_cast<size_t>(imageIndex) * static_cast<size_t>(m_CompleteImageSize) +
           MipChainByteSize(m_Width, m_Height, m_TextureFormat, mipLevel);
}

void Texture2D::UploadTexture(bool forceFullUpload)
{
    if (m_ImageData == nullptr)
    {
        ErrorString("No Texture memory available to upload");
        return;
    }
    if (m_Width == 0 || m_Height == 0)
        return;

    UploadImage scaled, padded;
    if (!PrepareUploadImages(scaled, padded))
    {
        ErrorStringObject("Texture2D: not enough memory for the device-sized copies", GetInstanceID());
        return;
    }
    if (m_LightmapFormat == kPaddedUsage)
    {
        m_GLWidth = scaled.width;
        m_GLHeight = scaled.height;
        SetTexelSize(1.0f / m_GLWidth, 1.0f / m_GLHeight);
    }

    const int levelCount = CountMipLevels();
    const int skipped = std::max(0, std::min(GetMasterTextureLimit(), levelCount - 1));
    const uint32_t modeTwo = (m_InitOptions & kUploadModeTwoOption) != 0 ? kUploadModeTwo : 0;
    const int colorSpace = GetDeviceColorSpace();
    if (IsGfxDeviceCreated())
    {
        GfxDevice& device = GetRealGfxDeviceOrCurrent();
        const uint32_t mode = ((forceFullUpload || !m_Uploaded) ? kUploadFull : 0) | modeTwo;
        int64_t deviceBytes = int64_t(scaled.imageSize);
        device.UploadTexture2D(m_TexID, GetDimension(), scaled.pixels, scaled.imageSize, scaled.width, scaled.height,
                               static_cast<int>(scaled.format), levelCount, mode, skipped, m_LightmapFormat,
                               colorSpace);
        m_TextureSettings.ApplyToDevice(m_TexID, GetDimension(), m_MipMap, colorSpace);
        m_Uploaded = true;

        if ((m_Width != m_GLWidth || m_Height != m_GLHeight) && m_LightmapFormat != kPaddedUsage)
        {
            const uint32_t unscaledMode = ((forceFullUpload || !m_UnscaledUploaded) ? kUploadFull : 0) | modeTwo;
            m_UnscaledUploaded = true;
            device.UploadTexture2D(m_UnscaledTexID, GetDimension(), padded.pixels, padded.imageSize, padded.width,
                                   padded.height, static_cast<int>(padded.format), levelCount, unscaledMode, skipped,
                                   m_LightmapFormat, colorSpace);
            m_TextureSettings.ApplyToDevice(m_UnscaledTexID, GetDimension(), m_MipMap, colorSpace);
            deviceBytes += int64_t(padded.imageSize);
        }
        ChangeTextureBytes(deviceBytes - m_DeviceBytes);
        m_DeviceBytes = deviceBytes;
    }

    if (!m_IsReadable && m_MadeUnreadableByScript)
        KeepUnreadablePixels();
    FreeUploadImages(scaled, padded, !m_IsReadable);
    if (!m_IsReadable)
        m_CompleteImageSize = 0;
}

// A script made these pixels unreadable, so they exist nowhere but on the device and in no file: a private copy
// outlives a lost context, which takes the device's.
void Texture2D::KeepUnreadablePixels()
{
    const int32_t bytes = StoredImageByteCount();
    if (m_ImageData == nullptr || bytes == 0)
        return;
    m_UnreadablePixels.assign(m_ImageData, m_ImageData + bytes);
    m_UnreadableImageSize = m_CompleteImageSize;
}

void Texture2D::RestoreUnreadablePixels()
{
    if (m_UnreadablePixels.empty())
        return;
    const size_t spare =
        IsCompressedTextureFormat(m_TextureFormat) ? 0 : static_cast<size_t>(BytesPerPixelOfFormat(m_TextureFormat));
    m_ImageData = static_cast<uint8_t*>(MallocWithLabel(m_UnreadablePixels.size() + spare, kPixelAlignment, PixelLabel(),
                                                        kAllocateOptionReturnNullOnFailure, "", __LINE__));
    if (m_ImageData == nullptr)
    {
        ErrorStringObject("Texture2D: no memory to restore the pixels of an unreadable texture", GetInstanceID());
        return;
    }
    memcpy(m_ImageData, m_UnreadablePixels.data(), m_UnreadablePixels.size());
    m_CompleteImageSize = m_UnreadableImageSize;
    UploadTexture(true);
}

bool Texture2D::PrepareUploadImages(UploadImage& scaled, UploadImage& padded)
{
    const UploadImage own{m_ImageData, m_Width, m_Height, m_TextureFormat, m_CompleteImageSize};
    scaled = padded = own;
    if (m_TextureDimension == 1)
        m_TextureDimension = kTexDim2D;

    const int alignment = BlockAlignmentOf(m_TextureFormat);
    if (m_Width % alignment == 0 && m_Height % alignment == 0 && (m_PowerOfTwo || IsNonPowerOfTwoUsable()))
    {
        SetTexelSize(1.0f / m_Width, 1.0f / m_Height);
        return true;
    }

    const bool paddedUsage = m_LightmapFormat == kPaddedUsage;
    bool allocated = true;
    if (!paddedUsage)
        allocated = AllocateUploadImage(
            scaled, IsCompressedTextureFormat(m_TextureFormat) ? kTexFormatRGBA32 : m_TextureFormat);
    allocated = allocated && AllocateUploadImage(padded, m_TextureFormat);
    if (!allocated)
    {
        FreeUploadImages(scaled, padded, false);
        return false;
    }

    const int levelCount = CountMipLevels();
    for (int image = 0; image < m_ImageCount; ++image)
        for (int level = 0; level < levelCount; ++level)
        {
            if (!paddedUsage)
                FillUploadLevel(scaled, image, level, false, true);
            FillUploadLevel(padded, image, level, true, false);
        }
    if (paddedUsage)
    {
        scaled = padded;
        padded = own;
    }
    return true;
}

bool Texture2D::AllocateUploadImage(UploadImage& image, TextureFormat format)
{
    image.format = format;
    image.width = ComputeGLSize(m_Width, format);
    image.height = ComputeGLSize(m_Height, format);
    // Room for as many levels as the upload walks: the device's level count may exceed the copy's own chain
    // (a decoded copy is not rounded to the block edge).
    const int levels = m_MipMap ? std::max(CalculateMipCount(image.width, image.height, 1), CountMipLevels()) : 1;
    const uint64_t imageSize = MipChainByteSize64(image.width, image.height, format, levels);
    const uint64_t total = imageSize * static_cast<uint64_t>(std::max(m_ImageCount, 1)) +
                           static_cast<uint64_t>(BytesPerPixelOfFormat(format));
    if (imageSize > INT32_MAX || total > UINT32_MAX)
        return false;
    image.imageSize = static_cast<int32_t>(imageSize);
    image.pixels = static_cast<uint8_t*>(MallocWithLabel(static_cast<size_t>(total), kPixelAlignment, PixelLabel(),
                                                         kAllocateOptionReturnNullOnFailure, "", __LINE__));
    return image.pixels != nullptr;
}

void Texture2D::FillUploadLevel(UploadImage& image, int imageIndex, int level, bool pad, bool scale)
{
    if (image.width == 0 || image.height == 0)
        return;
    uint8_t* destination = image.pixels + MipChainByteSize(image.width, image.height, image.format, level) +
                           static_cast<size_t>(imageIndex) * static_cast<size_t>(image.imageSize);
    const int width = MipLevelEdge(image.width, level);
    const int height = MipLevelEdge(image.height, level);
    if (pad && IsCompressedTextureFormat(image.format))
    {
        CopyBlocksPadded(destination, width, height, imageIndex);
        return;
    }
    PixelImage view(width, height, width * BytesPerPixelOfFormat(image.format), image.format, destination);
    // A level that cannot be decoded reads as the engine's fill colour rather than leftover memory.
    if (!BlitSourceLevel(view, scale, imageIndex) && image.format == kTexFormatRGBA32)
        FillUndecodablePixels(m_TextureFormat, width, height, width, destination);
}

int Texture2D::SourceLevelFor(int destinationWidth, int destinationHeight) const
{
    int level = std::max({Log2OfNextPowerOfTwo(m_Width) - Log2OfNextPowerOfTwo(destinationWidth),
                          Log2OfNextPowerOfTwo(m_Height) - Log2OfNextPowerOfTwo(destinationHeight), 0});
    const int highest = m_MipMap ? CalculateMipCount(m_Width, m_Height, 1) - 1 : 0;
    return std::min(level, highest);
}

bool Texture2D::BlitSourceLevel(PixelImage& destination, bool scale, int imageIndex)
{
    if (m_ImageData == nullptr)
    {
        ErrorString("Texture is not accessible.");
        return false;
    }
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
        return false;
    const int level = SourceLevelFor(destination.GetWidth(), destination.GetHeight());
    const int width = MipLevelEdge(m_Width, level);
    const int height = MipLevelEdge(m_Height, level);
    uint8_t* source = GetImageDataOf(imageIndex, level);

    Image decoded;
    PixelImage sourceView;
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        const int decodedWidth = RoundUpTo(width, 4);
        const int decodedHeight = RoundUpTo(height, 4);
        decoded.SetImageSize(decodedWidth, decodedHeight, kTexFormatRGBA32);
        const size_t bytesLeft = static_cast<size_t>(m_ImageCount) * static_cast<size_t>(m_CompleteImageSize) -
                                 static_cast<size_t>(source - m_ImageData);
        if (decoded.IsEmpty() || !DecompressTextureBlocks(m_TextureFormat, width, height, source, bytesLeft,
                                                          decodedWidth, decodedHeight, decoded.GetImageData()))
            return false;
        sourceView = PixelImage(width, height, decoded.GetRowBytes(), kTexFormatRGBA32, decoded.GetImageData());
    }
    else
        sourceView = PixelImage(width, height, RowBytesOf(width, m_TextureFormat), m_TextureFormat, source);

    if (scale)
        destination.BlitImage(sourceView, kBlitBilinear);
    else
    {
        destination.BlitImage(sourceView, kBlitNoScale);
        PadImageEdges(destination, width, height);
    }
    return true;
}

void Texture2D::CopyBlocksPadded(uint8_t* destination, int width, int height, int imageIndex)
{
    if (m_ImageData == nullptr)
    {
        ErrorString("Texture data can not be accessed");
        return;
    }
    const int level = SourceLevelFor(width, height);
    CopyCompressedBlocks(m_TextureFormat, GetImageDataOf(imageIndex, level), MipLevelEdge(m_Width, level),
                         MipLevelEdge(m_Height, level), destination, width, height, true);
}

void Texture2D::FreeUploadImages(UploadImage& scaled, UploadImage& padded, bool freeOwn)
{
    if (scaled.pixels != nullptr && scaled.pixels != m_ImageData)
        ORVEL_FREE(PixelLabel(), scaled.pixels);
    if (padded.pixels != nullptr && padded.pixels != m_ImageData && padded.pixels != scaled.pixels)
        ORVEL_FREE(PixelLabel(), padded.pixels);
    scaled = UploadImage();
    padded = UploadImage();
    if (freeOwn)
        FreeImageData();
}

bool Texture2D::ReadImageInto(PixelImage& image, int imageIndex) { return BlitSourceLevel(image, true, imageIndex); }

int32_t Texture2D::StoredImageByteCount() const
{
    if (m_ImageData == nullptr)
        return 0;
    const int64_t count = static_cast<int64_t>(m_ImageCount) * m_CompleteImageSize;
    return count > 0 && count <= INT32_MAX ? static_cast<int32_t>(count) : 0;
}

bool Texture2D::ValidateStoredLayout(int32_t byteCount) const
{
    if (!IsValidTextureFormat(m_TextureFormat) || m_Width < 0 || m_Width > kMaxTextureEdge || m_Height < 0 ||
        m_Height > kMaxTextureEdge || m_ImageCount < 0 || m_CompleteImageSize < 0 || byteCount < 0)
        return false;
    const uint64_t expected =
        m_MipMap ? MipChainByteSize64(m_Width, m_Height, m_TextureFormat, CalculateMipCount(m_Width, m_Height, 1))
                 : ImageByteSize64(m_Width, m_Height, m_TextureFormat);
    // Pixels dropped after an upload are stored as no bytes (and an image size of 0).
    if (byteCount == 0)
        return m_CompleteImageSize == 0 || static_cast<uint64_t>(m_CompleteImageSize) == expected;
    return static_cast<uint64_t>(m_CompleteImageSize) == expected &&
           static_cast<uint64_t>(byteCount) == static_cast<uint64_t>(m_ImageCount) * expected;
}

void* Texture2D::PrepareImageDataForRead(int32_t byteCount)
{
    FreeImageData();
    DeleteDeviceCopies();
    if (!ValidateStoredLayout(byteCount))
    {
        ErrorStringObject("Texture2D: the stored image data does not match the texture's size and format",
                          GetInstanceID());
        // Edges beyond the format's limits never reach the size arithmetic: the texture reads as empty.
        if (m_Width < 0 || m_Width > kMaxTextureEdge || m_Height < 0 || m_Height > kMaxTextureEdge)
            m_Width = m_Height = 0;
        if (m_ImageCount < 0)
            m_ImageCount = 0;
        m_CompleteImageSize = 0;
        return nullptr;
    }
    if (byteCount == 0)
        return nullptr;
    const size_t spare =
        IsCompressedTextureFormat(m_TextureFormat) ? 0 : static_cast<size_t>(BytesPerPixelOfFormat(m_TextureFormat));
    m_ImageData = static_cast<uint8_t*>(MallocWithLabel(static_cast<size_t>(byteCount) + spare, kPixelAlignment,
                                                        PixelLabel(), kAllocateOptionReturnNullOnFailure, "", __LINE__));
    if (m_ImageData == nullptr)
        m_CompleteImageSize = 0;
    return m_ImageData;
}

void Texture2D::FinishImageDataRead()
{
    UpdateGLSize();
    UpdatePowerOfTwoStatus();
}

IMPLEMENT_OBJECT_CLASS(Texture2D)
IMPLEMENT_OBJECT_SERIALIZE(Texture2D)
