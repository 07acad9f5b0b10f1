#include "Runtime/Substance/ProceduralTexture.h"

#include <algorithm>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// The largest edge a baked chain may declare.
constexpr int32_t kBakedMaxEdge = 8192;
constexpr uint8_t kPlaceholderPixel[4] = {0xFF, 0x00, 0x00, 0xFF};

GfxDevice* ProceduralTextureDevice() { return IsGfxDeviceCreated() ? &GetRealGfxDeviceOrCurrent() : nullptr; }
} // namespace

int32_t GetProceduralTextureFormat(int32_t formatSetting)
{
    if (formatSetting == 0)
        return kTexFormatPVRTC_RGBA4;
    if (formatSetting == 2)
        return kTexFormatPVRTC_RGB4;
    return kTexFormatRGBA32;
}

ProceduralTexture::ProceduralTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode) {}

ProceduralTexture::~ProceduralTexture()
{
    if (m_OwnerMaterial == nullptr)
    {
        Object* owner = Object::FindLoadedObjectUnlocked(m_SubstanceMaterial.GetInstanceID());
        if (owner != nullptr && owner->IsDerivedFromClassID(ProceduralMaterial::kClassID))
            m_OwnerMaterial = static_cast<ProceduralMaterial*>(owner);
    }
    if (SubstanceSystem* system = GetSubstanceSystem())
    {
        EndObjectCreationLock();
        system->ForgetTexture(this);
        BeginObjectCreationLock();
    }
    if (m_OwnerMaterial != nullptr)
        m_OwnerMaterial->ForgetTexture(this);
    ReleaseDeviceTexture(false);
    std::vector<uint8_t>().swap(m_BakedData);
}

void ProceduralTexture::ComputeDeviceFormat()
{
    m_DeviceFormat = GetProceduralTextureFormat(m_Format);
    if (m_LightmapFormat == 3)
        m_LightmapFormat = 4;
}

void ProceduralTexture::FinishLoad(int32_t mode)
{
    Texture::FinishLoad(mode);
    if ((mode & 2) == 0)
        (void)m_SubstanceMaterial.Get();
    if (m_BakedParameters.width != 0 && !m_BakedData.empty())
    {
        if (m_ContentState == kContentNone || m_ContentState == kContentPlaceholder)
            UploadBakedData();
    }
    else if (m_ContentState == kContentNone)
        UploadPlaceholder();
    ComputeDeviceFormat();
}

void ProceduralTexture::UploadPlaceholder()
{
    ReleaseDeviceTexture(false);
    GfxDevice* device = ProceduralTextureDevice();
    if (device == nullptr)
        return;
    device->UploadTexture2D(m_TexID, kTexDim2D, kPlaceholderPixel, 4, 1, 1, kTexFormatARGB32, 1, 1, 0, m_LightmapFormat, 0);
    m_RuntimeFlags |= kUploadedToDevice;
    m_ContentState = kContentPlaceholder;
    m_TextureSettings.ApplyToDevice(m_TexID, kTexDim2D, false, 0);
}

bool ProceduralTexture::BakedDataIsUsable() const
{
    const ProceduralTextureParameters& p = m_BakedParameters;
    if (p.textureFormat < 0 || !IsValidTextureFormat(static_cast<TextureFormat>(p.textureFormat)))
        return false;
    if (p.width <= 0 || p.height <= 0 || p.width > kBakedMaxEdge || p.height > kBakedMaxEdge)
        return false;
    if (p.mipLevels < 1 || p.mipLevels > CalculateMipCount(p.width, p.height, 1))
        return false;
    uint64_t needed = 0;
    int w = p.width, h = p.height;
    for (int level = 0; level < p.mipLevels; ++level)
    {
        needed += MipChainByteSize(w, h, static_cast<TextureFormat>(p.textureFormat), 1);
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    return needed != 0 && static_cast<uint64_t>(m_BakedData.size()) >= needed;
}

void ProceduralTexture::UploadBakedData()
{
    ReleaseDeviceTexture(false);
    if (!BakedDataIsUsable())
    {
        ErrorStringObject(("ProceduralTexture '" + std::string(GetName()) +
                           "': the baked data does not match its parameters; the placeholder is shown")
                              .c_str(),
                          GetInstanceID());
        std::vector<uint8_t>().swap(m_BakedData);
        m_BakedParameters = ProceduralTextureParameters();
        UploadPlaceholder();
        return;
    }
    GfxDevice* device = ProceduralTextureDevice();
    if (device == nullptr)
        return;
    const int colorSpace = GetDeviceColorSpace();
    device->UploadTexture2D(m_TexID, kTexDim2D, m_BakedData.data(), static_cast<int>(m_BakedData.size()),
                            m_BakedParameters.width, m_BakedParameters.height, m_BakedParameters.textureFormat,
                            m_BakedParameters.mipLevels, 1, 0, m_LightmapFormat, colorSpace);
    m_RuntimeFlags |= kUploadedToDevice;
    m_ContentState = kContentBaked;
    m_TextureSettings.ApplyToDevice(m_TexID, kTexDim2D, m_BakedParameters.mipLevels != 1, colorSpace);
    m_UploadedWidth = m_BakedParameters.width;
    m_UploadedHeight = m_BakedParameters.height;
    m_UploadedLevels = m_BakedParameters.mipLevels;
    m_UploadedFormat = m_BakedParameters.textureFormat;
    // The bytes come back from the file after a lost context; an object that no file can give again (one of a
    // level's, or made at run time) keeps them.
    if (IsPersistent())
        m_BakedData.clear();
}

void ProceduralTexture::UploadSubstanceOutput(SubstanceOutputTexture& output)
{
    int levels = output.mipCount;
    if (levels == 0)
    {
        levels = CalculateMipCount(output.width, output.height, 1);
        output.mipCount = static_cast<uint8_t>(levels);
    }
    int mode = 0;
    if (output.width != m_UploadedWidth || output.height != m_UploadedHeight || levels != m_UploadedLevels ||
        m_DeviceFormat != m_UploadedFormat)
    {
        ReleaseDeviceTexture(false);
        mode = 1;
    }
    const int colorSpace = GetDeviceColorSpace();
    const uint32_t bytes = MipChainByteSize(output.width, output.height, static_cast<TextureFormat>(m_DeviceFormat), levels);
    if (GfxDevice* device = ProceduralTextureDevice())
        device->UploadTexture2D(m_TexID, kTexDim2D, static_cast<const uint8_t*>(output.pixels), static_cast<int>(bytes),
                                output.width, output.height, m_DeviceFormat, levels, mode,
                                std::min(GetMasterTextureLimit(), levels - 1), m_LightmapFormat, colorSpace);
    m_RuntimeFlags |= kUploadedToDevice;
    m_UploadedWidth = output.width;
    m_UploadedHeight = output.height;
    m_UploadedLevels = levels;
    m_UploadedFormat = m_DeviceFormat;
    if (m_OwnerMaterial != nullptr && m_OwnerMaterial->HasFlag(kProceduralRegenerateAll) &&
        (m_DeviceFormat == kTexFormatRGBA32 || m_DeviceFormat == kTexFormatARGB32))
    {
        // Only the top level is kept, so the kept record says one level.
        const uint8_t* pixels = static_cast<const uint8_t*>(output.pixels);
        m_BakedData.assign(pixels, pixels + size_t(output.width) * output.height * 4);
        m_BakedParameters = {output.width, output.height, 1, m_DeviceFormat};
    }
    if ((m_RuntimeFlags & kNeedsMaterialRebind) != 0)
        RebindInMaterial();
    m_TextureSettings.ApplyToDevice(m_TexID, kTexDim2D, levels != 1, colorSpace);
    m_ContentState = kContentGenerated;
}

void ProceduralTexture::ReleaseDeviceTexture(bool)
{
    if ((m_RuntimeFlags & kUploadedToDevice) == 0)
        return;
    if (GfxDevice* device = ProceduralTextureDevice())
        device->DeleteTexture(m_TexID);
    m_RuntimeFlags &= ~kUploadedToDevice;
    m_ContentState = kContentNone;
}

void ProceduralTexture::RecreateDeviceTexture()
{
    if (m_BakedParameters.width == 0)
        return;
    if (m_BakedData.empty())
    {
        if (PersistentManager* manager = GetPersistentManager())
            manager->ReloadFromDisk(this);
        return;
    }
    UploadBakedData();
}

void ProceduralTexture::MarkNotGenerated()
{
    m_UploadedWidth = 0;
    m_UploadedHeight = 0;
    m_UploadedLevels = 0;
    m_UploadedFormat = kNoUploadedFormat;
}

void ProceduralTexture::SetOwnerIfNone(ProceduralMaterial* material)
{
    if (m_OwnerMaterial == nullptr)
        m_OwnerMaterial = material;
}

ProceduralTexture* ProceduralTexture::CreateAtRunTime(int32_t mode, MemLabelId label)
{
    ProceduralTexture* texture = static_cast<ProceduralTexture*>(ProduceObjectOfClass<ProceduralTexture>(label, kCreateObjectDefault));
    Object::AssignNewInstanceID(texture);
    texture->Reset();
    texture->FinishLoad(mode);
    return texture;
}

ProceduralTexture* ProceduralTexture::CloneForMaterial(const ProceduralTexture& source, ProceduralMaterial* material)
{
    ProceduralTexture* texture = CreateAtRunTime(4, kMemBaseObject);
    texture->m_SubstanceMaterial.SetInstanceID(material != nullptr ? material->GetInstanceID() : 0);
    texture->m_OwnerMaterial = material;
    texture->m_SubstanceTextureUID = source.m_SubstanceTextureUID;
    texture->m_Type = source.m_Type;
    texture->m_AlphaSource = source.m_AlphaSource;
    texture->m_AlphaSourceUID = source.m_AlphaSourceUID;
    texture->m_AlphaSourceIsGrayscale = source.m_AlphaSourceIsGrayscale;
    texture->m_Mipmaps = source.m_Mipmaps;
    texture->m_Format = source.m_Format;
    texture->m_DeviceFormat = source.m_DeviceFormat;
    texture->m_SourceTextureID = source.m_TexID;
    texture->SetName(source.GetName());
    texture->m_RuntimeFlags |= kNeedsMaterialRebind;
    texture->SetLightmapFormat(source.m_LightmapFormat);
    texture->SetColorSpace(source.m_ColorSpace);
    return texture;
}

void ProceduralTexture::RebindInMaterial()
{
    Vitrail::PropertySheet* sheet = m_OwnerMaterial->GetPropertySheet();
    if (sheet != nullptr)
    {
        std::vector<int> properties;
        for (const auto& [id, entry] : sheet->GetTexEnvs())
            if (entry.texEnv != nullptr && entry.texEnv->GetTextureId() == m_SourceTextureID)
                properties.push_back(id);
        for (int id : properties)
            m_OwnerMaterial->SetTexture(id, this);
    }
    m_RuntimeFlags &= ~kNeedsMaterialRebind;
}

IMPLEMENT_OBJECT_CLASS(ProceduralTexture)
IMPLEMENT_OBJECT_SERIALIZE(ProceduralTexture)
