#include "Runtime/Rendering/ShadowKeywords.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Shaders/Keywords.h"

namespace
{
const char* const kShadowKeywordNames[kShadowKeywordCount] = {
    "SHADOWS_OFF", "SHADOWS_DEPTH", "SHADOWS_SCREEN", "SHADOWS_CUBE", "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES",
    "SHADOWS_NATIVE"};

void SetKeyword(ShadowKeyword keyword, bool on)
{
    const int index = ShadowKeywordIndex(keyword);
    if (index < 0 || index >= kMaxShaderKeywords)
        return;
    const ShaderKeywordMask bit = ShaderKeywordMask(1) << index;
    ShaderKeywordMask& mask = GetGlobalKeywordMask();
    mask = on ? (mask | bit) : (mask & ~bit);
}

} // namespace

int QualityShadowProjection()
{
    QualitySettings* quality = FindQualitySettings();
    return quality != nullptr ? quality->GetCurrent().shadowProjection : 1;
}

float QualityShadowDistance()
{
    QualitySettings* quality = FindQualitySettings();
    return quality != nullptr ? quality->GetShadowDistance() : 0.0f;
}

void SetShadowBuiltinVector(const char* name, const float value[4])
{
    int index = -1;
    if (!IsGfxDeviceCreated() || !BuiltinShaderParams::FindVector(name, index) || index < 0 ||
        index >= kBuiltinVectorCount)
        return;
    std::memcpy(GetGfxDevice().GetBuiltinValues().vectors[index], value, sizeof(float) * 4);
}

void SetShadowBuiltinMatrix(const char* name, const Matrix4x4f& matrix)
{
    int index = -1;
    if (!IsGfxDeviceCreated() || !BuiltinShaderParams::FindMatrix(name, index) || index < 0 ||
        index >= kBuiltinMatrixCount)
        return;
    std::memcpy(GetGfxDevice().GetBuiltinValues().matrices[index], matrix.GetPtr(), sizeof(float) * 16);
}

int ShadowKeywordIndex(ShadowKeyword keyword)
{
    static int s_Indices[kShadowKeywordCount];
    static bool s_Registered = false;
    if (!s_Registered)
    {
        for (int i = 0; i < kShadowKeywordCount; ++i)
            s_Indices[i] = KeywordRegistry::GetKeywordIndex(kShadowKeywordNames[i]);
        s_Registered = true;
    }
    return keyword >= 0 && keyword < kShadowKeywordCount ? s_Indices[keyword] : kMaxShaderKeywords;
}

int ShadowProjectionParamsID()
{
    static const Vitrail::FastPropertyName s_Name("_ShadowProjectionParams");
    return s_Name.index;
}

void SetNoShadowsKeywords()
{
    SetKeyword(kShadowsOff, true);
    for (int k = kShadowsDepth; k < kShadowKeywordCount; ++k)
        SetKeyword(ShadowKeyword(k), false);
}

void SetShadowKeywords(int lightType, int shadowType, bool screen, bool softAllowed)
{
    SetKeyword(kShadowsOff, false);
    SetKeyword(kShadowsNative, false);
    SetKeyword(kShadowsSoft, shadowType == kShadowSoft && softAllowed);
    SetKeyword(kShadowsSplitSpheres,
               lightType == kLightDirectional && shadowType != kShadowNone && QualityShadowProjection() == 1);
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    bool native = false;
    if (screen)
    {
        SetKeyword(kShadowsScreen, true);
        SetKeyword(kShadowsDepth, false);
        SetKeyword(kShadowsCube, false);
        native = caps.hasNativeShadowMaps && !caps.hasScreenSpaceShadows;
    }
    else if (lightType == kLightPoint)
    {
        SetKeyword(kShadowsCube, true);
        SetKeyword(kShadowsDepth, false);
        SetKeyword(kShadowsScreen, false);
    }
    else
    {
        SetKeyword(kShadowsDepth, true);
        SetKeyword(kShadowsScreen, false);
        SetKeyword(kShadowsCube, false);
        native = caps.hasNativeShadowMaps && (lightType != kLightSpot || !caps.noNativeShadowMapsForSpotLights);
    }
    if (native)
        SetKeyword(kShadowsNative, true);
}

bool IsShadowCapableDevice()
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const bool depthFormat = caps.supportsRenderTextureFormat[1] || caps.supportsRenderTextureFormat[3];
    return caps.shaderCaps >= 20 && caps.hasRenderToTexture && caps.hasRenderToCubemap && depthFormat &&
           caps.npotRenderTextures != 0;
}

bool AreSoftShadowsEnabled()
{
    QualitySettings* quality = FindQualitySettings();
    return !GetDeviceCapabilities().noSoftShadows && quality != nullptr && quality->GetCurrent().shadows >= 2 &&
           quality->GetShadowDistance() > 0.0f;
}

float GetShadowFadeFactor(const Camera& camera)
{
    return 0.4f * std::clamp(1.0f - camera.GetFieldOfView() / 180.0f, 0.0f, 1.0f);
}

bool CalculateShadowFadeSphere(Camera& camera, Vector3f& inOutCenter, float& inOutRadius)
{
    if (QualityShadowProjection() == 0)
        return false;
    inOutCenter = camera.GetPosition();
    const float radius = std::min(camera.GetFar(), QualityShadowDistance());
    const float f = GetShadowFadeFactor(camera);
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    Vector3f forward(-cameraToWorld.Get(0, 2), -cameraToWorld.Get(1, 2), -cameraToWorld.Get(2, 2));
    const float length = Magnitude(forward);
    if (length > 1e-5f)
        forward = forward / length;
    inOutCenter = inOutCenter + forward * (f * radius);
    inOutRadius = radius * (1.0f - f);
    return true;
}

void CalculateLightShadowData(Camera& camera, float outData[4], float outFade[4], float shadowStrength)
{
    const float d = std::min(camera.GetFar(), QualityShadowDistance());
    Vector3f centre = camera.GetPosition();
    float r = d;
    const bool sphere = CalculateShadowFadeSphere(camera, centre, r);
    outData[0] = 1.0f - shadowStrength;
    if (r > 0.0f)
    {
        outData[1] = camera.GetFar() / d;
        outData[2] = 1.0f / (0.2f * d);
        outData[3] = -(r - 0.2f * d) * outData[2];
    }
    else
    {
        outData[1] = std::numeric_limits<float>::infinity();
        outData[2] = 0.0f;
        outData[3] = 1.0f;
    }
    outFade[0] = centre.x;
    outFade[1] = centre.y;
    outFade[2] = centre.z;
    outFade[3] = sphere ? 1.0f : 0.0f;
}

void SetShadowSplitParams(const Matrix4x4f matrices[4], const float distances[5], const float spheres[4][4])
{
    SetShadowBuiltinMatrix("_World2Shadow1", matrices[1]);
    SetShadowBuiltinMatrix("_World2Shadow2", matrices[2]);
    SetShadowBuiltinMatrix("_World2Shadow3", matrices[3]);
    SetShadowBuiltinVector("_LightSplitsNear", distances);
    SetShadowBuiltinVector("_LightSplitsFar", distances + 1);
    static const char* const kSphereNames[4] = {"orvel_ShadowSplitSpheres0", "orvel_ShadowSplitSpheres1",
                                                "orvel_ShadowSplitSpheres2", "orvel_ShadowSplitSpheres3"};
    float radii[4];
    for (int i = 0; i < 4; ++i)
    {
        SetShadowBuiltinVector(kSphereNames[i], spheres[i]);
        radii[i] = spheres[i][3];
    }
    SetShadowBuiltinVector("orvel_ShadowSplitSqRadii", radii);
}
