#include "Runtime/Video/BaseVideoTexture.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Memory/MemoryMacros.h"

namespace
{
std::vector<BaseVideoTexture*>& VideoTextureRegistry()
{
    static std::vector<BaseVideoTexture*> s_Registry;
    return s_Registry;
}

int VideoTextureSideFor(int videoSide, bool nonPowerOfTwo)
{
    if (nonPowerOfTwo || videoSide <= 1)
        return std::max(videoSide, 1);
    int side = 1;
    while (side < videoSide && side < (1 << 30))
        side <<= 1;
    return side;
}

constexpr uint32_t kVideoFillPixel = 255; // in memory 255, 0, 0, 0
} // namespace

void BaseVideoTexture::ForgetCaptureFrame(TextureID id)
{
    if (!IsGfxDeviceCreated())
        return;
    // The Metal device keeps a frame's texture in its own record of the id: handle 0 lets it go.
    GfxDevice& device = GetRealGfxDeviceOrCurrent();
    if (device.GetRenderer() == kGfxRendererMetal)
        device.RegisterNativeTexture(id, 0);
    else
        GfxDevice::ForgetNativeTexture(id);
}

BaseVideoTexture::BaseVideoTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode)
{
    VideoTextureRegistry().push_back(this);
}

BaseVideoTexture::~BaseVideoTexture() { BaseVideoTexture::CleanupOnMainThread(); }

bool BaseVideoTexture::CleanupOnMainThread()
{
    ReleaseVideoMemory();
    std::vector<BaseVideoTexture*>& registry = VideoTextureRegistry();
    const auto found = std::find(registry.begin(), registry.end(), this);
    if (found != registry.end())
        registry.erase(found);
    if (m_HasDeviceTexture && IsGfxDeviceCreated())
    {
        // A texture without its own pixels shows frames the capture owns: it forgets them, never deletes them.
        if (m_UsesCpuBuffer)
            GetRealGfxDeviceOrCurrent().DeleteTexture(m_TexID);
        else
            ForgetCaptureFrame(m_TexID);
    }
    m_HasDeviceTexture = false;
    return Texture::CleanupOnMainThread();
}

uint32_t* BaseVideoTexture::AllocatePixels(int64_t width, int64_t height)
{
    if (width >= INT_MAX || height >= INT_MAX)
    {
        ErrorString("integer overflow in addition");
        return nullptr;
    }
    const int64_t count = width * height;
    if (width < 0 || height < 0 || count > INT_MAX)
    {
        ErrorString("integer overflow in multiplication");
        return nullptr;
    }
    return static_cast<uint32_t*>(ORVEL_MALLOC(kMemTexture, size_t(std::max<int64_t>(count, 1)) * sizeof(uint32_t)));
}

void BaseVideoTexture::InitVideoMemory(int width, int height)
{
    m_VideoWidth = width;
    m_VideoHeight = height;
    const bool nonPowerOfTwo = GetDeviceCapabilities().npotTextures > 0;
    m_TextureWidth = VideoTextureSideFor(width, nonPowerOfTwo);
    m_TextureHeight = VideoTextureSideFor(height, nonPowerOfTwo);
    // One spare column and row where the texture is larger than the video.
    const int64_t rowLength = std::min<int64_t>(int64_t(width) + 1, m_TextureWidth);
    const int64_t rowCount = height == INT_MAX ? INT_MAX : std::min<int64_t>(int64_t(height) + 1, m_TextureHeight);
    if (!m_UsesCpuBuffer)
    {
        m_RowLength = int(rowLength);
        m_RowCount = int(rowCount);
        CreateDeviceTexture();
        return;
    }
    ReleaseVideoMemory();
    uint32_t* pixels = AllocatePixels(rowCount == INT_MAX ? INT_MAX : rowLength, rowCount);
    if (pixels == nullptr)
        return;
    m_RowLength = int(rowLength);
    m_RowCount = int(rowCount);
    m_ImageBuffer = pixels;
    std::fill(m_ImageBuffer, m_ImageBuffer + size_t(m_RowLength) * size_t(m_RowCount), kVideoFillPixel);
    CreateDeviceTexture();
}

void BaseVideoTexture::CreateDeviceTexture()
{
    SetUVScale(float(m_VideoWidth) / float(m_TextureWidth), float(m_VideoHeight) / float(m_TextureHeight));
    PropagateUVScale();
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetRealGfxDeviceOrCurrent();
    if (m_UsesCpuBuffer)
    {
        const TextureFormat format = GetBufferTextureFormat();
        std::vector<uint32_t> filler;
        const uint32_t* pixels = m_ImageBuffer;
        if (m_RowLength != m_TextureWidth || m_RowCount != m_TextureHeight || pixels == nullptr)
        {
            filler.assign(size_t(m_TextureWidth) * size_t(m_TextureHeight), kVideoFillPixel);
            pixels = filler.data();
        }
        const int64_t bytes = int64_t(m_TextureWidth) * int64_t(m_TextureHeight) * 4;
        if (bytes > INT_MAX)
        {
            ErrorString("integer overflow in multiplication");
            return;
        }
        if (m_HasDeviceTexture)
            device.DeleteTexture(m_TexID);
        device.UploadTexture2D(m_TexID, kTexDim2D, reinterpret_cast<const uint8_t*>(pixels), int(bytes), m_TextureWidth,
                               m_TextureHeight, format, 1, 0, 0, 0, GetDeviceColorSpace());
        m_HasDeviceTexture = true;
        m_UpdatedThisFrame = true;
    }
    ApplyVideoSampling();
}

void BaseVideoTexture::ApplyVideoSampling()
{
    if (IsGfxDeviceCreated())
        GetRealGfxDeviceOrCurrent().SetSamplerParams(m_TexID, kTexDim2D, kTexFilterBilinear, kTexWrapClamp, 1, false,
                                                     GetDeviceColorSpace());
}

void BaseVideoTexture::ReleaseVideoMemory()
{
    ORVEL_FREE(kMemTexture, m_ImageBuffer);
    m_ImageBuffer = nullptr;
}

bool BaseVideoTexture::ReadImageInto(PixelImage& image, int)
{
    uint32_t* buffer = GetImageBuffer();
    if (buffer == nullptr)
        return false;
    const PixelImage source(m_VideoWidth, m_VideoHeight, m_RowLength * 4, GetBufferTextureFormat(), buffer);
    image.BlitImage(source);
    return true;
}

void BaseVideoTexture::UpdateAll()
{
    // A texture's update may not destroy textures, yet the list is copied so that none is skipped.
    const std::vector<BaseVideoTexture*> textures = VideoTextureRegistry();
    for (BaseVideoTexture* texture : textures)
    {
        texture->m_UpdatedThisFrame = false;
        if (texture->IsPlaying())
            texture->Update();
    }
}

void BaseVideoTexture::PauseAll()
{
    const std::vector<BaseVideoTexture*> textures = VideoTextureRegistry();
    for (BaseVideoTexture* texture : textures)
        texture->Pause();
}

void BaseVideoTexture::StopAll()
{
    const std::vector<BaseVideoTexture*> textures = VideoTextureRegistry();
    for (BaseVideoTexture* texture : textures)
    {
        texture->Stop();
        texture->ReleaseDeviceTexture(false);
        texture->RecreateDeviceTexture();
    }
}

size_t BaseVideoTexture::RegisteredCount() { return VideoTextureRegistry().size(); }
