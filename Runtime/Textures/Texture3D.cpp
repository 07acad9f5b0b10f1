#include "Runtime/Textures/Texture3D.h"

#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/Log.h"

namespace
{
const size_t kVolumePixelAlignment = 32;
}

Texture3D::Texture3D(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode) {}

Texture3D::~Texture3D()
{
    FreePixels();
    Texture3D::CleanupOnMainThread();
}

bool Texture3D::CleanupOnMainThread()
{
    DeleteDeviceTexture();
    return Texture::CleanupOnMainThread();
}

void Texture3D::FinishLoad(int32_t mode)
{
    if ((mode == 0 || mode == 4) && m_Data == nullptr)
        return;
    Upload(false);
}

void Texture3D::Reset()
{
    Texture::Reset();
    m_TextureSettings.Reset();
}

int Texture3D::CountMipLevels() const { return m_MipMap ? CalculateMipCount(m_Width, m_Height, m_Depth) : 1; }

void Texture3D::ReleaseDeviceTexture(bool) { DeleteDeviceTexture(); }

void Texture3D::FreePixels()
{
    if (m_Data != nullptr)
        ORVEL_FREE(kMemTexture, m_Data);
    m_Data = nullptr;
}

void Texture3D::DeleteDeviceTexture()
{
    if (!m_Uploaded)
        return;
    if (IsGfxDeviceCreated())
        GetRealGfxDeviceOrCurrent().DeleteTexture(m_TexID);
    m_Uploaded = false;
}

uint64_t Texture3D::ComputeLevelBytes() const
{
    uint64_t total = 0;
    const int levels = CountMipLevels();
    for (int level = 0; level < levels; ++level)
        total += static_cast<uint64_t>(BytesPerPixelOfFormat(m_Format)) *
                 static_cast<uint64_t>(MipLevelEdge(m_Width, level)) *
                 static_cast<uint64_t>(MipLevelEdge(m_Height, level)) *
                 static_cast<uint64_t>(MipLevelEdge(m_Depth, level));
    return total;
}

bool Texture3D::InitTexture(int width, int height, int depth, TextureFormat format, bool mipMap)
{
    if (!IsPowerOfTwoEdge(width) || !IsPowerOfTwoEdge(height) || !IsPowerOfTwoEdge(depth))
    {
        ErrorStringObject("Texture3D has non-power of two size", GetInstanceID());
        return false;
    }
    if (format > kTexFormatLuminanceAlpha16 || !IsValidTextureFormat(format))
    {
        ErrorStringObject("Invalid texture format for Texture3D", GetInstanceID());
        return false;
    }
    const char* const outOfRange = "Texture3D has out of range width / height / depth";
    if (static_cast<uint32_t>(width) > kMaxVolumeEdge || height < 0 || height > kMaxVolumeEdge || depth < 0 ||
        depth > kMaxVolumeEdge)
    {
        ErrorStringObject(outOfRange, GetInstanceID());
        return false;
    }

    const int32_t oldWidth = m_Width, oldHeight = m_Height, oldDepth = m_Depth;
    const TextureFormat oldFormat = m_Format;
    const bool oldMipMap = m_MipMap;
    m_Width = width;
    m_Height = height;
    m_Depth = depth;
    m_Format = format;
    m_MipMap = mipMap;
    // Summed in 64 bits: the largest volumes do not fit the 32-bit data size and are refused, not wrapped.
    const uint64_t size = ComputeLevelBytes();
    const uint64_t spare = static_cast<uint64_t>(BytesPerPixelOfFormat(format));
    uint8_t* pixels = nullptr;
    if (size + spare <= UINT32_MAX)
        pixels = static_cast<uint8_t*>(MallocWithLabel(static_cast<size_t>(size + spare), kVolumePixelAlignment, kMemTexture,
                                                       kAllocateOptionReturnNullOnFailure, "", __LINE__));
    if (pixels == nullptr)
    {
        if (size + spare > UINT32_MAX)
            ErrorStringObject(outOfRange, GetInstanceID());
        m_Width = oldWidth;
        m_Height = oldHeight;
        m_Depth = oldDepth;
        m_Format = oldFormat;
        m_MipMap = oldMipMap;
        return false;
    }
    memset(pixels, 0xCD, static_cast<size_t>(size + spare));
    FreePixels();
    DeleteDeviceTexture();
    m_Data = pixels;
    m_DataSize = static_cast<uint32_t>(size);
    SetTexelSize(1.0f / std::max(width, 1), 1.0f / std::max(height, 1));
    return true;
}

void Texture3D::Apply(bool updateMipMaps)
{
    if (updateMipMaps)
        RegenerateMipLevels();
    Upload(false);
}

void Texture3D::RegenerateMipLevels()
{
    if (!m_MipMap || m_Data == nullptr)
        return;
    if (IsCompressedTextureFormat(m_Format))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    GenerateMipLevels(m_Data, m_Width, m_Height, m_Depth, m_Format);
}

void Texture3D::Upload(bool force)
{
    if (!GetDeviceCapabilities().hasVolumeTextures || m_Data == nullptr || !IsGfxDeviceCreated())
        return;
    GetRealGfxDeviceOrCurrent().UploadTexture3D(m_TexID, m_Data, static_cast<int>(m_DataSize), m_Width, m_Height,
                                                m_Depth, static_cast<int>(m_Format), CountMipLevels(),
                                                (force || !m_Uploaded) ? 1u : 0u);
    ApplySamplerSettings();
    m_Uploaded = true;
}

bool Texture3D::ReadImageInto(PixelImage& image, int)
{
    if (m_Data == nullptr)
        return false;
    PixelImage slice(m_Width, m_Height, RowBytesOf(m_Width, m_Format), m_Format, m_Data);
    image.BlitImage(slice, kBlitBilinear);
    return true;
}

void* Texture3D::PrepareDataForRead(int32_t byteCount)
{
    FreePixels();
    DeleteDeviceTexture();
    m_DataSize = 0;
    // The stored fields come from outside: the size and format rules of InitTexture, and a byte count equal to
    // the level chain, hold before anything is allocated.
    const bool validShape = IsPowerOfTwoEdge(m_Width) && IsPowerOfTwoEdge(m_Height) && IsPowerOfTwoEdge(m_Depth) &&
                            m_Width >= 0 && m_Width <= kMaxVolumeEdge && m_Height >= 0 &&
                            m_Height <= kMaxVolumeEdge && m_Depth >= 0 && m_Depth <= kMaxVolumeEdge &&
                            m_Format <= kTexFormatLuminanceAlpha16 && IsValidTextureFormat(m_Format);
    if (!validShape || byteCount < 0 || static_cast<uint64_t>(byteCount) != ComputeLevelBytes())
    {
        ErrorStringObject("Texture3D: the stored image data does not match the texture's size and format",
                          GetInstanceID());
        return nullptr;
    }
    if (byteCount == 0)
        return nullptr;
    m_Data = static_cast<uint8_t*>(MallocWithLabel(static_cast<size_t>(byteCount) + BytesPerPixelOfFormat(m_Format),
                                                   kVolumePixelAlignment, kMemTexture, kAllocateOptionReturnNullOnFailure,
                                                   "", __LINE__));
    if (m_Data != nullptr)
        m_DataSize = static_cast<uint32_t>(byteCount);
    SetTexelSize(1.0f / std::max(m_Width, 1), 1.0f / std::max(m_Height, 1));
    return m_Data;
}

IMPLEMENT_OBJECT_CLASS(Texture3D)
IMPLEMENT_OBJECT_SERIALIZE(Texture3D)
