#pragma once
// Textures whose image the running game replaces: a CPU image buffer sized to the video (one spare row and
// column where the device texture is larger), a device texture of a power-of-two size where the device
// needs one, and a registry through which the audio module's frame hooks update, pause and stop every
// video texture.
#include <cstdint>
#include <vector>

#include "Runtime/Textures/Texture.h"
#include "Runtime/Textures/TextureFormat.h"

class BaseVideoTexture : public Texture
{
public:
    BaseVideoTexture(MemLabelId label, ObjectCreationMode mode);
    ~BaseVideoTexture() override;
    bool CleanupOnMainThread() override;

    // Sizes the buffer and the device texture for a video; overflowing sizes log and leave neither.
    virtual void InitVideoMemory(int width, int height);
    virtual void ReleaseVideoMemory();
    virtual uint32_t* GetImageBuffer() { return m_ImageBuffer; }
    virtual void Update() = 0;
    virtual void Play() { m_Playing = true; }
    virtual void Pause() { m_Playing = false; }
    virtual void Stop() { m_Playing = false; }
    virtual bool IsPlaying() const { return m_Playing; }
    virtual int GetVideoRotationAngle() const { return 0; }
    virtual bool IsVideoVerticallyMirrored() const { return false; }
    virtual TextureFormat GetBufferTextureFormat() const { return kTexFormatARGB32; }
    virtual bool CanSetReadable(bool readable) { return readable; }

    // The frame hooks: at each frame's end (the playing ones update), at a level load, at quit.
    static void UpdateAll();
    static void PauseAll();
    static void StopAll();
    static size_t RegisteredCount();

    int GetDimension() const override { return kTexDim2D; }
    bool ReadImageInto(PixelImage& image, int imageIndex) override;
    int GetDataWidth() const override { return m_VideoWidth; }
    int GetDataHeight() const override { return m_VideoHeight; }
    int GetGLWidth() const override { return m_TextureWidth; }
    int GetGLHeight() const override { return m_TextureHeight; }
    bool HasMipMap() const override { return false; }
    int CountMipLevels() const override { return 1; }
    size_t GetMemoryFootprint() const override { return size_t(m_TextureWidth) * size_t(m_TextureHeight) * 4; }
    // The image is renewed continuously: nothing to unload or upload again.
    void ReleaseDeviceTexture(bool) override {}
    void RecreateDeviceTexture() override {}

    bool WasUpdatedThisFrame() const { return m_UpdatedThisFrame; }
    int GetRowLength() const { return m_RowLength; }
    int GetRowCount() const { return m_RowCount; }

protected:
    // The id stops showing a capture's frame (the frames are the capture's: forgotten, never deleted).
    static void ForgetCaptureFrame(TextureID id);
    // Bilinear, clamped, anisotropy 1, no mip maps.
    void ApplyVideoSampling();
    void CreateDeviceTexture();
    // width * height pixels (64-bit product, refused above a signed 32-bit count) or null, logged.
    static uint32_t* AllocatePixels(int64_t width, int64_t height);

    uint32_t* m_ImageBuffer = nullptr;
    int m_VideoWidth = 16, m_VideoHeight = 16;
    int m_TextureWidth = 16, m_TextureHeight = 16;
    int m_RowLength = 0, m_RowCount = 0;
    bool m_Playing = false;
    bool m_UpdatedThisFrame = false;
    bool m_UsesCpuBuffer = true;
    bool m_HasDeviceTexture = false;
};
