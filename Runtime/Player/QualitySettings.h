#pragma once
// The quality levels built into the game and the index of the current one, remembered across runs in
// the engine preference "OrvelGraphicsQuality". Slot 11 of the manager table.
#include <string>
#include <vector>

#include "Runtime/Objects/GameManager.h"
#include "Runtime/Serialize/SerializeTraits.h"

struct QualitySetting
{
    DECLARE_SERIALIZE(QualitySetting)
    std::string name = "Fastest";
    int32_t pixelLightCount = 0;
    int32_t shadows = 0;
    int32_t shadowResolution = 0;
    int32_t shadowProjection = 1;
    int32_t shadowCascades = 1;
    float shadowDistance = 15.0f;
    int32_t blendWeights = 1;
    int32_t textureQuality = 1;
    int32_t anisotropicTextures = 0;
    int32_t antiAliasing = 0;
    int32_t vSyncCount = 0;
    bool softParticles = false;
    bool softVegetation = false;
    float lodBias = 0.3f;
    int32_t maximumLODLevel = 0;
    int32_t particleRaycastBudget = 4;
};

// Where the settings reach the texture system (the texture class's static setters), the level-of-detail
// manager and the screen manager, filled by each of them when it initialises; an empty slot is skipped.
struct QualitySettingsSlots
{
    void (*setAnisoFilteringMode)(int mode, bool force);
    // With reloadTextures every texture re-applies its data when the limit changes.
    void (*setMasterTextureLimit)(int limit, bool reloadTextures);
    // Present only while the level-of-detail manager exists.
    void (*setLODBias)(float bias);
    void (*setMaximumLODLevel)(int32_t level);
    // Requests the screen's current resolution again so that the rendering surface is remade.
    void (*requestCurrentResolution)();
};
// Swaps the whole set (null restores the engine's own set).
void SetQualitySettingsSlots(const QualitySettingsSlots* slots);
// The engine's own set, whose members each subsystem fills when it initialises.
QualitySettingsSlots& GetEngineQualitySettingsSlots();

class QualitySettings : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(QualitySettings, GlobalGameManager, 47)
    DECLARE_OBJECT_SERIALIZE()
public:
    QualitySettings(MemLabelId label, ObjectCreationMode mode);

    // The built-in levels, "Good" current.
    void Reset() override;
    // An empty list gets the built-in "Good"; every value is clamped into its range, then the index.
    void CheckConsistency() override;
    // The index from the preference (the stored index when absent), clamped, then applied.
    void FinishLoad(int32_t mode) override;
    // Applies the current level; with checkSurface the surface is remade when anti-aliasing or vertical
    // sync differ from the level at index previous (ignored when it names no level).
    void ApplySettings(int32_t previous, bool checkSurface);

    const QualitySetting& GetCurrent() const;
    float GetShadowDistance() const { return GetCurrent().shadowDistance; }
    int32_t GetCurrentIndex() const { return m_CurrentQuality; }
    // Sets the index without clamping or applying (loading and tests).
    void SetCurrentIndexRaw(int32_t index) { m_CurrentQuality = index; }
    std::vector<QualitySetting>& GetLevels() { return m_QualitySettings; }

    static std::vector<QualitySetting> BuiltinLevels();

    std::vector<QualitySetting> m_QualitySettings;
    int32_t m_StrippedMaximumLODLevel;

private:
    void ClampCurrentIndex();
    int32_t m_CurrentQuality;
};

extern const char kGraphicsQualityPreference[];  // "OrvelGraphicsQuality"

QualitySettings& GetQualitySettings();
QualitySettings* FindQualitySettings();
