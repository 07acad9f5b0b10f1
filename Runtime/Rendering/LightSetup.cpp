// What a light hands the shaders and the device: its colour and light texture, its kind's keyword, its light
// matrix and its fixed-function record.
#include "Runtime/Rendering/Light.h"

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Rendering/LightShaderConstants.h"
#include "Runtime/Shaders/Keywords.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Textures/BuiltinTextures.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Utilities/Log.h"

void Light::ApplyColorAndCookie(float fade) const
{
    SetLightConstant(kLightConstLightColor0, m_FinalColor[0] * fade, m_FinalColor[1] * fade, m_FinalColor[2] * fade,
                     m_FinalColor[3] * fade);
    // A spot without a cookie (and no default one in the render settings) lights its whole cone: it must not
    // pick up the texture the light before it left behind.
    if (m_LightTexture == 0 && m_Type != kLightSpot)
        return;
    Texture* texture = m_LightTexture != 0 ? PPtr<Texture>(m_LightTexture).Get() : GetBuiltinNamedTexture(0);
    Vitrail::PropertySheet* sheet = Vitrail::GetGlobalProperties();
    if (texture != nullptr && sheet != nullptr)
        sheet->SetTexture(LightTexturePropertyID(), texture);
}

void Light::ApplyKeyword() const
{
    ShaderKeywordMask& mask = GetGlobalKeywordMask();
    mask &= ~ShaderKeywordMask(0x1F);
    EnableKeyword(mask, m_KeywordIndex);
}

void Light::ComputeLightMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const
{
    Matrix4x4f kind;
    kind.SetIdentity();
    switch (m_MatrixKind)
    {
    case kLightMatrixSpot:
    {
        const float inverseRange = 1.0f / m_Range;
        Matrix4x4f scale;
        scale.SetScale(Vector3f(inverseRange, inverseRange, inverseRange));
        kind.Get(3, 2) = 2.0f / m_SpotCotangent;
        kind.Get(3, 3) = 0.0f;
        kind = kind * scale;
        break;
    }
    case kLightMatrixPoint:
    {
        const float inverseRange = 1.0f / m_Range;
        kind.SetScale(Vector3f(inverseRange, inverseRange, inverseRange));
        break;
    }
    case kLightMatrixDirectionalCookie:
    {
        const float inverseSize = 1.0f / m_CookieSize;
        Matrix4x4f scale;
        scale.SetScale(Vector3f(inverseSize, inverseSize, 0.0f));
        kind.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f));
        kind = kind * scale;
        break;
    }
    default:
        // Directional without cookie: the output stays as it was.
        return;
    }
    out = kind * worldToLight;
}

void Light::GetDeviceLight(DeviceLight& record) const
{
    const Vector3f forward = GetWorldForward();
    switch (m_Type)
    {
    case kLightSpot:
        record.position[0] = m_WorldPosition.x;
        record.position[1] = m_WorldPosition.y;
        record.position[2] = m_WorldPosition.z;
        record.position[3] = 1.0f;
        record.spotDirection[0] = forward.x;
        record.spotDirection[1] = forward.y;
        record.spotDirection[2] = forward.z;
        record.spotDirection[3] = 0.0f;
        record.attenuationQuad = LightQuadraticAttenuation(m_Range);
        record.spotAngle = m_SpotAngle;
        break;
    case kLightDirectional:
    case kLightPoint:
    {
        const bool directional = m_Type == kLightDirectional;
        const Vector3f where = directional ? forward : m_WorldPosition;
        record.position[0] = where.x;
        record.position[1] = where.y;
        record.position[2] = where.z;
        record.position[3] = directional ? 0.0f : 1.0f;
        record.spotDirection[0] = 1.0f;
        record.spotDirection[1] = 0.0f;
        record.spotDirection[2] = 0.0f;
        record.spotDirection[3] = 0.0f;
        record.attenuationQuad = directional ? 0.0f : LightQuadraticAttenuation(m_Range);
        record.spotAngle = -1.0f;
        break;
    }
    case kLightArea: break;
    default: ErrorStringObject("Unsupported light type", GetInstanceID()); break;
    }
    for (int i = 0; i < 4; ++i)
        record.color[i] = m_FinalColor[i];
    record.range = m_Range;
    record.type = m_Type;
}

void Light::SetupVertexLight(int index, float fade)
{
    if (!m_DeviceLightValid)
    {
        GetDeviceLight(m_DeviceLight);
        m_DeviceLightValid = true;
    }
    for (int i = 0; i < 3; ++i)
        m_DeviceLight.color[i] = m_FinalColor[i] * fade;
    if (IsGfxDeviceCreated())
        GetGfxDevice().SetFixedLight(index, m_DeviceLight);
}
