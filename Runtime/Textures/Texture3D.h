#pragma once
// A volume of pixels (width x height x depth, optionally mip-mapped) in an uncompressed format, uploaded where
// the device has volume textures. Its pixels are always kept.
#include <cstdint>

#include "Runtime/Serialize/SerializeTypes.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Textures/TextureFormat.h"

class Texture3D : public Texture
{
    REGISTER_DERIVED_CLASS(Texture3D, Texture, 117)
    DECLARE_OBJECT_SERIALIZE()
public:
    enum { kMaxVolumeEdge = 1024 };

    Texture3D(MemLabelId label, ObjectCreationMode mode);
    ~Texture3D() override;

    bool CleanupOnMainThread() override;
    void FinishLoad(int32_t mode) override;
    void Reset() override;
    size_t GetMemoryFootprint() const override { return m_DataSize; }

    int GetDimension() const override { return kTexDim3D; }
    bool ReadImageInto(PixelImage& image, int imageIndex) override;
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipLevels() const override;
    void ReleaseDeviceTexture(bool force) override;
    void RecreateDeviceTexture() override { Upload(true); }

    bool InitTexture(int width, int height, int depth, TextureFormat format, bool mipMap);
    void Apply(bool updateMipMaps);
    void Upload(bool force);
    void RegenerateMipLevels();

    int GetDepth() const { return m_Depth; }
    TextureFormat GetFormat() const { return m_Format; }
    uint32_t GetDataSize() const { return m_DataSize; }
    uint8_t* GetImageData() { return m_Data; }
    bool IsUploaded() const { return m_Uploaded; }

private:
    void FreePixels();
    void DeleteDeviceTexture();
    // The level chain's bytes in 64 bits.
    uint64_t ComputeLevelBytes() const;
    void* PrepareDataForRead(int32_t byteCount);

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Depth = 0;
    TextureFormat m_Format = kTexFormatARGB32;
    uint8_t* m_Data = nullptr;
    uint32_t m_DataSize = 0;
    bool m_MipMap = false;
    bool m_Uploaded = false;
};

template <class TransferFunction>
void Texture3D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    const UInt32 readOnly = 16;
    transfer.Transfer(m_Width, "m_Width", readOnly);
    transfer.Transfer(m_Height, "m_Height", readOnly);
    transfer.Transfer(m_Depth, "m_Depth", readOnly);
    transfer.Transfer(m_Format, "m_Format", readOnly);
    transfer.Transfer(m_MipMap, "m_MipMap", readOnly);
    transfer.Align();
    transfer.Transfer(m_DataSize, "m_DataSize", readOnly);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    SInt32 byteCount = m_Data != nullptr ? static_cast<SInt32>(m_DataSize) : 0;
    transfer.TransferTypeless(&byteCount, "image data", kHideInEditorMask);
    if constexpr (TransferFunction::IsReading())
        transfer.TransferTypelessData(byteCount, PrepareDataForRead(byteCount));
    else
        transfer.TransferTypelessData(byteCount, m_Data);
}
