#pragma once
// One generated output of a procedural material: a 2D texture whose pixels come from the kit on the worker and
// are uploaded here on the main thread. Until its first generation it shows its baked pixels or a one-pixel
// placeholder; after a device loss it comes back from the baked copy, its file, or its material.
#include <atomic>
#include <cstdint>
#include <vector>

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Substance/SubstanceSystem.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Textures/TextureFormat.h"

struct ProceduralTextureParameters
{
    DECLARE_SERIALIZE(TextureParameters)
    static constexpr bool kMightContainPPtr = false;
    int32_t width = 0;
    int32_t height = 0;
    int32_t mipLevels = 0;
    int32_t textureFormat = 60;
};

template <class TransferFunction>
void ProceduralTextureParameters::Transfer(TransferFunction& transfer)
{
    TRANSFER(width);
    TRANSFER(height);
    TRANSFER(mipLevels);
    TRANSFER(textureFormat);
}

class ProceduralTexture : public Texture
{
    REGISTER_DERIVED_CLASS(ProceduralTexture, Texture, 186)
    DECLARE_OBJECT_SERIALIZE()
public:
    enum ContentState : int32_t
    {
        kContentNone = 0,
        kContentPlaceholder = 1,
        kContentBaked = 3,
        kContentGenerated = 4,
    };
    enum RuntimeFlags : int32_t
    {
        kUploadedToDevice = 2,
        kNeedsMaterialRebind = 4,
    };
    static constexpr int32_t kNoUploadedFormat = 60;

    ProceduralTexture(MemLabelId label, ObjectCreationMode mode);
    ~ProceduralTexture() override;

    void FinishLoad(int32_t mode) override;
    void FinishLoadThreaded() override { ComputeDeviceFormat(); }
    bool ReservedFlagQuery() const override { return false; }
    int GetDimension() const override { return kTexDim2D; }
    bool ReadImageInto(PixelImage&, int) override { return false; }
    int GetDataWidth() const override { return m_UploadedWidth; }
    int GetDataHeight() const override { return m_UploadedHeight; }
    bool HasMipMap() const override { return m_UploadedLevels != 1; }
    int CountMipLevels() const override { return m_UploadedLevels; }
    void ReleaseDeviceTexture(bool force) override;
    void RecreateDeviceTexture() override;

    void UploadSubstanceOutput(SubstanceOutputTexture& output);
    static ProceduralTexture* CloneForMaterial(const ProceduralTexture& source, ProceduralMaterial* material);
    static ProceduralTexture* CreateAtRunTime(int32_t mode, MemLabelId label);
    void SetOwnerIfNone(ProceduralMaterial* material);
    ProceduralMaterial* GetOwner() const { return m_OwnerMaterial; }
    // A material going away unlinks itself from its textures, so no texture keeps a freed owner.
    void ForgetOwner(const ProceduralMaterial* material)
    {
        if (m_OwnerMaterial == material)
            m_OwnerMaterial = nullptr;
    }
    void SetLinkedUID(uint32_t uid) { m_SubstanceTextureUID = (m_SubstanceTextureUID & 0xFFFFFFFF00000000ull) | uid; }
    void MarkNotGenerated();
    void ComputeDeviceFormat();
    void UploadPlaceholder();
    void UploadBakedData();

    uint64_t GetSubstanceTextureUID() const { return m_SubstanceTextureUID; }
    void SetSubstanceTextureUID(uint64_t uid) { m_SubstanceTextureUID = uid; }
    uint64_t GetAlphaSourceUID() const { return m_AlphaSourceUID; }
    void SetAlphaSourceUID(uint64_t uid) { m_AlphaSourceUID = uid; }
    int32_t GetType() const { return m_Type; }
    void SetType(int32_t type) { m_Type = type; }
    int32_t GetAlphaSource() const { return m_AlphaSource; }
    void SetAlphaSource(int32_t source) { m_AlphaSource = source; }
    bool IsAlphaSourceGrayscale() const { return m_AlphaSourceIsGrayscale; }
    void SetAlphaSourceIsGrayscale(bool grayscale) { m_AlphaSourceIsGrayscale = grayscale; }
    int32_t GetMipmaps() const { return m_Mipmaps; }
    void SetMipmaps(int32_t mipmaps) { m_Mipmaps = mipmaps; }
    // The UID ShuffleOutputs selected for linking.
    uint32_t GetSelectedUID() const { return m_SelectedUID; }
    void SetSelectedUID(uint32_t uid) { m_SelectedUID = uid; }
    int32_t GetFormatSetting() const { return m_Format; }
    void SetFormatSetting(int32_t format) { m_Format = format; }
    int32_t GetDeviceFormat() const { return m_DeviceFormat; }
    int32_t GetContentState() const { return m_ContentState; }
    int32_t GetRuntimeFlags() const { return m_RuntimeFlags; }
    int32_t GetUploadedFormat() const { return m_UploadedFormat; }
    int32_t GetMaterialInstanceID() const { return m_SubstanceMaterial.GetInstanceID(); }
    void SetMaterialInstanceID(int32_t id) { m_SubstanceMaterial.SetInstanceID(id); }
    const std::vector<uint8_t>& GetBakedData() const { return m_BakedData; }
    const ProceduralTextureParameters& GetBakedParameters() const { return m_BakedParameters; }
    void SetBakedData(const std::vector<uint8_t>& bytes, const ProceduralTextureParameters& parameters)
    {
        m_BakedData = bytes;
        m_BakedParameters = parameters;
    }
    // Whether the baked bytes describe a chain the upload may read: a known format, edges within the
    // texture limits, levels within the chain and enough bytes.
    bool BakedDataIsUsable() const;

private:
    void RebindInMaterial();

    PPtr<ProceduralMaterial> m_SubstanceMaterial;
    ProceduralMaterial* m_OwnerMaterial = nullptr;
    uint64_t m_SubstanceTextureUID = 0;
    int32_t m_Type = 0;
    int32_t m_AlphaSource = 0;
    uint64_t m_AlphaSourceUID = 0;
    bool m_AlphaSourceIsGrayscale = true;
    int32_t m_Mipmaps = 0;
    uint32_t m_SelectedUID = 0;
    int32_t m_RuntimeFlags = 0;
    int32_t m_ContentState = kContentNone;
    int32_t m_Format = 0;
    int32_t m_DeviceFormat = kTexFormatRGBA32;
    // Written when the main thread integrates; the worker asks whether the texture was ever generated.
    std::atomic<int32_t> m_UploadedWidth{0};
    std::atomic<int32_t> m_UploadedHeight{0};
    int32_t m_UploadedLevels = 0;
    int32_t m_UploadedFormat = kNoUploadedFormat;
    std::vector<uint8_t> m_BakedData;
    ProceduralTextureParameters m_BakedParameters;
    TextureID m_SourceTextureID = 0;
};

// The texture format of a texture's Format setting: 0 gives PVRTC RGBA4, 2 PVRTC RGB4, any other RGBA32.
int32_t GetProceduralTextureFormat(int32_t formatSetting);

template <class TransferFunction>
void ProceduralTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_SubstanceMaterial, "m_SubstanceMaterial");
    transfer.Transfer(m_SubstanceTextureUID, "m_SubstanceTextureUID");
    transfer.Transfer(m_Type, "Type");
    transfer.Transfer(m_AlphaSource, "AlphaSource");
    transfer.Transfer(m_AlphaSourceUID, "m_AlphaSourceUID");
    transfer.Transfer(m_AlphaSourceIsGrayscale, "AlphaSourceIsGrayscale");
    transfer.Align();
    transfer.Transfer(m_Mipmaps, "m_Mipmaps");
    transfer.Transfer(m_Format, "Format");
    if (m_Format < 0 || m_Format > 3)
        m_Format = 0;
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_BakedData, "m_BakedData");
    transfer.Align();
    transfer.Transfer(m_BakedParameters, "m_BakedParameters");
    transfer.Transfer(m_LightmapFormat, "m_LightmapFormat");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");
}
