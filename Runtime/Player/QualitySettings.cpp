#include "Runtime/Player/QualitySettings.h"

#include <algorithm>

#include "Platform/Host/PlayerPrefs.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ObjectSerialize.h"

const char kGraphicsQualityPreference[] = "OrvelGraphicsQuality";

namespace
{
// Each subsystem fills its own members of the engine's slots; tests may swap in a whole set.
QualitySettingsSlots s_EngineSlots = {};
const QualitySettingsSlots* s_QualitySlots = &s_EngineSlots;
constexpr int32_t kGoodLevel = 3;
constexpr UInt32 kLevelFlags = 0x800;

QualitySetting MakeLevel(const char* name, int32_t pixelLights, int32_t shadows, int32_t shadowResolution,
                         int32_t cascades, float shadowDistance, int32_t blendWeights, int32_t textureQuality,
                         int32_t anisotropic, int32_t antiAliasing, int32_t vSync, bool softParticles,
                         bool softVegetation, float lodBias, int32_t raycastBudget)
{
    QualitySetting level;
    level.name = name;
    level.pixelLightCount = pixelLights;
    level.shadows = shadows;
    level.shadowResolution = shadowResolution;
    level.shadowCascades = cascades;
    level.shadowDistance = shadowDistance;
    level.blendWeights = blendWeights;
    level.textureQuality = textureQuality;
    level.anisotropicTextures = anisotropic;
    level.antiAliasing = antiAliasing;
    level.vSyncCount = vSync;
    level.softParticles = softParticles;
    level.softVegetation = softVegetation;
    level.lodBias = lodBias;
    level.particleRaycastBudget = raycastBudget;
    return level;
}

// Cascades and blend weights: 1, 2 or 4.
int32_t ClampOneTwoFour(int32_t value)
{
    value = std::clamp(value, 1, 4);
    return value == 3 ? 2 : value;
}

int32_t ClampAntiAliasing(int32_t value)
{
    if (value <= 1)
        return 0;
    if (value <= 3)
        return 2;
    if (value <= 7)
        return 4;
    return 8;
}

void ClampLevel(QualitySetting& level)
{
    level.pixelLightCount = std::max(level.pixelLightCount, 0);
    level.shadows = std::clamp(level.shadows, 0, 2);
    level.shadowResolution = std::clamp(level.shadowResolution, 0, 3);
    level.shadowProjection = std::clamp(level.shadowProjection, 0, 1);
    level.shadowCascades = ClampOneTwoFour(level.shadowCascades);
    level.antiAliasing = ClampAntiAliasing(level.antiAliasing);
    if (!(level.shadowDistance >= 0.0f))
        level.shadowDistance = 0.0f;
    level.blendWeights = ClampOneTwoFour(level.blendWeights);
    level.textureQuality = std::clamp(level.textureQuality, 0, 10);
    level.anisotropicTextures = std::clamp(level.anisotropicTextures, 0, 3);
    level.vSyncCount = std::clamp(level.vSyncCount, 0, 2);
    if (!(level.lodBias > 0.0f))
        level.lodBias = 0.0f;
    level.maximumLODLevel = std::clamp(level.maximumLODLevel, 0, 7);
}
} // namespace

void SetQualitySettingsSlots(const QualitySettingsSlots* slots) { s_QualitySlots = slots != nullptr ? slots : &s_EngineSlots; }
QualitySettingsSlots& GetEngineQualitySettingsSlots() { return s_EngineSlots; }

template <class TransferFunction>
void QualitySetting::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(name, "name", kLevelFlags);
    transfer.Transfer(pixelLightCount, "pixelLightCount", kLevelFlags);
    transfer.Transfer(shadows, "shadows", kLevelFlags);
    transfer.Transfer(shadowResolution, "shadowResolution", kLevelFlags);
    transfer.Transfer(shadowProjection, "shadowProjection", kLevelFlags);
    transfer.Transfer(shadowCascades, "shadowCascades", kLevelFlags);
    transfer.Transfer(shadowDistance, "shadowDistance", kLevelFlags);
    transfer.Transfer(blendWeights, "blendWeights", kLevelFlags);
    transfer.Transfer(textureQuality, "textureQuality", kLevelFlags);
    transfer.Transfer(anisotropicTextures, "anisotropicTextures", kLevelFlags);
    transfer.Transfer(antiAliasing, "antiAliasing", kLevelFlags);
    transfer.Transfer(softParticles, "softParticles", kLevelFlags);
    transfer.Transfer(softVegetation, "softVegetation", 0x801);
    transfer.Align();
    transfer.Transfer(vSyncCount, "vSyncCount", kLevelFlags);
    transfer.Transfer(lodBias, "lodBias", kLevelFlags);
    transfer.Transfer(maximumLODLevel, "maximumLODLevel", kLevelFlags);
    transfer.Transfer(particleRaycastBudget, "particleRaycastBudget", kLevelFlags);
    transfer.Align();
}

QualitySettings::QualitySettings(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_QualitySettings(BuiltinLevels()), m_StrippedMaximumLODLevel(0),
      m_CurrentQuality(kGoodLevel)
{
}

std::vector<QualitySetting> QualitySettings::BuiltinLevels()
{
    return {
        MakeLevel("Fastest", 0, 0, 0, 1, 15.0f, 1, 1, 0, 0, 0, false, false, 0.3f, 4),
        MakeLevel("Fast", 0, 0, 0, 1, 20.0f, 2, 0, 0, 0, 0, false, false, 0.4f, 16),
        MakeLevel("Simple", 1, 1, 0, 1, 20.0f, 2, 0, 1, 0, 0, false, false, 0.7f, 64),
        MakeLevel("Good", 2, 2, 1, 2, 40.0f, 2, 0, 1, 0, 1, false, true, 1.0f, 256),
        MakeLevel("Beautiful", 3, 2, 2, 2, 70.0f, 4, 0, 2, 2, 1, true, true, 1.5f, 1024),
        MakeLevel("Fantastic", 4, 2, 2, 4, 150.0f, 4, 0, 2, 2, 1, true, true, 2.0f, 4096),
    };
}

void QualitySettings::Reset()
{
    GlobalGameManager::Reset();
    m_QualitySettings = BuiltinLevels();
    m_CurrentQuality = kGoodLevel;
}

void QualitySettings::ClampCurrentIndex()
{
    const int32_t last = static_cast<int32_t>(m_QualitySettings.size()) - 1;
    m_CurrentQuality = std::clamp(m_CurrentQuality, 0, std::max(last, 0));
}

void QualitySettings::CheckConsistency()
{
    if (m_QualitySettings.empty())
        m_QualitySettings.push_back(BuiltinLevels()[kGoodLevel]);
    for (QualitySetting& level : m_QualitySettings)
        ClampLevel(level);
    ClampCurrentIndex();
}

void QualitySettings::FinishLoad(int32_t /*mode*/)
{
    if (m_QualitySettings.empty())
        m_QualitySettings.push_back(BuiltinLevels()[kGoodLevel]);
    m_CurrentQuality = PlayerPrefs::GetInt(kGraphicsQualityPreference, m_CurrentQuality);
    ClampCurrentIndex();
    ApplySettings(-1, false);
}

const QualitySetting& QualitySettings::GetCurrent() const
{
    static const QualitySetting kDefaultLevel;
    if (m_CurrentQuality < 0 || static_cast<size_t>(m_CurrentQuality) >= m_QualitySettings.size())
        return kDefaultLevel;
    return m_QualitySettings[static_cast<size_t>(m_CurrentQuality)];
}

void QualitySettings::ApplySettings(int32_t previous, bool checkSurface)
{
    const QualitySetting& level = GetCurrent();
    if (s_QualitySlots == nullptr)
        return;
    if (s_QualitySlots->setAnisoFilteringMode != nullptr)
        s_QualitySlots->setAnisoFilteringMode(level.anisotropicTextures, false);
    if (s_QualitySlots->setMasterTextureLimit != nullptr)
        s_QualitySlots->setMasterTextureLimit(level.textureQuality, true);
    if (s_QualitySlots->setLODBias != nullptr)
        s_QualitySlots->setLODBias(level.lodBias);
    if (s_QualitySlots->setMaximumLODLevel != nullptr)
        s_QualitySlots->setMaximumLODLevel(IsScenePlaying() ? std::max(level.maximumLODLevel, m_StrippedMaximumLODLevel)
                                                     : level.maximumLODLevel);
    // The previous index comes from outside: one that names no level is not compared.
    if (!checkSurface || previous < 0 || static_cast<size_t>(previous) >= m_QualitySettings.size())
        return;
    const QualitySetting& before = m_QualitySettings[static_cast<size_t>(previous)];
    if ((before.antiAliasing != level.antiAliasing || before.vSyncCount != level.vSyncCount) &&
        s_QualitySlots->requestCurrentResolution != nullptr)
        s_QualitySlots->requestCurrentResolution();
}

template <class TransferFunction>
void QualitySettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(5);
    transfer.Transfer(m_CurrentQuality, "m_CurrentQuality", kLevelFlags);
    transfer.Transfer(m_QualitySettings, "m_QualitySettings", kLevelFlags);
    TRANSFER(m_StrippedMaximumLODLevel);
}

QualitySettings& GetQualitySettings() { return *FindQualitySettings(); }

QualitySettings* FindQualitySettings()
{
    Object* manager = GetGlobalManager(kQualitySettings);
    return manager != nullptr && manager->GetClassID() == QualitySettings::kClassID
               ? static_cast<QualitySettings*>(manager)
               : nullptr;
}

IMPLEMENT_OBJECT_CLASS(QualitySettings)
IMPLEMENT_OBJECT_SERIALIZE(QualitySettings)
