#include "Runtime/Terrain/SplatMaterialSet.h"

#include <algorithm>
#include <string>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/Log.h"

using Orvel::Material;

namespace
{
constexpr uint32_t kSplatMaterialHideFlags = 13;
constexpr int kMaxSplats = SplatMaterialSet::kMaxPasses * 4;

struct SplatPropertyNames
{
    Vitrail::FastPropertyName mainTex{"_MainTex"};
    Vitrail::FastPropertyName control{"_Control"};
    Vitrail::FastPropertyName splat[4] = {Vitrail::FastPropertyName("_Splat0"), Vitrail::FastPropertyName("_Splat1"),
                                          Vitrail::FastPropertyName("_Splat2"), Vitrail::FastPropertyName("_Splat3")};
    Vitrail::FastPropertyName normal[4] = {Vitrail::FastPropertyName("_Normal0"), Vitrail::FastPropertyName("_Normal1"),
                                           Vitrail::FastPropertyName("_Normal2"), Vitrail::FastPropertyName("_Normal3")};
};

const SplatPropertyNames& Names()
{
    static const SplatPropertyNames names;
    return names;
}

Shader* FindShaderByName(const char* name)
{
    ScriptMapper* mapper = GetScriptMapper();
    return mapper != nullptr ? mapper->FindShader(name) : nullptr;
}

void DestroyMaterial(Material*& material, int32_t& instanceID)
{
    if (material != nullptr && Object::FindLoadedObject(instanceID) == material)
        DeleteObjectImmediately(material);
    material = nullptr;
    instanceID = 0;
}

void Keep(Material*& slot, int32_t& instanceID, Material* material)
{
    slot = material;
    instanceID = material != nullptr ? material->GetInstanceID() : 0;
}

void ForgetIfDestroyed(Material*& material, int32_t& instanceID)
{
    if (material != nullptr && Object::FindLoadedObject(instanceID) != material)
    {
        material = nullptr;
        instanceID = 0;
    }
}

void CopyTemplate(Material& material, Material& materialTemplate)
{
    material.CopyPropertiesFromMaterial(materialTemplate);
    material.SetShaderKeywords(materialTemplate.GetShaderKeywords());
}
} // namespace

SplatMaterialSet::SplatMaterialSet(int32_t terrainDataID) : m_TerrainData(terrainDataID) {}

SplatMaterialSet::~SplatMaterialSet() { Release(); }

TerrainData* SplatMaterialSet::GetTerrainData() const { return PPtr<TerrainData>(m_TerrainData).Get(); }

void SplatMaterialSet::ForgetDestroyedMaterials()
{
    for (int d = 0; d < kMaxPasses; ++d)
        ForgetIfDestroyed(m_PassMaterials[d], m_PassMaterialIDs[d]);
    ForgetIfDestroyed(m_BaseMapMaterial, m_BaseMapMaterialID);
}

void SplatMaterialSet::ResolveShaders(Material* materialTemplate)
{
    if (m_BaseMapShader != nullptr && materialTemplate == m_Template)
        return;
    if (materialTemplate != m_Template)
    {
        Release();
        m_Template = materialTemplate;
    }
    if (materialTemplate != nullptr && PPtr<Shader>(materialTemplate->GetShaderInstanceID()).Get() != nullptr)
    {
        Shader* shader = materialTemplate->GetShader();
        m_FirstPassShader = shader;
        m_AddPassShader = shader->FindDependency("AddPassShader");
        m_BaseMapShader = shader->FindDependency("BaseMapShader");
    }
    if (m_BaseMapShader == nullptr)
        m_BaseMapShader = FindShaderByName("Diffuse");
    if (m_FirstPassShader == nullptr)
        m_FirstPassShader = FindShaderByName("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass");
    if (m_AddPassShader == nullptr)
        m_AddPassShader = FindShaderByName("Hidden/TerrainEngine/Splatmap/Lightmap-AddPass");
    if (m_FirstPassShader == nullptr || m_AddPassShader == nullptr)
    {
        Shader* diffuse = FindShaderByName("Diffuse");
        if (m_FirstPassShader == nullptr)
            m_FirstPassShader = diffuse;
        if (m_AddPassShader == nullptr)
            m_AddPassShader = diffuse;
        ErrorString("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader "
                    "in Graphics settings.");
    }
}

Material* SplatMaterialSet::GetBaseMapMaterial(Material* materialTemplate)
{
    ResolveShaders(materialTemplate);
    TerrainData* data = GetTerrainData();
    Texture2D* baseMap = data != nullptr ? data->GetSplatDatabase().GetBaseMap() : nullptr;
    const SplatPropertyNames& names = Names();
    ForgetDestroyedMaterials();
    if (m_BaseMapMaterial != nullptr && m_BaseMapMaterial->GetTexture(names.mainTex.index) == nullptr)
        DestroyMaterial(m_BaseMapMaterial, m_BaseMapMaterialID);
    if (m_BaseMapMaterial == nullptr)
    {
        Keep(m_BaseMapMaterial, m_BaseMapMaterialID, Material::CreateMaterial(m_BaseMapShader, kSplatMaterialHideFlags));
        if (m_BaseMapMaterial == nullptr)
            return nullptr;
        m_BaseMapMaterial->SetTexture(names.mainTex.index, baseMap);
    }
    if (materialTemplate != nullptr)
    {
        CopyTemplate(*m_BaseMapMaterial, *materialTemplate);
        m_BaseMapMaterial->SetTexture(names.mainTex.index, baseMap);
    }
    return m_BaseMapMaterial;
}

Material** SplatMaterialSet::GetPassMaterials(Material* materialTemplate, int& passCount)
{
    ResolveShaders(materialTemplate);
    ForgetDestroyedMaterials();
    passCount = 0;
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return m_PassMaterials;
    SplatDatabase& splats = data->GetSplatDatabase();
    int n = std::max(int(std::min<size_t>(splats.m_Splats.size(), size_t(1) << 30)), 1);
    // The set holds 32 passes: further splats are not drawn.
    if (n > kMaxSplats)
    {
        if (!m_TooManySplatsReported)
            ErrorStringObject((std::to_string(n) + " splats on the terrain: only the first 128 are drawn").c_str(),
                              data->GetInstanceID());
        m_TooManySplatsReported = true;
        n = kMaxSplats;
    }
    const SplatPropertyNames& names = Names();
    int lastPass = -1;
    for (int i = 0; i < n; ++i)
    {
        const int d = i / 4, k = i % 4;
        if (d != lastPass)
        {
            lastPass = d;
            Material*& slot = m_PassMaterials[d];
            if (slot == nullptr)
            {
                Keep(slot, m_PassMaterialIDs[d],
                     Material::CreateMaterial(d == 0 ? m_FirstPassShader : m_AddPassShader, kSplatMaterialHideFlags));
                if (slot == nullptr)
                    break;
                slot->SetCustomRenderQueue(slot->GetEffectiveRenderQueue() + d);
            }
            if (materialTemplate != nullptr)
                CopyTemplate(*slot, *materialTemplate);
            if (slot->HasProperty(names.mainTex.index))
                slot->SetTexture(names.mainTex.index, splats.GetBaseMap());
            if (slot->GetTag("SplatCount", false, "") != "4")
                break;
        }
        Material& material = *m_PassMaterials[d];
        material.SetTexture(names.control.index, splats.GetAlphamapTexture(d));
        ApplySplatProperties(material, k, i, true);
    }
    passCount = lastPass + 1;
    return m_PassMaterials;
}

void SplatMaterialSet::ApplySplatProperties(Material& material, int channel, int splatIndex, bool withNormals)
{
    const SplatPropertyNames& names = Names();
    const bool hasSplat = material.HasProperty(names.splat[channel].index);
    const bool hasNormal = withNormals && material.HasProperty(names.normal[channel].index);
    TerrainData* data = GetTerrainData();
    if (data == nullptr || splatIndex < 0 || size_t(splatIndex) >= data->GetSplatDatabase().m_Splats.size())
    {
        if (hasSplat)
            material.SetTexture(names.splat[channel].index, nullptr);
        if (material.HasProperty(names.normal[channel].index))
            material.SetTexture(names.normal[channel].index, nullptr);
        return;
    }
    const SplatPrototype& splat = data->GetSplatDatabase().m_Splats[size_t(splatIndex)];
    const Vector3f size = data->GetHeightmap().GetSize();
    const float scaleX = size.x / splat.tileSize.x, scaleZ = size.z / splat.tileSize.y;
    const float offsetX = (splat.tileOffset.x / size.x) * scaleX, offsetZ = (splat.tileOffset.y / size.z) * scaleZ;
    if (hasSplat)
    {
        material.SetTexture(names.splat[channel].index, PPtr<Texture2D>(splat.texture.GetInstanceID()).Get());
        material.SetTextureScale(names.splat[channel].index, scaleX, scaleZ);
        material.SetTextureOffset(names.splat[channel].index, offsetX, offsetZ);
    }
    if (hasNormal)
        material.SetTexture(names.normal[channel].index, PPtr<Texture2D>(splat.normalMap.GetInstanceID()).Get());
}

void SplatMaterialSet::Release()
{
    for (int d = 0; d < kMaxPasses; ++d)
        DestroyMaterial(m_PassMaterials[d], m_PassMaterialIDs[d]);
    DestroyMaterial(m_BaseMapMaterial, m_BaseMapMaterialID);
    m_BaseMapShader = m_FirstPassShader = m_AddPassShader = nullptr;
    m_Template = nullptr;
}
