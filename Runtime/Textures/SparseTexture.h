#pragma once
// A serialized description of a sparse texture (size, level count, format, colour space, sampler settings).
// Nothing in the engine creates its device texture or fills it.
#include <cstdint>

#include "Runtime/Textures/Texture.h"
#include "Runtime/Textures/TextureFormat.h"

class SparseTexture : public Texture
{
    REGISTER_DERIVED_CLASS(SparseTexture, Texture, 171)
    DECLARE_OBJECT_SERIALIZE()
public:
    SparseTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode) {}
    ~SparseTexture() override;

    bool CleanupOnMainThread() override;
    size_t GetMemoryFootprint() const override { return 0; }
    int GetDimension() const override { return kTexDim2D; }
    bool ReadImageInto(PixelImage&, int) override { return false; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return m_MipCount > 1; }
    int CountMipLevels() const override { return m_MipCount; }
    void ReleaseDeviceTexture(bool) override { DeleteDeviceTexture(); }
    void RecreateDeviceTexture() override {}

    TextureFormat GetFormat() const { return m_Format; }
    bool IsCreated() const { return m_Created; }

private:
    void DeleteDeviceTexture();

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_MipCount = 1;
    TextureFormat m_Format = kTexFormatARGB32;
    bool m_Created = false;
};

template <class TransferFunction>
void SparseTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_MipCount, "m_MipCount");
    transfer.Transfer(m_Format, "m_Format");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
}
