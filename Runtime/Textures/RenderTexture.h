#pragma once
// Render textures in the least form grab passes need: a colour (and optional depth) surface of the current
// device with its texture id, the temporary pool that hands them out for one camera render, and copying the
// current target into one.
#include <cstddef>
#include <cstdint>
#include <vector>

typedef void* RenderSurfaceHandle;
typedef uint32_t TextureID;

class RenderTexture
{
public:
    RenderTexture(int width, int height, int depthFormat, int format);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    // Makes the surfaces on the current device; false (nothing made) without a device or for a bad size.
    bool Create();
    void Release();
    bool IsCreated() const { return m_Color != nullptr; }

    // Copies a rectangle of the current target into the texture.
    void GrabPixels(int x, int y, int width, int height);
    // The sign of the vertical texel size for the target orientation, unless the device needs no correction.
    void CorrectVerticalTexelSize(bool flipped);
    void SetFilterMode(int mode);

    TextureID GetTextureID() const { return m_TextureId; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetFormat() const { return m_Format; }
    int GetDepthFormat() const { return m_DepthFormat; }
    int GetFilterMode() const { return m_FilterMode; }
    float GetTexelSizeX() const { return m_TexelSize[0]; }
    float GetTexelSizeY() const { return m_TexelSize[1]; }

    // The active render target texture, or null (the back buffer).
    static RenderTexture* GetActive();
    static void SetActive(RenderTexture* texture);
    // Whether render textures may be used (the device can render to textures).
    static bool IsEnabled();

private:
    int m_Width, m_Height, m_DepthFormat, m_Format;
    int m_FilterMode = 0;
    float m_TexelSize[2];
    TextureID m_TextureId = 0;
    RenderSurfaceHandle m_Color = nullptr, m_Depth = nullptr;
};

// Temporary render textures live for one camera render and are given back afterwards.
class TempRenderTexturePool
{
public:
    // Format 7 is the device's default format, 9 its default high-dynamic-range format. Null when the texture
    // could not be made.
    RenderTexture* GetTempBuffer(int width, int height, int depthFormat, int format, uint32_t flags,
                                 int readWrite, int antiAliasing);
    void ReleaseTempBuffer(RenderTexture* texture);
    // Destroys every texture not given back (the pool goes away; holders must forget theirs).
    void DestroyAll();
    // Textures handed out and not given back yet, and all ever made.
    size_t GetLiveCount() const { return m_Live.size(); }
    size_t GetMadeCount() const { return m_Made; }

private:
    std::vector<RenderTexture*> m_Live;
    size_t m_Made = 0;
};
TempRenderTexturePool& GetTempRenderTexturePool();
