#pragma once
// The texture through which a frame rendered at a lower resolution than the screen is copied onto it. It holds
// no pixels: before each copy the host sets its size and texel size and maps its device texture id onto the
// render target's texture, so the copy material samples the target directly.
#include <cstdint>

#include "Runtime/Textures/Texture.h"

class LowerResBlitTexture : public Texture
{
public:
    LowerResBlitTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode) {}

    int GetDimension() const override { return kTexDim2D; }
    bool ReadImageInto(PixelImage&, int) override { return false; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return false; }
    int CountMipLevels() const override { return 1; }
    // The target's sampler state is the host's; nothing here moves data to or from the device.
    void ApplySamplerSettings() override {}
    void ReleaseDeviceTexture(bool) override {}
    void RecreateDeviceTexture() override {}

    void SetSize(int32_t width, int32_t height)
    {
        m_Width = width;
        m_Height = height;
    }

private:
    int32_t m_Width = 0;
    int32_t m_Height = 0;
};

// Made on first use (an engine object with an instance ID, hidden and not saved); none without a device.
LowerResBlitTexture* GetLowerResBlitTexture();
// Destroys it (at shutdown, while the device exists); the next use makes a new one.
void ReleaseLowerResBlitTexture();
