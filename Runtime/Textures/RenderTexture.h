#pragma once
// A texture the device draws into. It keeps a description (size, anti-aliasing, colour and depth format,
// dimension, mip and sRGB flags); the device surfaces behind it are made lazily on first activation and
// destroyed by Release. While surfaces exist the description is frozen: every setter refuses with a message.
#include <cstdint>

#include "Runtime/Textures/Texture.h"

typedef void* RenderSurfaceHandle;

// Render-texture colour formats (a numbering of their own): 7 and 9 stand for the device's default and default
// high-range formats and are resolved before use.
enum
{
    kRTFormatARGB32 = 0,
    kRTFormatDepth = 1,
    kRTFormatARGBHalf = 2,
    kRTFormatShadowMap = 3,
    kRTFormatDefault = 7,
    kRTFormatDefaultHDR = 9,
    kRTFormatLast = 20,
};
// Depth formats: 0 none, 1 16-bit, 2 24-bit with stencil.
enum { kDepthFormatNone = 0, kDepthFormat16 = 1, kDepthFormat24 = 2 };
// SetActive flags: 1 leaves the viewport alone, 2 resolves the targets that stay bound too.
enum { kRTActiveKeepViewport = 1, kRTActiveResolveAll = 2 };

class RenderTexture : public Texture
{
    REGISTER_DERIVED_CLASS(RenderTexture, Texture, 84)
    DECLARE_OBJECT_SERIALIZE()
public:
    enum { kMaxActiveTargets = 4 };

    RenderTexture(MemLabelId label, ObjectCreationMode mode);
    ~RenderTexture() override;

    bool CleanupOnMainThread() override;
    void FinishLoad(int32_t mode) override;
    void Reset() override;
    size_t GetMemoryFootprint() const override;

    int GetDimension() const override { return m_Dimension; }
    bool ReadImageInto(PixelImage&, int) override { return false; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipLevels() const override { return 1; }
    void ApplySamplerSettings() override;
    // A device reset drops the surfaces; the next activation makes them again.
    void ReleaseDeviceTexture(bool) override { Release(); }
    void RecreateDeviceTexture() override {}

    // Makes the surfaces after every check (each refusal logs its error); false leaves no surfaces.
    bool Create();
    void Release();
    bool IsCreated() const { return m_ColorSurface != nullptr || m_DepthSurface != nullptr; }
    // The render texture when it has surfaces afterwards (made when missing), else none.
    static RenderTexture* EnsureCreated(RenderTexture* texture);

    void SetWidth(int width);
    void SetHeight(int height);
    void SetDepthFormat(int format);
    void SetColorFormat(int format);
    void SetDimension(int dimension);
    void SetAntiAliasing(int samples);
    void SetMipMap(bool mipMap);
    void SetSRGB(bool sRGB);
    void SetVolumeDepth(int depth) { m_VolumeDepth = depth; }
    void SetGenerateMips(bool generate) { m_GenerateMips = generate; }
    int GetAntiAliasing() const { return m_AntiAliasing; }
    int GetColorFormat() const { return m_ColorFormat; }
    int GetDepthFormat() const { return m_DepthFormat; }
    bool GetSRGB() const { return m_SRGB; }
    bool GetDiscardOnReuse() const { return m_DiscardOnReuse; }
    void SetDiscardOnReuse(bool discard) { m_DiscardOnReuse = discard; }
    RenderSurfaceHandle GetColorSurface() const { return m_ColorSurface; }
    RenderSurfaceHandle GetResolveSurface() const { return m_ResolveSurface; }
    RenderSurfaceHandle GetDepthSurface() const { return m_DepthSurface; }
    TextureID GetDepthTextureID() const { return m_DepthTexID; }
    bool IsDepthSampled() const { return m_DepthSampled; }

    // Binds the render texture (made first when it has no surfaces), or the back buffer for none; true when the
    // target changed.
    static bool SetActive(RenderTexture* texture, int mipLevel = 0, int face = -1, uint32_t flags = 0);
    static bool SetActiveSurfaces(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                  RenderTexture** textures, int mipLevel, int face, uint32_t flags);
    // The first render texture of the active record; none for the back buffer.
    static RenderTexture* GetActive();
    static void DiscardContents(RenderTexture* texture, bool color, bool depth);
    void DiscardContentsIfCreated();
    // Copies a rectangle of the current target into this render texture.
    void GrabPixels(int x, int y, int width, int height);
    // The sign of the vertical texel size for a flipped or upright target, unless the device needs no correction.
    void CorrectVerticalTexelSize(bool flipped);
    static void SetSRGBWrite(RenderTexture* texture);
    // Activates the back buffer, then releases every render texture that finished loading.
    static void ReleaseAll();
    // Whether the device can render into textures.
    static bool IsEnabled();

    static void InitializeClass();
    static void CleanupClass();

private:
    void DestroySurfaces();
    // Drops the handles of surfaces a previous device made (that device and its surfaces are gone).
    void ForgetStaleSurfaces();
    void UpdateTexelSize();
    bool RefuseWhenCreated(const char* message) const;
    // The resolved colour format: 7 and 9 become the device's defaults.
    int ResolvedColorFormat() const;

    int32_t m_Width = 256, m_Height = 256;
    int32_t m_AntiAliasing = 1;
    int32_t m_VolumeDepth = 1;
    int32_t m_ColorFormat = 0;
    int32_t m_DepthFormat = 2;
    int32_t m_Dimension = 2;
    bool m_MipMap = false, m_GenerateMips = true, m_SRGB = false, m_DiscardOnReuse = false;
    TextureID m_DepthTexID = 0;
    RenderSurfaceHandle m_ColorSurface = nullptr, m_ResolveSurface = nullptr, m_DepthSurface = nullptr;
    int64_t m_MemorySize = 0;
    uint32_t m_SurfaceGeneration = 0; // of the device that made the surfaces
    RenderTexture *m_Previous = nullptr, *m_Next = nullptr;
    bool m_Linked = false, m_DepthSampled = false;
};

// Bytes of a render texture's colour and depth surfaces, saturated at INT32_MAX: colour bytes per pixel x width x
// height (x 6 for cubes, x volume depth for volumes, x 4/3 with mips), plus depth bytes per pixel x width x height.
// Unknown colour formats count 0.
int RenderTextureMemorySize(int width, int height, int volumeDepth, int colorFormat, int depthFormat, int dimension,
                            bool mipMap);

template <class TransferFunction>
void RenderTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_AntiAliasing, "m_AntiAliasing");
    transfer.Transfer(m_DepthFormat, "m_DepthFormat");
    transfer.Transfer(m_ColorFormat, "m_ColorFormat");
    transfer.Transfer(m_MipMap, "m_MipMap");
    transfer.Transfer(m_GenerateMips, "m_GenerateMips");
    transfer.Transfer(m_SRGB, "m_SRGB");
    transfer.Align();
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
}
