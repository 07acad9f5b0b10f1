#include "Runtime/Rendering/RenderSettings.h"

#include <cmath>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/RenderLoopState.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/BuiltinResources.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightList.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Textures/BuiltinTextures.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/Log.h"

IMPLEMENT_OBJECT_CLASS(RenderSettings)
IMPLEMENT_OBJECT_SERIALIZE(RenderSettings)

namespace
{
// The built-in "Soft.psd" once found (0 until then).
int32_t s_SoftCookieID = 0;

bool RenderSettingsFinite(const StoredColorRGBAf& c)
{
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

float RenderSettingsFiniteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

void SetDeviceVector(const char* name, float x, float y, float z, float w)
{
    int index = -1;
    if (!IsGfxDeviceCreated() || !BuiltinShaderParams::FindVector(name, index))
        return;
    float* v = GetGfxDevice().GetBuiltinValues().vectors[index];
    v[0] = x;
    v[1] = y;
    v[2] = z;
    v[3] = w;
}

void SetGlobalTexture(const char* name, Texture* texture)
{
    Vitrail::PropertySheet* sheet = Vitrail::GetGlobalProperties();
    if (sheet != nullptr && texture != nullptr)
        sheet->SetTexture(Vitrail::FastPropertyName(name).index, texture);
}
} // namespace

StoredColorRGBAf ColorInActiveSpace(const StoredColorRGBAf& color)
{
    if (!IsLinearColorSpace())
        return color;
    return StoredColorRGBAf{GammaToLinearSpace(color.r), GammaToLinearSpace(color.g), GammaToLinearSpace(color.b),
                            color.a};
}

RenderSettings::RenderSettings(MemLabelId label, ObjectCreationMode mode)
    : LevelGameManager(label, mode), m_AmbientLight{0.2f, 0.2f, 0.2f, 1.0f}, m_HaloStrength(0.5f),
      m_FlareStrength(1.0f), m_FlareFadeSpeed(3.0f), m_Fog(false), m_FogMode(3), m_FogColor{0.5f, 0.5f, 0.5f, 1.0f},
      m_LinearFogStart(0.0f), m_LinearFogEnd(300.0f), m_FogDensity(0.01f)
{
}

void RenderSettings::InitializeClass()
{
    // Older files name the ambient colour so.
    RegisterFieldRename("RenderSettings", "m_Ambient", "m_AmbientLight");
    LightList::Create();
}

void RenderSettings::PostInitializeClass()
{
    // The built-in textures are made with the device (the shader system's start-up slot); nothing is left here.
}

void RenderSettings::CleanupClass() { LightList::Destroy(); }

void RenderSettings::Reset()
{
    Super::Reset();
    m_AmbientLight = {0.2f, 0.2f, 0.2f, 1.0f};
    m_HaloStrength = 0.5f;
    m_FlareStrength = 1.0f;
    m_FlareFadeSpeed = 3.0f;
    m_Fog = false;
    m_FogMode = 3;
    m_FogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    m_LinearFogStart = 0.0f;
    m_LinearFogEnd = 300.0f;
    m_FogDensity = 0.01f;
}

void RenderSettings::CheckConsistency()
{
    Super::CheckConsistency();
    // NaN and infinite values from a file take the defaults; the clamps would let NaN through.
    m_FogDensity = RenderSettingsFiniteOr(m_FogDensity, 0.01f);
    m_HaloStrength = RenderSettingsFiniteOr(m_HaloStrength, 0.5f);
    m_FlareStrength = RenderSettingsFiniteOr(m_FlareStrength, 1.0f);
    m_FlareFadeSpeed = RenderSettingsFiniteOr(m_FlareFadeSpeed, 3.0f);
    m_LinearFogStart = RenderSettingsFiniteOr(m_LinearFogStart, 0.0f);
    m_LinearFogEnd = RenderSettingsFiniteOr(m_LinearFogEnd, 300.0f);
    if (!RenderSettingsFinite(m_FogColor))
        m_FogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    if (!RenderSettingsFinite(m_AmbientLight))
        m_AmbientLight = {0.2f, 0.2f, 0.2f, 1.0f};
    m_FogDensity = m_FogDensity < 0.0f ? 0.0f : (m_FogDensity > 1.0f ? 1.0f : m_FogDensity);
    m_HaloStrength = m_HaloStrength < 0.0f ? 0.0f : (m_HaloStrength > 1.0f ? 1.0f : m_HaloStrength);
}

void RenderSettings::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    SetGlobalTexture("_LightTextureB0", GetAttenuationLookupTexture());
    ApplyFog();
    ApplyHaloTexture();
    if (IsGfxDeviceCreated())
        GetGfxDevice().DisableLightsFrom(0);
    if ((mode & 1) != 0)
        return;
    std::vector<Object*> lights;
    Object::ListObjectsOfClass(Light::kClassID, &lights, false);
    for (Object* object : lights)
    {
        Light* light = static_cast<Light*>(object);
        light->SetupHalo();
        light->SetupFlare();
    }
}

void RenderSettings::ApplyFog() const
{
    int mode = m_Fog ? m_FogMode : 0;
    if (mode < 0 || mode > 3)
    {
        // Passes know three fog modes only.
        WarningStringObject("Unsupported fog mode; fog is off", GetInstanceID());
        mode = 0;
    }
    RenderLoopState::SetDefaultFogMode(mode);
    const bool on = mode != 0;
    const float start = on ? m_LinearFogStart : 10000.0f;
    const float end = on ? m_LinearFogEnd : 20000.0f;
    const float density = on ? m_FogDensity : 0.0f;
    SetDeviceVector("orvel_FogStart", start, start, start, start);
    SetDeviceVector("orvel_FogEnd", end, end, end, end);
    SetDeviceVector("orvel_FogDensity", density, density, density, density);
    const StoredColorRGBAf color = ColorInActiveSpace(m_FogColor);
    SetDeviceVector("orvel_FogColor", color.r, color.g, color.b, color.a);
}

void RenderSettings::ApplyAmbient() const
{
    const StoredColorRGBAf color = ColorInActiveSpace(m_AmbientLight);
    const float ambient[4] = {color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, color.a * 0.5f};
    if (IsGfxDeviceCreated())
        GetGfxDevice().SetFixedAmbient(ambient);
}

void RenderSettings::ApplyHaloTexture() const
{
    Texture2D* halo = m_HaloTexture.Get();
    SetGlobalTexture("_HaloFalloff", halo != nullptr ? halo : GetHaloFalloffTexture());
}

void RenderSettings::SetSpotCookie(Texture2D* cookie) { m_SpotCookie = cookie; }

Texture2D* RenderSettings::GetSpotCookie() const
{
    if (Texture2D* cookie = m_SpotCookie.Get())
        return cookie;
    if (Texture2D* soft = PPtr<Texture2D>(s_SoftCookieID).Get())
        return soft;
    Object* found = GetBuiltinResources().GetResource(Texture2D::kClassID, "Soft.psd");
    Texture2D* soft = found != nullptr && found->IsDerivedFromClassID(Texture2D::kClassID) ? static_cast<Texture2D*>(found)
                                                                                             : nullptr;
    s_SoftCookieID = soft != nullptr ? soft->GetInstanceID() : 0;
    return soft;
}

float RenderSettings::CalcFogFactor(float distance) const
{
    if (!m_Fog)
        return 0.0f;
    const float x = m_FogDensity * distance;
    return 1.0f - std::exp(-(x * x));
}

RenderSettings* GetRenderSettings() { return static_cast<RenderSettings*>(FindGlobalManager(kRenderSettings)); }

void RenderSettings::SetSkyboxMaterial(Orvel::Material* material) { m_SkyboxMaterial = material; }
