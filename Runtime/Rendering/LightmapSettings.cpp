#include "Runtime/Rendering/LightmapSettings.h"

#include <algorithm>

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Rendering/LightProbes.h"
#include "Runtime/Rendering/RendererArrayTransfer.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

IMPLEMENT_OBJECT_CLASS(LightmapSettings)
IMPLEMENT_OBJECT_SERIALIZE(LightmapSettings)
IMPLEMENT_OBJECT_CLASS(LightProbeGroup)
IMPLEMENT_OBJECT_SERIALIZE(LightProbeGroup)

template <class TransferFunction>
void LightmapSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LightProbes, "m_LightProbes");
    TransferDynamicArray(transfer, m_Lightmaps, "m_Lightmaps", 0);
    transfer.Transfer(m_LightmapsMode, "m_LightmapsMode");
    transfer.Transfer(m_BakedColorSpace, "m_BakedColorSpace");
    transfer.Transfer(m_UseDualLightmapsInForward, "m_UseDualLightmapsInForward");
    transfer.Align();
}

template <class TransferFunction>
void LightProbeGroup::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

LightmapSettings::LightmapSettings(MemLabelId label, ObjectCreationMode mode)
    : LevelGameManager(label, mode), m_Lightmaps(kMemRenderer), m_LightmapsMode(kLightmapsModeDual),
      m_BakedColorSpace(0), m_UseDualLightmapsInForward(false), m_TextureIDs(kMemRenderer)
{
}

namespace
{
int32_t SettingsLightmapCount(Object* settings)
{
    return int32_t(static_cast<LightmapSettings*>(settings)->GetLightmaps().Size());
}

int32_t SettingsLightmapsMode(Object* settings) { return static_cast<LightmapSettings*>(settings)->GetLightmapsMode(); }

void AppendLoadedLightmaps(Object* current, Object* loaded)
{
    const DynamicArray<LightmapData>& records = static_cast<LightmapSettings*>(loaded)->GetLightmaps();
    static_cast<LightmapSettings*>(current)->AppendLightmaps(records.Data(), records.Size());
}

TextureID LightmapTextureID(const PPtr<Texture2D>& texture)
{
    const Texture2D* object = texture.IsNull() ? nullptr : texture.Get();
    return object != nullptr ? object->GetTextureID() : 0;
}
} // namespace

void LightmapSettings::InitializeClass()
{
    LightmapSlots& slots = GetLightmapSlots();
    slots.lightmapCount = &SettingsLightmapCount;
    slots.lightmapsMode = &SettingsLightmapsMode;
    slots.appendLightmaps = &AppendLoadedLightmaps;
}

void LightmapSettings::CleanupClass()
{
    LightmapSlots& slots = GetLightmapSlots();
    if (slots.lightmapCount == &SettingsLightmapCount)
    {
        slots.lightmapCount = nullptr;
        slots.lightmapsMode = nullptr;
        slots.appendLightmaps = nullptr;
    }
}

void LightmapSettings::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    CacheLightmapTextures();
}

void LightmapSettings::CacheLightmapTextures()
{
    m_TextureIDs.Clear();
    if (m_Lightmaps.Empty() || !m_TextureIDs.ResizeUninitialized(m_Lightmaps.Size() * 3))
        return;
    for (size_t i = 0; i < m_Lightmaps.Size(); ++i)
    {
        m_TextureIDs[3 * i] = LightmapTextureID(m_Lightmaps[i].m_Lightmap);
        m_TextureIDs[3 * i + 1] = LightmapTextureID(m_Lightmaps[i].m_IndirectLightmap);
        m_TextureIDs[3 * i + 2] = LightmapTextureID(m_Lightmaps[i].m_ThirdLightmap);
    }
}

void LightmapSettings::AppendLightmaps(const LightmapData* records, size_t count)
{
    const size_t existing = m_Lightmaps.Size();
    size_t allowed = count;
    if (count + existing >= kMaxLightmaps + 1)
    {
        allowed = existing < kMaxLightmaps ? kMaxLightmaps - existing : 0;
        const std::string message = Format(
            "Can't append %i lightmaps, since that would exceed the %i lightmaps limit. Appending only %i lightmaps. "
            "Objects that use lightmaps past that limit won't get proper lightmaps.",
            int(count), int(kMaxLightmaps), int(allowed));
        ErrorString(message.c_str());
    }
    if (allowed == 0)
        return;
    if (!m_Lightmaps.Insert(existing, records, records + allowed))
        return;
    CacheLightmapTextures();
}

void LightmapSettings::SetLightmaps(const LightmapData* records, size_t count)
{
    m_Lightmaps.Assign(records, records + count);
    CacheLightmapTextures();
}

LightProbes* LightmapSettings::GetLightProbes() const { return m_LightProbes.IsNull() ? nullptr : m_LightProbes.Get(); }

void LightmapSettings::SetLightProbes(LightProbes* probes) { m_LightProbes = probes; }

LightmapSettings* GetLightmapSettings()
{
    Object* manager = FindGlobalManager(kLightmapSettings);
    return manager != nullptr && manager->IsDerivedFromClassID(LightmapSettings::kClassID)
               ? static_cast<LightmapSettings*>(manager)
               : nullptr;
}
