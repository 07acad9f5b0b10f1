#include "Runtime/Rendering/Light.h"

#include <algorithm>
#include <cmath>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/FlareTable.h"
#include "Runtime/Rendering/HaloManager.h"
#include "Runtime/Rendering/LightList.h"
#include "Runtime/Image/ColorConversion.h"
#include "Runtime/Rendering/LightShaderConstants.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/Keywords.h"
#include "Runtime/Textures/BuiltinTextures.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Utilities/Log.h"

IMPLEMENT_OBJECT_CLASS(Light)
IMPLEMENT_OBJECT_SERIALIZE(Light)

namespace
{
// Stored values the clamps do not catch.
float LightFiniteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

float LightClamp(float value, float low, float high) { return value < low ? low : (value > high ? high : value); }
} // namespace

Light::Light(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_ListPrevious(nullptr), m_ListNext(nullptr), m_Type(kLightPoint), m_Color{1, 1, 1, 1},
      m_Intensity(1.0f), m_Range(10.0f), m_SpotAngle(30.0f), m_CookieSize(10.0f), m_DrawHalo(false),
      m_ActuallyLightmapped(false), m_RenderMode(kLightRenderAuto), m_Lightmapping(1), m_WorldPosition(0, 0, 0),
      m_FinalColor{1, 1, 1, 1}, m_SpotCotangent(3.7320507f), m_SpotSecant(1.0352762f), m_LightTexture(0),
      m_MatrixKind(kLightMatrixPoint), m_KeywordIndex(3), m_HaloHandle(0), m_FlareHandle(-1),
      m_DeviceLightValid(false)
{
    m_WorldToLight.SetIdentity();
}

Light::~Light()
{
    if (LightList* list = GetLightListPtr())
        list->Remove(*this);
    DeleteHalo();
    DeleteFlare();
}

void Light::InitializeClass() { RegisterMessageMethod<Light, &Light::TransformChanged>(kOnTransformChanged); }

void Light::Reset()
{
    Super::Reset();
    m_Type = kLightPoint;
    m_Color = {1, 1, 1, 1};
    m_Intensity = 1.0f;
    m_Range = 10.0f;
    m_SpotAngle = 30.0f;
    m_CookieSize = 10.0f;
    m_Shadows = ShadowSettings();
    m_Cookie = PPtr<Texture>();
    m_DrawHalo = false;
    m_ActuallyLightmapped = false;
    m_Flare = PPtr<Flare>();
    m_RenderMode = kLightRenderAuto;
    m_CullingMask.m_Bits = 0xFFFFFFFFu;
    m_Lightmapping = 1;
    m_SpotCotangent = 3.7320507f;
    m_SpotSecant = 1.0352762f;
    m_DeviceLightValid = false;
}

void Light::CheckConsistency()
{
    Super::CheckConsistency();
    if (Texture* cookie = m_Cookie.Get())
    {
        const bool cube = cookie->GetClassID() == Cubemap::kClassID;
        if (cube != (m_Type == kLightPoint))
            m_Cookie = PPtr<Texture>();
        else if (m_Type == kLightSpot && cookie->GetDataWidth() != cookie->GetDataHeight())
        {
            ErrorStringObject("Spotlight cookies must be square (width and height must be equal)", GetInstanceID());
            m_Cookie = PPtr<Texture>();
        }
    }
    // NaN and infinite values from a file would pass the clamps below: they take the defaults.
    const ShadowSettings defaults;
    m_Range = LightFiniteOr(m_Range, 10.0f);
    m_SpotAngle = LightFiniteOr(m_SpotAngle, 30.0f);
    m_CookieSize = LightFiniteOr(m_CookieSize, 10.0f);
    m_Intensity = LightFiniteOr(m_Intensity, 1.0f);
    m_Shadows.m_Strength = LightFiniteOr(m_Shadows.m_Strength, defaults.m_Strength);
    m_Shadows.m_Bias = LightFiniteOr(m_Shadows.m_Bias, defaults.m_Bias);
    m_Shadows.m_Softness = LightFiniteOr(m_Shadows.m_Softness, defaults.m_Softness);
    m_Shadows.m_SoftnessFade = LightFiniteOr(m_Shadows.m_SoftnessFade, defaults.m_SoftnessFade);
    float* color[4] = {&m_Color.r, &m_Color.g, &m_Color.b, &m_Color.a};
    for (float* channel : color)
        *channel = LightFiniteOr(*channel, 1.0f);

    if (m_Range < 0.0f)
        m_Range = 0.0f;
    m_SpotAngle = LightClamp(m_SpotAngle, 1.0f, 179.0f);
    if (m_CookieSize < 0.0f)
        m_CookieSize = 0.0f;
    m_Shadows.m_Bias = LightClamp(m_Shadows.m_Bias, 0.0f, 10.0f);
    m_Shadows.m_Softness = LightClamp(m_Shadows.m_Softness, 1.0f, 8.0f);
    m_Shadows.m_SoftnessFade = LightClamp(m_Shadows.m_SoftnessFade, 0.1f, 5.0f);
    // The map size shifts by 3 - resolution: values from files outside -1 (the quality level's) .. 3 would shift
    // by a negative or too large amount.
    m_Shadows.m_Resolution = std::clamp(m_Shadows.m_Resolution, -1, 3);
}

void Light::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    if ((mode & 1) == 0 && GetEnabled() && IsGameObjectActive())
    {
        UpdateCachedTransform();
        SetupHalo();
        SetupFlare();
    }
    m_DeviceLightValid = false;
    Precalc();
}

void Light::JoinManagers()
{
    UpdateCachedTransform();
    if (LightList* list = GetLightListPtr())
        list->Add(*this);
    SetupHalo();
    SetupFlare();
}

void Light::LeaveManagers()
{
    if (LightList* list = GetLightListPtr())
        list->Remove(*this);
    DeleteHalo();
    DeleteFlare();
}

void Light::TransformChanged()
{
    if (IsAddedToManager())
    {
        UpdateCachedTransform();
        Precalc();
    }
    m_DeviceLightValid = false;
}

void Light::UpdateCachedTransform()
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    Orvel::Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (transform == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    m_WorldToLight.SetTRInverse(position, rotation);
    m_WorldPosition = position;
}

Vector3f Light::GetWorldForward() const
{
    return Vector3f(m_WorldToLight.Get(2, 0), m_WorldToLight.Get(2, 1), m_WorldToLight.Get(2, 2));
}

void Light::SetColor(const StoredColorRGBAf& color)
{
    m_Color = color;
    m_DeviceLightValid = false;
    Precalc();
}

Texture* Light::GetCookie() const { return m_Cookie.Get(); }

void Light::SetCookie(Texture* texture)
{
    const int32_t id = texture != nullptr ? texture->GetInstanceID() : 0;
    if (id == m_Cookie.GetInstanceID())
        return;
    m_Cookie.SetInstanceID(id);
    CheckConsistency();
    Precalc();
}

void Light::SetType(int type)
{
    m_Type = type;
    m_DeviceLightValid = false;
    Precalc();
}

void Light::SetIntensity(float intensity)
{
    m_Intensity = intensity;
    m_DeviceLightValid = false;
    Precalc();
}

void Light::SetRange(float range)
{
    m_Range = range;
    m_DeviceLightValid = false;
}

void Light::SetSpotAngle(float angle)
{
    m_SpotAngle = angle;
    m_DeviceLightValid = false;
    Precalc();
}

int Light::GetShadowResolution() const
{
    if (m_Shadows.m_Resolution != -1)
        return m_Shadows.m_Resolution;
    QualitySettings* quality = FindQualitySettings();
    return quality != nullptr ? quality->GetCurrent().shadowResolution : 0;
}

bool Light::IsValidToRender() const
{
    // Written so that a NaN range or angle is never valid.
    switch (m_Type)
    {
    case kLightSpot: return m_Range >= 0.001f && m_SpotAngle >= 0.001f;
    case kLightPoint: return m_Range >= 1e-8f;
    default: return true;
    }
}

void Light::Precalc()
{
    const bool hasCookie = m_Cookie.Get() != nullptr;
    switch (m_Type)
    {
    case kLightSpot:
    {
        int32_t texture = m_Cookie.GetInstanceID();
        if (!hasCookie)
        {
            RenderSettings* settings = GetRenderSettings();
            Texture2D* cookie = settings != nullptr ? settings->GetSpotCookie() : nullptr;
            texture = cookie != nullptr ? cookie->GetInstanceID() : 0;
        }
        m_LightTexture = texture;
        m_MatrixKind = kLightMatrixSpot;
        m_KeywordIndex = 0;
        break;
    }
    case kLightDirectional:
        m_LightTexture = hasCookie ? m_Cookie.GetInstanceID() : 0;
        m_MatrixKind = hasCookie ? kLightMatrixDirectionalCookie : kLightMatrixDirectional;
        m_KeywordIndex = hasCookie ? 2 : 1;
        break;
    case kLightPoint:
    {
        Texture2D* attenuation = GetAttenuationLookupTexture();
        m_LightTexture = hasCookie ? m_Cookie.GetInstanceID()
                                   : (attenuation != nullptr ? attenuation->GetInstanceID() : 0);
        m_MatrixKind = kLightMatrixPoint;
        m_KeywordIndex = hasCookie ? 4 : 3;
        break;
    }
    default:
        // Area lights and unknown stored types keep texture, kind and keyword.
        break;
    }
    const StoredColorRGBAf color = ColorInActiveSpace(m_Color);
    m_FinalColor[0] = color.r * m_Intensity;
    m_FinalColor[1] = color.g * m_Intensity;
    m_FinalColor[2] = color.b * m_Intensity;
    m_FinalColor[3] = color.a * m_Intensity;
    const float halfAngle = m_SpotAngle * 0.5f / 360.0f * 2.0f * 3.14159265f;
    m_SpotCotangent = 1.0f / std::tan(halfAngle);
    m_SpotSecant = 1.0f / std::cos(halfAngle);
    SetupHalo();
    SetupFlare();
}

void Light::SetupHalo()
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    HaloManager* manager = GetHaloManager();
    if (!(m_DrawHalo && gameObject != nullptr && gameObject->IsActive() && GetEnabled()))
    {
        DeleteHalo();
        return;
    }
    if (manager == nullptr)
        return;
    if (m_HaloHandle == 0)
        m_HaloHandle = manager->AddHalo();
    if (m_HaloHandle == 0)
        return;
    const RenderSettings* settings = GetRenderSettings();
    const float strength = settings != nullptr ? settings->GetHaloStrength() : 0.5f;
    const float scale = strength * m_Intensity * m_Color.a;
    const ColorRGBA32 color =
        ColorRGBAfToColorRGBA32(ColorRGBAf(m_Color.r * scale, m_Color.g * scale, m_Color.b * scale, m_Color.a * scale));
    Orvel::Transform* transform = gameObject->GetTransform();
    const Vector3f position = transform != nullptr ? transform->GetPosition() : m_WorldPosition;
    manager->UpdateHalo(m_HaloHandle, position, color, strength * m_Range, int32_t(1u << (gameObject->GetLayer() & 31)));
}

void Light::SetupFlare()
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    if (!(m_Flare.Get() != nullptr && gameObject != nullptr && gameObject->IsActive() && GetEnabled()))
    {
        DeleteFlare();
        return;
    }
    const bool infinite = m_Type == kLightDirectional;
    Orvel::Transform* transform = gameObject->GetTransform();
    Vector3f position = m_WorldPosition;
    if (transform != nullptr)
        position = infinite ? transform->TransformDirection(Vector3f(0, 0, 1)) : transform->GetPosition();
    FlareTable& table = GetFlareTable();
    if (m_FlareHandle == -1)
        m_FlareHandle = table.AddFlare();
    const RenderSettings* settings = GetRenderSettings();
    const float strength = settings != nullptr ? settings->GetFlareStrength() : 1.0f;
    const float fadeSpeed = settings != nullptr ? settings->GetFlareFadeSpeed() : 3.0f;
    table.UpdateFlare(m_FlareHandle, m_Flare.GetInstanceID(), position, infinite,
                      ColorRGBAf(m_FinalColor[0], m_FinalColor[1], m_FinalColor[2], m_FinalColor[3]),
                      1u << (gameObject->GetLayer() & 31), 6u, strength, fadeSpeed);
}

void Light::SetDrawHalo(bool draw)
{
    m_DrawHalo = draw;
    SetupHalo();
}

void Light::SetFlare(Flare* flare)
{
    m_Flare = PPtr<Flare>(flare);
    SetupFlare();
}

void Light::DeleteHalo()
{
    if (m_HaloHandle != 0)
        if (HaloManager* manager = GetHaloManager())
            manager->DeleteHalo(m_HaloHandle);
    m_HaloHandle = 0;
}

void Light::DeleteFlare()
{
    if (m_FlareHandle != -1)
        GetFlareTable().DeleteFlare(m_FlareHandle);
    m_FlareHandle = -1;
}

float LightQuadraticAttenuation(float range) { return 25.0f / (range * range); }

float LightAttenuationAtSqrDistance(const Light& light, float sqrDistance)
{
    return 1.0f / (1.0f + LightQuadraticAttenuation(light.GetRange()) * sqrDistance);
}

float LightAttenuationCurve(float x)
{
    if (x > 1.0f)
        return 0.0f;
    const float falloff = 1.0f / (1.0f + 25.0f * x);
    if (x < 0.64000005f)
        return falloff;
    return falloff * (1.0f + (x - 0.64000005f) / -0.35999995f);
}
