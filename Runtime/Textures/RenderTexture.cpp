#include "Runtime/Textures/RenderTexture.h"

#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsResourceReload.h"
#include "Runtime/GfxDevice/RenderLoopState.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Rendering/ScreenRects.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// Bytes per pixel of each colour format (7 and 9 stand for formats resolved before use).
const int kColorBytes[kRTFormatLast + 1] = {4, 4, 8, 4, 2, 2, 2, 4, 4, 8, 8, 16, 8, 4, 4, 2, 1, 16, 8, 4, 4};
const int kDepthBytes[3] = {0, 2, 4};

// The device's active record: the render textures bound as targets (none for the back buffer).
struct ActiveTargets
{
    RenderTexture* textures[RenderTexture::kMaxActiveTargets] = {};
    int count = 1;
};
ActiveTargets s_Active;

// Every render texture that finished loading, newest first.
RenderTexture* s_AllRenderTextures = nullptr;

bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

bool CanRenderInto(int format)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    return format >= 0 && format < kRTFormatCapsCount && caps.supportsRenderTextureFormat[format];
}
} // namespace

int RenderTextureMemorySize(int width, int height, int volumeDepth, int colorFormat, int depthFormat, int dimension,
                            bool mipMap)
{
    // 64-bit arithmetic that saturates: large float cubes and volumes would wrap in 32 bits, and sizes read from
    // files can overflow even 64.
    auto times = [](int64_t a, int64_t b) {
        int64_t product = 0;
        return __builtin_mul_overflow(a, b, &product) ? INT64_MAX : product;
    };
    const int64_t pixels = int64_t(std::max(width, 0)) * int64_t(std::max(height, 0));
    const int64_t colorBytes = colorFormat >= 0 && colorFormat <= kRTFormatLast ? kColorBytes[colorFormat] : 0;
    int64_t color = times(colorBytes, pixels);
    if (dimension == kTexDimCube)
        color = times(color, 6);
    else if (dimension == kTexDim3D)
        color = times(color, std::max(volumeDepth, 1));
    if (mipMap && color <= INT32_MAX)
        color = color * 4 / 3;
    const int64_t depth = depthFormat >= 0 && depthFormat <= 2 ? times(kDepthBytes[depthFormat], pixels) : 0;
    if (color >= INT32_MAX || depth >= INT32_MAX)
        return INT32_MAX;
    return int(std::min<int64_t>(color + depth, INT32_MAX));
}

RenderTexture::RenderTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode)
{
    m_TextureSettings.m_WrapMode = 1;
    if (IsGfxDeviceCreated())
        m_DepthTexID = GetRealGfxDeviceOrCurrent().NewTextureId();
}

RenderTexture::~RenderTexture() { RenderTexture::CleanupOnMainThread(); }

bool RenderTexture::CleanupOnMainThread()
{
    Release();
    if (m_Linked)
    {
        (m_Previous != nullptr ? m_Previous->m_Next : s_AllRenderTextures) = m_Next;
        if (m_Next != nullptr)
            m_Next->m_Previous = m_Previous;
        m_Previous = m_Next = nullptr;
        m_Linked = false;
    }
    if (m_DepthTexID != 0 && IsGfxDeviceCreated())
        GetRealGfxDeviceOrCurrent().FreeTextureId(m_DepthTexID);
    m_DepthTexID = 0;
    return Texture::CleanupOnMainThread();
}

void RenderTexture::Reset()
{
    Texture::Reset();
    m_TextureSettings.Reset();
    m_TextureSettings.m_WrapMode = 1;
}

size_t RenderTexture::GetMemoryFootprint() const
{
    return size_t(RenderTextureMemorySize(m_Width, m_Height, m_VolumeDepth, ResolvedColorFormat(), m_DepthFormat,
                                          m_Dimension, m_MipMap)) *
           size_t(std::max(m_AntiAliasing, 1));
}

int RenderTexture::ResolvedColorFormat() const
{
    if (!IsGfxDeviceCreated())
        return m_ColorFormat;
    if (m_ColorFormat == kRTFormatDefault)
        return GetGfxDevice().GetDefaultTargetFormat();
    if (m_ColorFormat == kRTFormatDefaultHDR)
        return GetGfxDevice().GetDefaultHDRTargetFormat();
    return m_ColorFormat;
}

void RenderTexture::FinishLoad(int32_t)
{
    m_Width = std::max(m_Width, 1);
    m_Height = std::max(m_Height, 1);
    m_VolumeDepth = std::max(m_VolumeDepth, 1);
    m_AntiAliasing = std::clamp(m_AntiAliasing, 1, 8);
    if (IsDepthTargetFormat(m_ColorFormat))
        m_MipMap = false;
    if (m_Dimension == kTexDimCube)
        m_Height = m_Width;
    if ((!IsPowerOfTwo(m_Width) || !IsPowerOfTwo(m_Height)) && m_TextureSettings.m_WrapMode == 0)
        m_TextureSettings.m_WrapMode = 1;
    if (IsDepthTargetFormat(m_ColorFormat))
        m_TextureSettings.m_WrapMode = 1;
    // No device here filters half-float targets linearly.
    if (IsPointFilteredTargetFormat(m_ColorFormat))
        m_TextureSettings.m_FilterMode = 0;

    if (!m_Linked)
    {
        m_Next = s_AllRenderTextures;
        if (m_Next != nullptr)
            m_Next->m_Previous = this;
        s_AllRenderTextures = this;
        m_Linked = true;
    }
    else if (s_AllRenderTextures != this)
    {
        m_Previous->m_Next = m_Next;
        if (m_Next != nullptr)
            m_Next->m_Previous = m_Previous;
        m_Previous = nullptr;
        m_Next = s_AllRenderTextures;
        s_AllRenderTextures->m_Previous = this;
        s_AllRenderTextures = this;
    }
    UpdateTexelSize();
}

void RenderTexture::UpdateTexelSize()
{
    SetUVScale(1.0f, 1.0f);
    PropagateUVScale();
    if (m_Width != 0 && m_Height != 0)
        SetTexelSize(1.0f / float(m_Width), 1.0f / float(m_Height));
}

void RenderTexture::ApplySamplerSettings()
{
    if (!IsCreated())
        return;
    GLTextureSettings settings = m_TextureSettings;
    // A depth target samples with point filtering unless the device filters it.
    if (IsDepthTargetFormat(m_ColorFormat))
        settings.m_FilterMode = 0;
    settings.ApplyToDevice(m_TexID, m_Dimension, m_MipMap, GetDeviceColorSpace());
    PropagateMipBias();
}

bool RenderTexture::IsEnabled() { return IsGfxDeviceCreated() && GetDeviceCapabilities().hasRenderToTexture; }

void RenderTexture::DestroySurfaces()
{
    if (!IsCreated() && m_ResolveSurface == nullptr)
        return;
    SubtractRenderTextureBytes(m_MemorySize);
    m_MemorySize = 0;
    // Surfaces belong to the device that made them: after that device is gone there is nothing to destroy.
    if (!IsGfxDeviceCreated() || GetGfxDevice().GetGeneration() != m_SurfaceGeneration)
    {
        m_ColorSurface = m_ResolveSurface = m_DepthSurface = nullptr;
        return;
    }
    GfxDevice& device = GetGfxDevice();
    for (RenderSurfaceHandle* surface : {&m_ColorSurface, &m_ResolveSurface, &m_DepthSurface})
        if (*surface != nullptr)
            device.DeleteSurface(*surface);
    m_ColorSurface = m_ResolveSurface = m_DepthSurface = nullptr;
}

void RenderTexture::Release()
{
    // Every entry of the active record naming this texture goes, not only the first: a later activation reads
    // each entry's anti-aliasing.
    bool wasActive = false;
    for (int i = 0; i < kMaxActiveTargets; ++i)
        if (s_Active.textures[i] == this)
        {
            if (i == 0)
                ErrorStringObject("Releasing render texture that is set to be RenderTexture.active!", GetInstanceID());
            s_Active.textures[i] = nullptr;
            wasActive = true;
        }
    if (wasActive && s_Active.textures[0] == nullptr)
    {
        std::fill(s_Active.textures, s_Active.textures + kMaxActiveTargets, nullptr);
        s_Active.count = 1;
    }
    DestroySurfaces();
}

bool RenderTexture::Create()
{
    if (!IsEnabled())
        return false;
    DestroySurfaces();
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    GfxDevice& device = GetGfxDevice();
    const int colorFormat = ResolvedColorFormat();

    // Values from damaged files are refused here rather than indexing the format tables.
    if (colorFormat < 0 || m_DepthFormat < 0 || m_DepthFormat > 2 || m_Dimension < 2 || m_Dimension > 4)
    {
        ErrorStringObject("RenderTexture.Create failed: invalid format or dimension.", GetInstanceID());
        return false;
    }
    if (m_Width < 1 || m_Height < 1)
    {
        ErrorStringObject("RenderTexture.Create failed: width & height must be larger than 0", GetInstanceID());
        return false;
    }
    if (m_Dimension == kTexDimCube && (!IsPowerOfTwo(m_Width) || !IsPowerOfTwo(m_Height) || m_Width != m_Height))
    {
        ErrorStringObject("RenderTexture.Create failed: cube maps must be power of two and width must match height",
                          GetInstanceID());
        return false;
    }
    while (!device.IsTargetSizeSupported(m_Width, m_Height, colorFormat, m_DepthFormat))
    {
        if (!IsPowerOfTwo(m_Width) || !IsPowerOfTwo(m_Height))
        {
            ErrorStringObject("RenderTexture.Create failed: requested size is too large.", GetInstanceID());
            return false;
        }
        if (caps.maxRenderTextureSize <= 3)
        {
            ErrorStringObject("RenderTexture.Create failed: maxRenderTextureSize is too small", GetInstanceID());
            return false;
        }
        m_Width = std::max(m_Width / 2, 4);
        m_Height = std::max(m_Height / 2, 4);
    }
    if (!CanRenderInto(colorFormat))
    {
        ErrorStringObject("RenderTexture.Create failed: format unsupported.", GetInstanceID());
        return false;
    }
    if ((!IsPowerOfTwo(m_Width) || !IsPowerOfTwo(m_Height)) && caps.npotRenderTextures == 0)
    {
        ErrorStringObject("RenderTexture.Create failed: non-power-of-two sizes not supported.", GetInstanceID());
        return false;
    }
    if (m_Dimension == kTexDimCube && (!caps.hasRenderToCubemap || IsDepthTargetFormat(colorFormat)))
    {
        ErrorStringObject("RenderTexture.Create failed: cubemap not supported.", GetInstanceID());
        return false;
    }
    // No device of this program renders into volume textures.
    if (m_Dimension == kTexDim3D)
    {
        ErrorStringObject("RenderTexture.Create failed: volume texture not supported.", GetInstanceID());
        return false;
    }

    // The OpenGL ES devices render depth and shadow-map targets into a depth buffer.
    const bool depthAsColor = colorFormat == kRTFormatDepth || colorFormat == kRTFormatShadowMap;
    if (depthAsColor && m_DepthFormat == kDepthFormatNone)
    {
        WarningStringObject("RenderTexture.Create: Depth|ShadowMap RenderTexture requested without a depth buffer. "
                            "Changing to a 16 bit depth buffer.",
                            GetInstanceID());
        m_DepthFormat = kDepthFormat16;
    }
    const int samples = m_Dimension == kTexDim2D && caps.hasMultiSample ? std::clamp(m_AntiAliasing, 1, 8) : 1;
    const bool mips = m_MipMap && IsPowerOfTwo(m_Width) && IsPowerOfTwo(m_Height) && samples < 2;

    m_SurfaceGeneration = device.GetGeneration();
    const uint32_t colorFlags = (mips ? 2u : 0u) | (m_SRGB ? 4u : 0u) | (depthAsColor ? 0x40u : 0u) |
                                (m_GenerateMips ? 0x80u : 0u);
    TextureID depthTexture = 0;
    m_DepthSampled = false;
    if (depthAsColor)
    {
        m_ColorSurface = device.NewColorSurface(0, m_Width, m_Height, samples, m_VolumeDepth, m_Dimension,
                                                colorFormat, colorFlags);
        depthTexture = samples == 1 ? m_TexID : 0;
    }
    else
    {
        if (samples > 1 && !caps.hasMultiSampleRenderToTexture)
        {
            m_ColorSurface = device.NewColorSurface(0, m_Width, m_Height, samples, m_VolumeDepth, m_Dimension,
                                                    colorFormat, colorFlags);
            m_ResolveSurface = device.NewColorSurface(m_TexID, m_Width, m_Height, 1, m_VolumeDepth, m_Dimension,
                                                      colorFormat, colorFlags);
        }
        else
            m_ColorSurface = device.NewColorSurface(m_TexID, m_Width, m_Height, samples, m_VolumeDepth, m_Dimension,
                                                    colorFormat, colorFlags);
        if (m_Dimension == kTexDim2D && samples == 1 && m_DepthFormat != kDepthFormatNone &&
            caps.hasStencilInDepthTexture)
        {
            depthTexture = m_DepthTexID;
            m_DepthSampled = true;
        }
    }
    const uint32_t depthFlags = (colorFormat == kRTFormatShadowMap ? 8u : 0u) |
                                (depthTexture == 0 && m_DepthFormat == kDepthFormatNone ? 0x40u : 0u);
    m_DepthSurface = device.NewDepthSurface(depthTexture, m_Width, m_Height, samples, m_Dimension, m_DepthFormat,
                                            depthFlags);
    if (m_ColorSurface == nullptr || m_DepthSurface == nullptr ||
        (samples > 1 && !caps.hasMultiSampleRenderToTexture && !depthAsColor && m_ResolveSurface == nullptr))
    {
        ErrorStringObject("RenderTexture.Create failed", GetInstanceID());
        DestroySurfaces();
        return false;
    }
    m_MemorySize = int64_t(GetMemoryFootprint());
    AddRenderTextureBytes(m_MemorySize);
    ApplySamplerSettings();
    return true;
}

RenderTexture* RenderTexture::EnsureCreated(RenderTexture* texture)
{
    if (texture == nullptr || !IsEnabled())
        return nullptr;
    texture->ForgetStaleSurfaces();
    if (!texture->IsCreated())
        texture->Create();
    return texture->IsCreated() ? texture : nullptr;
}

bool RenderTexture::RefuseWhenCreated(const char* message) const
{
    if (!IsCreated())
        return false;
    ErrorStringObject(message, GetInstanceID());
    return true;
}

void RenderTexture::SetWidth(int width)
{
    if (RefuseWhenCreated("Resizing of render texture that is loaded not supported!"))
        return;
    m_Width = width;
    UpdateTexelSize();
}

void RenderTexture::SetHeight(int height)
{
    if (RefuseWhenCreated("Resizing of render texture that is loaded not supported!"))
        return;
    m_Height = height;
    UpdateTexelSize();
}

void RenderTexture::SetDepthFormat(int format)
{
    if (RefuseWhenCreated("Setting depth of render texture that is loaded not supported!"))
        return;
    m_DepthFormat = format;
}

void RenderTexture::SetColorFormat(int format)
{
    if (RefuseWhenCreated("Changing format of render texture that is loaded not supported!"))
        return;
    if (format == kRTFormatDefault && IsGfxDeviceCreated())
        format = GetGfxDevice().GetDefaultTargetFormat();
    m_ColorFormat = format;
    if (IsDepthTargetFormat(format))
        m_TextureSettings.m_Aniso = 0;
}

void RenderTexture::SetDimension(int dimension)
{
    if (dimension == m_Dimension ||
        RefuseWhenCreated("Setting dimension of already created render texture is not supported!"))
        return;
    m_Dimension = dimension;
}

void RenderTexture::SetAntiAliasing(int samples)
{
    if (samples == m_AntiAliasing)
        return;
    if (samples != 1 && samples != 2 && samples != 4 && samples != 8)
    {
        ErrorStringObject("Invalid antiAliasing value (must be 1, 2, 4 or 8)", GetInstanceID());
        return;
    }
    if (RefuseWhenCreated("Setting anti-aliasing of already created render texture is not supported!"))
        return;
    m_AntiAliasing = samples;
}

void RenderTexture::SetMipMap(bool mipMap)
{
    // Mip-mapped targets: any 2D target here; no device renders cubes or volumes with mips.
    const bool value = mipMap && m_Dimension == kTexDim2D;
    if (value == m_MipMap || RefuseWhenCreated("Setting mipmap mode of render texture that is loaded not supported!"))
        return;
    m_MipMap = value;
}

void RenderTexture::SetSRGB(bool sRGB)
{
    // Refused even when the value would not change.
    if (RefuseWhenCreated("Changing srgb mode of render texture that is loaded not supported!"))
        return;
    const int highRange = IsGfxDeviceCreated() ? GetGfxDevice().GetDefaultHDRTargetFormat() : 2;
    m_SRGB = sRGB && IsLinearColorSpace() && m_ColorFormat != highRange;
}

bool RenderTexture::SetActive(RenderTexture* texture, int mipLevel, int face, uint32_t flags)
{
    if (!IsGfxDeviceCreated())
        return false;
    GfxDevice& device = GetGfxDevice();
    texture = EnsureCreated(texture);
    RenderSurfaceHandle color = device.GetBackBufferColor();
    RenderSurfaceHandle depth = device.GetBackBufferDepth();
    int mip = 0;
    if (texture != nullptr)
    {
        color = texture->m_ColorSurface;
        depth = texture->m_DepthSurface;
        mip = texture->m_MipMap ? mipLevel : 0;
    }
    return SetActiveSurfaces(1, &color, depth, &texture, mip, face, flags);
}

bool RenderTexture::SetActiveSurfaces(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                      RenderTexture** textures, int mipLevel, int face, uint32_t flags)
{
    if (!IsGfxDeviceCreated())
        return false;
    GfxDevice& device = GetGfxDevice();
    count = std::clamp(count, 1, int(kMaxActiveTargets));
    RenderSurfaceHandle targets[kMaxActiveTargets] = {};
    RenderTexture* bound[kMaxActiveTargets] = {};
    for (int i = 0; i < count; ++i)
    {
        targets[i] = colors != nullptr ? colors[i] : nullptr;
        bound[i] = textures != nullptr ? textures[i] : nullptr;
    }
    if (!IsEnabled())
    {
        count = 1;
        targets[0] = device.GetBackBufferColor();
        depth = device.GetBackBufferDepth();
        bound[0] = nullptr;
    }
    const bool backBuffer = targets[0] == nullptr || targets[0] == device.GetBackBufferColor() || bound[0] == nullptr;
    const int width = backBuffer ? 1 : bound[0]->m_Width, height = backBuffer ? 1 : bound[0]->m_Height;
    const int mip = std::clamp(mipLevel, 0, CalculateMipCount(width, height, 1) - 1);

    RenderSurfaceHandle previousColor = device.GetActiveColorSurface(0);
    RenderSurfaceHandle previousDepth = device.GetActiveDepthSurface();

    // Anti-aliased targets that are left (or every one with flag 2) are resolved into their textures.
    for (int i = 0; i < s_Active.count && i < kMaxActiveTargets; ++i)
    {
        RenderTexture* old = s_Active.textures[i];
        if (old == nullptr || old->m_SurfaceGeneration != device.GetGeneration())
            continue;
        const bool stays = std::find(targets, targets + count, old->m_ColorSurface) != targets + count;
        if ((!stays || (flags & kRTActiveResolveAll) != 0) && old->m_AntiAliasing >= 2 &&
            old->m_ResolveSurface != nullptr)
            device.ResolveColorSurface(old->m_ColorSurface, old->m_ResolveSurface);
    }

    const uint32_t deviceFlags = ((flags >> 2) & 3) | ((flags << 2) & 8);
    device.BindSurfacesWithFlags(count, targets, depth, mip, face, deviceFlags);
    if (targets[0] == previousColor && depth == previousDepth && !backBuffer)
        return false;

    std::fill(s_Active.textures, s_Active.textures + kMaxActiveTargets, nullptr);
    std::copy(bound, bound + count, s_Active.textures);
    s_Active.count = count;

    if (!backBuffer)
    {
        if ((flags & kRTActiveKeepViewport) == 0)
            device.SetViewport(0, 0, width >> mip, height >> mip);
        device.SetFlipProjection(!device.UsesOpenGLTextureCoords());
    }
    else
    {
        // The back buffer's own projection state first: the window rectangle is turned by it, not by the state
        // the render texture left behind.
        device.SetFlipProjection(false);
        if ((flags & kRTActiveKeepViewport) == 0)
        {
            // The render manager's current viewport when it keeps one, else the whole window.
            RectInt current;
            int kept[4];
            const RenderManagerSlots& slots = GetRenderManagerSlots();
            if (slots.getCurrentViewport != nullptr && slots.getCurrentViewport(kept))
                current = RectInt{kept[0], kept[1], kept[2], kept[3]};
            else
            {
                float window[4];
                GetRenderWindowRect(window);
                current = RectfToRectInt(window);
            }
            const RectInt viewport = FlipScreenRect(device, current);
            device.SetViewport(viewport.x, viewport.y, viewport.width, viewport.height);
        }
    }
    return true;
}

RenderTexture* RenderTexture::GetActive() { return s_Active.textures[0]; }

void RenderTexture::DiscardContents(RenderTexture* texture, bool color, bool depth)
{
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    if (texture == nullptr)
    {
        if (color)
        {
            RenderSurfaceHandle back = device.GetBackBufferColor();
            device.DiscardSurface(back);
        }
        return;
    }
    if (color)
    {
        if (texture->m_ColorSurface != nullptr)
            device.DiscardSurface(texture->m_ColorSurface);
        if (texture->m_ResolveSurface != nullptr)
            device.DiscardSurface(texture->m_ResolveSurface);
    }
    if (depth && texture->m_DepthSurface != nullptr)
        device.DiscardSurface(texture->m_DepthSurface);
}

void RenderTexture::DiscardContentsIfCreated()
{
    if (IsCreated())
        DiscardContents(this, true, true);
}

void RenderTexture::ForgetStaleSurfaces()
{
    if (IsCreated() && IsGfxDeviceCreated() && GetGfxDevice().GetGeneration() != m_SurfaceGeneration)
        DestroySurfaces();
}

void RenderTexture::GrabPixels(int x, int y, int width, int height)
{
    ForgetStaleSurfaces();
    if (!IsCreated() && !Create())
        return;
    RenderSurfaceHandle source = m_AntiAliasing < 2 ? m_ColorSurface : m_ResolveSurface;
    if (source == nullptr)
        source = m_ColorSurface;
    if (source == nullptr || !IsGfxDeviceCreated())
        return;
    if (x < 0)
    {
        width += x;
        x = 0;
    }
    if (y < 0)
    {
        height += y;
        y = 0;
    }
    width = std::min(width, m_Width);
    height = std::min(height, m_Height);
    GetGfxDevice().GrabIntoRenderTexture(source, m_DepthSurface, x, y, width, height);
}

void RenderTexture::CorrectVerticalTexelSize(bool flipped)
{
    if (IsGfxDeviceCreated() && GetGfxDevice().UsesOpenGLTextureCoords())
        return;
    const float size = m_TexelSize[1] < 0 ? -m_TexelSize[1] : m_TexelSize[1];
    m_TexelSize[1] = flipped ? -size : size;
}

void RenderTexture::SetSRGBWrite(RenderTexture* texture)
{
    if (IsGfxDeviceCreated())
        GetGfxDevice().SetLinearToSRGBWrite(IsLinearColorSpace() && (texture == nullptr || texture->m_SRGB));
}

void RenderTexture::ReleaseAll()
{
    SetActive(nullptr);
    for (RenderTexture* texture = s_AllRenderTextures; texture != nullptr; texture = texture->m_Next)
        texture->Release();
}

void RenderTexture::InitializeClass()
{
    SetRecreateAllRenderTexturesSlot(&RenderTexture::ReleaseAll);
    InstallTempRenderTexturePoolSlots();
}

void RenderTexture::CleanupClass()
{
    if (GetRecreateAllRenderTexturesSlot() == &RenderTexture::ReleaseAll)
        SetRecreateAllRenderTexturesSlot(nullptr);
}

IMPLEMENT_OBJECT_CLASS(RenderTexture)
IMPLEMENT_OBJECT_SERIALIZE(RenderTexture)
