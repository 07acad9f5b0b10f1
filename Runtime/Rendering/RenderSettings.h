#pragma once
// The level's look: fog, ambient light, the default skybox material, halo and flare strengths, the halo falloff
// texture and the default spot-light cookie. It pushes fog and ambient to the device and its textures to the
// global shader properties; its class hooks own the light list and make the built-in textures.
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Rendering/SerializedRenderingTypes.h"

class Texture2D;
namespace Orvel
{
class Material;
}

class RenderSettings : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(RenderSettings, LevelGameManager, 104)
    DECLARE_OBJECT_SERIALIZE()
public:
    RenderSettings(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();
    static void PostInitializeClass();
    static void CleanupClass();

    void Reset() override;
    void CheckConsistency() override;
    void FinishLoad(int32_t mode) override;

    void ApplyFog() const;
    void ApplyAmbient() const;
    void ApplyHaloTexture() const;
    // The cookie of spot lights without one: the stored one, else the built-in "Soft.psd" (or null).
    Texture2D* GetSpotCookie() const;
    // 0 with fog off, else 1 - e^-(density * distance)^2.
    float CalcFogFactor(float distance) const;

    const StoredColorRGBAf& GetAmbientLight() const { return m_AmbientLight; }
    void SetAmbientLight(const StoredColorRGBAf& color) { m_AmbientLight = color; }
    float GetHaloStrength() const { return m_HaloStrength; }
    float GetFlareStrength() const { return m_FlareStrength; }
    float GetFlareFadeSpeed() const { return m_FlareFadeSpeed; }
    bool GetUseFog() const { return m_Fog; }
    void SetUseFog(bool fog) { m_Fog = fog; }
    int GetFogMode() const { return m_FogMode; }
    void SetFogMode(int mode) { m_FogMode = mode; }
    const StoredColorRGBAf& GetFogColor() const { return m_FogColor; }
    void SetFogColor(const StoredColorRGBAf& color) { m_FogColor = color; }
    float GetFogDensity() const { return m_FogDensity; }
    void SetFogDensity(float density) { m_FogDensity = density; }
    void SetLinearFogRange(float start, float end)
    {
        m_LinearFogStart = start;
        m_LinearFogEnd = end;
    }
    void SetHaloStrength(float strength) { m_HaloStrength = strength; }
    void SetFlareStrength(float strength) { m_FlareStrength = strength; }
    void SetSpotCookie(Texture2D* cookie);
    const PPtr<Orvel::Material>& GetSkyboxMaterial() const { return m_SkyboxMaterial; }
    void SetSkyboxMaterial(Orvel::Material* material);

private:
    StoredColorRGBAf m_AmbientLight;
    float m_HaloStrength;
    float m_FlareStrength;
    float m_FlareFadeSpeed;
    bool m_Fog;
    int32_t m_FogMode;
    StoredColorRGBAf m_FogColor;
    float m_LinearFogStart;
    float m_LinearFogEnd;
    float m_FogDensity;
    PPtr<Texture2D> m_SpotCookie;
    PPtr<Texture2D> m_HaloTexture;
    PPtr<Orvel::Material> m_SkyboxMaterial;
};

template <class TransferFunction>
void RenderSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Fog, "m_Fog", 0x800);
    transfer.Align();
    transfer.Transfer(m_FogColor, "m_FogColor", 0x800);
    transfer.Transfer(m_FogMode, "m_FogMode", 0x800);
    transfer.Transfer(m_FogDensity, "m_FogDensity", 0x800);
    transfer.Transfer(m_LinearFogStart, "m_LinearFogStart", 0x800);
    transfer.Transfer(m_LinearFogEnd, "m_LinearFogEnd", 0x800);
    transfer.Transfer(m_AmbientLight, "m_AmbientLight", 0x800);
    transfer.Transfer(m_SkyboxMaterial, "m_SkyboxMaterial", 0x800);
    transfer.Transfer(m_HaloStrength, "m_HaloStrength");
    transfer.Transfer(m_FlareStrength, "m_FlareStrength");
    transfer.Transfer(m_FlareFadeSpeed, "m_FlareFadeSpeed");
    transfer.Transfer(m_HaloTexture, "m_HaloTexture");
    transfer.Transfer(m_SpotCookie, "m_SpotCookie");
}

// The loaded level's render settings, or null.
RenderSettings* GetRenderSettings();
// sRGB to linear of r, g and b (alpha as it is) when the active colour space is linear.
StoredColorRGBAf ColorInActiveSpace(const StoredColorRGBAf& color);
