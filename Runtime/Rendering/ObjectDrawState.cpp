#include "Runtime/Rendering/ObjectDrawState.h"

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/Shaders/Keywords.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Textures/BuiltinTextures.h"
#include "Runtime/Textures/Texture2D.h"

namespace
{
enum
{
    kLightmapOff,
    kLightmapOn,
    kDirLightmapOff,
    kDirLightmapOn,
};
int s_LightmapKeywords[4] = {-1, -1, -1, -1};

void SwitchKeywords(int on, int off)
{
    ShaderKeywordMask& mask = GetGlobalKeywordMask();
    EnableKeyword(mask, s_LightmapKeywords[on]);
    const int index = s_LightmapKeywords[off];
    if (index >= 0 && index < kMaxShaderKeywords)
        mask &= ~(ShaderKeywordMask(1) << index);
}

void BindLightmapTexture(const char* name, int texelSizeVector, Texture* texture)
{
    int slot = -1;
    if (!BuiltinShaderParams::FindTexture(name, slot))
        return;
    if (Vitrail::TexEnv* environment = Vitrail::GetBuiltinTexEnv(slot))
        environment->SetFromTexture(texture, nullptr, texelSizeVector + slot);
}

Texture* LightmapOrBlack(const PPtr<Texture2D>& texture)
{
    Texture2D* object = texture.IsNull() ? nullptr : texture.Get();
    return object != nullptr ? static_cast<Texture*>(object) : static_cast<Texture*>(GetBlackTexture());
}
} // namespace

void ApplyObjectMatrix(const Matrix4x4f& matrix, int32_t transformType)
{
    GetGfxDevice().SetObjectMatrixAndKind(matrix.GetPtr(), transformType);
}

void RegisterLightmapKeywords()
{
    static const char* const kNames[4] = {"LIGHTMAP_OFF", "LIGHTMAP_ON", "DIRLIGHTMAP_OFF", "DIRLIGHTMAP_ON"};
    for (int i = 0; i < 4; ++i)
        s_LightmapKeywords[i] = KeywordRegistry::GetKeywordIndex(kNames[i]);
}

bool SetupObjectLightmaps(const LightmapSettings* settings, int32_t index, const float scaleOffset[4], bool setMatrix)
{
    if (s_LightmapKeywords[0] < 0)
        RegisterLightmapKeywords();
    const LightmapData* entry = settings != nullptr && index >= 0 && size_t(index) < settings->GetLightmaps().Size()
                                    ? &settings->GetLightmaps()[size_t(index)]
                                    : nullptr;
    Texture2D* first = entry != nullptr && !entry->m_Lightmap.IsNull() ? entry->m_Lightmap.Get() : nullptr;
    if (first == nullptr)
    {
        SwitchKeywords(kLightmapOff, kLightmapOn);
        SwitchKeywords(kDirLightmapOff, kDirLightmapOn);
        return false;
    }
    SwitchKeywords(kLightmapOn, kLightmapOff);
    if (settings->GetLightmapsMode() == kLightmapsModeDirectional)
        SwitchKeywords(kDirLightmapOn, kDirLightmapOff);
    else
        SwitchKeywords(kDirLightmapOff, kDirLightmapOn);
    if (!IsGfxDeviceCreated())
        return true;
    // The texel-size vectors of the named textures follow their slots.
    const int texelSizes = kShaderVecBuiltinTexelSize0;
    BindLightmapTexture("orvel_Lightmap", texelSizes, first);
    BindLightmapTexture("orvel_LightmapInd", texelSizes, LightmapOrBlack(entry->m_IndirectLightmap));
    BindLightmapTexture("orvel_LightmapThird", texelSizes, LightmapOrBlack(entry->m_ThirdLightmap));
    BuiltinShaderValues& values = GetGfxDevice().GetBuiltinValues();
    int vector = -1;
    if (BuiltinShaderParams::FindVector("orvel_LightmapST", vector))
        for (int i = 0; i < 4; ++i)
            values.vectors[vector][i] = scaleOffset[i];
    int matrix = -1;
    if (setMatrix && BuiltinShaderParams::FindMatrix("orvel_LightmapMatrix", matrix))
    {
        Matrix4x4f m;
        m.SetIdentity();
        m.Get(0, 0) = scaleOffset[0];
        m.Get(1, 1) = scaleOffset[1];
        m.Get(0, 3) = scaleOffset[2];
        m.Get(1, 3) = scaleOffset[3];
        for (int i = 0; i < 16; ++i)
            values.matrices[matrix][i] = m.GetPtr()[i];
    }
    return true;
}

uint32_t GetQualityPassOptions()
{
    QualitySettings* quality = FindQualitySettings();
    return quality != nullptr && quality->GetCurrent().softVegetation ? 1u : 0u;
}

bool IsPassAllowedByQuality(int passIndex, const Orvel::Material& material)
{
    Shader* shader = material.GetShader();
    Vitrail::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr || runtime->GetActiveSubShaderIndex() < 0 ||
        runtime->GetActiveSubShaderIndex() >= runtime->GetSubShaderCount())
        return true;
    Vitrail::SubShader& subShader = runtime->GetActiveSubShader();
    if (passIndex < 0 || passIndex >= subShader.GetPassCount())
        return true;
    Vitrail::Pass* pass = subShader.GetPass(passIndex);
    pass->GetLightMode(); // resolves the required options from the tags
    const uint32_t required = pass->GetLightModeInfo() & 0xFFFFu;
    return (required & ~GetQualityPassOptions() & 0xFFFFu) == 0;
}
