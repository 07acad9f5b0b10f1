#include "Runtime/Textures/Texture.h"

#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Player/QualitySettings.h"

#include "Runtime/Textures/BuiltinTextures.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/SparseTexture.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/Texture3D.h"

#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsResourceReload.h"
#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Objects/PersistentManagerHooks.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// The process-wide texture quality state.
const int kForcedMinAniso = 9;
const int kMaxAniso = 16;
int s_MasterTextureLimit = 0;
int s_AnisoFilteringMode = kAnisoFilteringPerTexture;

Texture::ProceduralMaterialsRebuildFunction s_RebuildProceduralMaterials = nullptr;
Texture::SpritesRefreshFunction s_RefreshSprites = nullptr;

// The device-reset hook asks for (unload, reload) and flags; any flag forces the release.
void ReloadAllTexturesForDevice(bool unload, bool reload, int flags)
{
    Texture::ReloadAllTextures(unload, reload, flags != 0);
}

// The texture of an instance ID, read from its file when it is not in memory; none when it is not a texture
// or a procedural texture (those rebuild through their materials).
Texture* RebuildableTextureOf(int32_t instanceID)
{
    Object* object = Object::FindLoadedObject(instanceID);
    if (object == nullptr)
        object = ReadPersistentObject(instanceID);
    if (object == nullptr || !object->IsDerivedFromClassID(Texture::kClassID) ||
        object->IsDerivedFromClassID(Texture::kProceduralTextureClassID))
        return nullptr;
    return static_cast<Texture*>(object);
}

// A sampler-relevant field changes the device state only when its value really changes.
template <class T>
void StoreAndReapply(Texture& texture, T& field, T value)
{
    if (field == value)
        return;
    field = value;
    texture.ApplySamplerSettings();
}

// Every texture by instance ID (sorted or in map order), each resolved just before its turn.
template <class Function>
void ForEachRebuildableTexture(bool sorted, Function function)
{
    std::vector<int32_t> ids;
    Object::ListObjectIDsOfClass(Texture::kClassID, &ids, sorted);
    for (int32_t id : ids)
        if (Texture* texture = RebuildableTextureOf(id))
            function(*texture);
}

void RebuildDependents(bool unload, bool reload)
{
    if (s_RebuildProceduralMaterials != nullptr)
        s_RebuildProceduralMaterials(unload, reload);
    if (s_RefreshSprites != nullptr)
        s_RefreshSprites();
}
} // namespace

Texture::Texture(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode), m_TexEnvUsers(kMemDynamicArray)
{
    // Ids come from the device's atomic counter, so a texture made on the loading thread gets one there.
    if (IsGfxDeviceCreated())
        m_TexID = GetRealGfxDeviceOrCurrent().NewTextureId();
}

Texture::~Texture() { Texture::CleanupOnMainThread(); }

bool Texture::CleanupOnMainThread()
{
    if (m_TexID != 0 && IsGfxDeviceCreated())
        GetRealGfxDeviceOrCurrent().FreeTextureId(m_TexID);
    m_TexID = 0;
    ClearTexEnvUsers();
    return true;
}

void Texture::Reset()
{
    Super::Reset();
    m_LightmapFormat = 0;
    m_ColorSpace = 0;
}

int Texture::GetDeviceColorSpace() const
{
    return IsLinearColorSpace() ? m_ColorSpace : 0;
}

void Texture::ApplySamplerSettings()
{
    m_TextureSettings.ApplyToDevice(m_TexID, GetDimension(), HasMipMap(), GetDeviceColorSpace());
    PropagateMipBias();
}

void Texture::SetFilterMode(int mode) { StoreAndReapply(*this, m_TextureSettings.m_FilterMode, mode); }
void Texture::SetWrapMode(int mode) { StoreAndReapply(*this, m_TextureSettings.m_WrapMode, mode); }
void Texture::SetAnisoLevel(int level) { StoreAndReapply(*this, m_TextureSettings.m_Aniso, level); }
void Texture::SetMipBias(float bias) { StoreAndReapply(*this, m_TextureSettings.m_MipBias, bias); }
void Texture::SetLightmapFormat(int format) { StoreAndReapply(*this, m_LightmapFormat, format); }
void Texture::SetColorSpace(int space) { StoreAndReapply(*this, m_ColorSpace, space); }

void Texture::ClearTexEnvUsers()
{
    for (TextureUser* environment : m_TexEnvUsers)
        environment->SetTextureUser(nullptr, -1);
    m_TexEnvUsers.Clear();
    m_TexEnvUsers.ShrinkToFit();
}

void Texture::PropagateMipBias()
{
    for (TextureUser* environment : m_TexEnvUsers)
        environment->SetMipBias(m_TextureSettings.m_MipBias);
}

void Texture::PropagateUVScale()
{
    for (TextureUser* environment : m_TexEnvUsers)
        environment->SetUVScale(m_UVScale[0], m_UVScale[1]);
}

void Texture::SetAnisoFilteringMode(int mode, bool force)
{
    if (mode == s_AnisoFilteringMode && !force)
        return;
    s_AnisoFilteringMode = mode;
    if (mode == kAnisoFilteringForced)
        SetAnisoLimits(kForcedMinAniso, kMaxAniso);
    else if (mode == kAnisoFilteringDisabled)
        SetAnisoLimits(1, 1);
    else
        SetAnisoLimits(1, kMaxAniso);

    std::vector<Object*> textures;
    Object::ListObjectsOfClass(kClassID, &textures, false);
    for (Object* texture : textures)
        static_cast<Texture*>(texture)->ApplySamplerSettings();
}

int Texture::GetAnisoFilteringMode() { return s_AnisoFilteringMode; }

void Texture::SetAnisoLimits(int minimum, int maximum)
{
    SetUserAnisoLimits(minimum, maximum);
    if (minimum <= 0)
        ErrorString("gUserMinAniso < 1");
    if (maximum > kMaxAniso)
        ErrorString("gUserMaxAniso > 16");
}

void Texture::GetAnisoLimits(int& minimum, int& maximum) { GetUserAnisoLimits(minimum, maximum); }

void Texture::SetMasterTextureLimit(int limit, bool reloadTextures)
{
    if (limit == s_MasterTextureLimit)
        return;
    s_MasterTextureLimit = limit;
    if (!reloadTextures)
        return;

    ForEachRebuildableTexture(false, [](Texture& texture) {
        texture.ReleaseDeviceTexture(false);
        texture.RecreateDeviceTexture();
    });
    RebuildDependents(true, true);
}

int Texture::GetMasterTextureLimit() { return s_MasterTextureLimit; }

void Texture::ReloadAllTextures(bool unload, bool reload, bool force)
{
    ForEachRebuildableTexture(true, [=](Texture& texture) {
        if (unload)
        {
            texture.ReleaseDeviceTexture(force);
            texture.ClearTexEnvUsers();
        }
        if (reload)
            texture.RecreateDeviceTexture();
    });
    RebuildDependents(unload, reload);
}

void Texture::SetProceduralMaterialsRebuildSlot(ProceduralMaterialsRebuildFunction function)
{
    s_RebuildProceduralMaterials = function;
}
Texture::ProceduralMaterialsRebuildFunction Texture::GetProceduralMaterialsRebuildSlot() { return s_RebuildProceduralMaterials; }

void Texture::SetSpritesRefreshSlot(SpritesRefreshFunction function) { s_RefreshSprites = function; }
Texture::SpritesRefreshFunction Texture::GetSpritesRefreshSlot() { return s_RefreshSprites; }

void Texture::InitializeClass()
{
    SetReloadAllTexturesSlot(&ReloadAllTexturesForDevice);
    QualitySettingsSlots& quality = GetEngineQualitySettingsSlots();
    quality.setAnisoFilteringMode = &Texture::SetAnisoFilteringMode;
    quality.setMasterTextureLimit = &Texture::SetMasterTextureLimit;
    GetPreloadSlots().uploadQueuedTextures = &UploadQueuedTextures;
}

void Texture::CleanupClass()
{
    SetReloadAllTexturesSlot(nullptr);
    QualitySettingsSlots& quality = GetEngineQualitySettingsSlots();
    quality.setAnisoFilteringMode = nullptr;
    quality.setMasterTextureLimit = nullptr;
    GetPreloadSlots().uploadQueuedTextures = nullptr;
    CleanupBuiltinTextures();
}

bool DeviceSupportsNonPowerOfTwo(bool mipMapped)
{
    const int level = GetDeviceCapabilities().npotTextures;
    return mipMapped ? level == 2 : level > 0;
}

void RegisterTextureClasses()
{
    REGISTER_CLASS_CALLBACKS(Texture, &Texture::InitializeClass, nullptr, &Texture::CleanupClass);
    REGISTER_CLASS_CALLBACKS(Texture2D, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Cubemap, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Texture3D, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(RenderTexture, &RenderTexture::InitializeClass, nullptr, &RenderTexture::CleanupClass);
    REGISTER_CLASS_CALLBACKS(SparseTexture, nullptr, nullptr, nullptr);
}
ORVEL_REGISTER_LIBRARY_CLASSES(RegisterTextureClasses);

IMPLEMENT_OBJECT_CLASS(Texture)
IMPLEMENT_OBJECT_SERIALIZE(Texture)
