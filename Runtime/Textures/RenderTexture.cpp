#include "Runtime/Textures/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Memory/MemoryMacros.h"

namespace
{
RenderTexture* gActive = nullptr;
// Above this edge a texture is refused before anything is allocated.
const int kMaxRenderTextureEdge = 16384;
} // namespace

RenderTexture::RenderTexture(int width, int height, int depthFormat, int format)
    : m_Width(width), m_Height(height), m_DepthFormat(depthFormat), m_Format(format)
{
    m_TexelSize[0] = width > 0 ? 1.0f / float(width) : 0.0f;
    m_TexelSize[1] = height > 0 ? 1.0f / float(height) : 0.0f;
}

RenderTexture::~RenderTexture() { Release(); }

bool RenderTexture::Create()
{
    if (IsCreated())
        return true;
    if (!IsGfxDeviceCreated() || m_Width <= 0 || m_Height <= 0 || m_Width > kMaxRenderTextureEdge ||
        m_Height > kMaxRenderTextureEdge)
        return false;
    GfxDevice& device = GetGfxDevice();
    int format = m_Format;
    if (format == 7)
        format = device.GetDefaultTargetFormat();
    else if (format == 9)
        format = device.GetDefaultHDRTargetFormat();
    m_TextureId = device.NewTextureId();
    m_Color = device.NewColorSurface(m_TextureId, m_Width, m_Height, 1, 0, 2, format, 0);
    if (m_Color == nullptr)
        return false;
    if (m_DepthFormat != 0)
        m_Depth = device.NewDepthSurface(0, m_Width, m_Height, 1, 2, m_DepthFormat, 0);
    return true;
}

void RenderTexture::Release()
{
    if (gActive == this)
        gActive = nullptr;
    if (!IsGfxDeviceCreated())
    {
        m_Color = m_Depth = nullptr;
        return;
    }
    GfxDevice& device = GetGfxDevice();
    if (m_Color != nullptr)
        device.DeleteSurface(m_Color);
    if (m_Depth != nullptr)
        device.DeleteSurface(m_Depth);
    m_Color = m_Depth = nullptr;
}

void RenderTexture::GrabPixels(int x, int y, int width, int height)
{
    if (!IsCreated() || !IsGfxDeviceCreated())
        return;
    GetGfxDevice().GrabIntoRenderTexture(m_Color, m_Depth, x, y, width, height);
}

void RenderTexture::CorrectVerticalTexelSize(bool flipped)
{
    if (IsGfxDeviceCreated() && GetGfxDevice().UsesOpenGLTextureCoords())
        return;
    const float size = std::fabs(m_TexelSize[1]);
    m_TexelSize[1] = flipped ? size : -size;
}

void RenderTexture::SetFilterMode(int mode)
{
    m_FilterMode = mode;
    if (IsCreated() && IsGfxDeviceCreated() && GetGfxDevice().GetRenderer() != kGfxRendererNone)
        GetGfxDevice().SetSamplerParams(m_TextureId, 2, mode, 1, 1, false, 0);
}

RenderTexture* RenderTexture::GetActive() { return gActive; }
void RenderTexture::SetActive(RenderTexture* texture) { gActive = texture; }
bool RenderTexture::IsEnabled() { return GetDeviceCapabilities().hasRenderToTexture; }

RenderTexture* TempRenderTexturePool::GetTempBuffer(int width, int height, int depthFormat, int format, uint32_t,
                                                    int, int)
{
    RenderTexture* texture = ORVEL_NEW(RenderTexture, kMemTexture)(width, height, depthFormat, format);
    if (!texture->Create())
    {
        ORVEL_DELETE(texture, kMemTexture);
        return nullptr;
    }
    m_Live.push_back(texture);
    ++m_Made;
    return texture;
}

void TempRenderTexturePool::ReleaseTempBuffer(RenderTexture* texture)
{
    auto found = std::find(m_Live.begin(), m_Live.end(), texture);
    if (texture == nullptr || found == m_Live.end())
        return;
    m_Live.erase(found);
    ORVEL_DELETE(texture, kMemTexture);
}

void TempRenderTexturePool::DestroyAll()
{
    for (RenderTexture* texture : m_Live)
        ORVEL_DELETE(texture, kMemTexture);
    m_Live.clear();
}

TempRenderTexturePool& GetTempRenderTexturePool()
{
    static TempRenderTexturePool pool;
    return pool;
}
