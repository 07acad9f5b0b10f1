#include "Runtime/Terrain/TerrainDetailRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Intersection.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/DeviceMatrices.h"
#include "Runtime/Rendering/IntermediateRenderer.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/Log.h"

using Orvel::Material;

namespace
{
constexpr uint32_t kDetailMaterialHideFlags = 13;
const char* const kDetailShaderNames[3] = {"Hidden/TerrainEngine/Details/BillboardWavingDoublePass",
                                           "Hidden/TerrainEngine/Details/Vertexlit",
                                           "Hidden/TerrainEngine/Details/WavingDoublePass"};

struct DetailPropertyNames
{
    Vitrail::FastPropertyName cutoff{"_Cutoff"};
    Vitrail::FastPropertyName mainTex{"_MainTex"};
    Vitrail::FastPropertyName maxDistanceSqr{"_maxDistanceSqr"};
    Vitrail::FastPropertyName cameraPosition{"_CameraPosition"};
    Vitrail::FastPropertyName waveAndDistance{"_WaveAndDistance"};
    Vitrail::FastPropertyName wavingTint{"_WavingTint"};
    Vitrail::FastPropertyName cameraRight{"_CameraRight"};
    Vitrail::FastPropertyName cameraUp{"_CameraUp"};
};

const DetailPropertyNames& DetailNames()
{
    static const DetailPropertyNames names;
    return names;
}

Shader* FindDetailShader(const char* name)
{
    ScriptMapper* mapper = GetScriptMapper();
    return mapper != nullptr ? mapper->FindShader(name) : nullptr;
}

Vector3f NormalizeOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.00001f ? v / length : Vector3f(0, 0, 0);
}

// Huge or non-finite distances reach the whole terrain rather than an undefined conversion.
int PatchReach(int patchCount, float distance, float size)
{
    const double reach = std::ceil(double(patchCount) * double(distance) / double(size)) + 1.0;
    if (!(reach >= 0.0))
        return reach < 0.0 ? int(std::max(reach, -double(patchCount))) : patchCount;
    return int(std::min(reach, double(patchCount)));
}

int CameraPatch(int patchCount, float relative, float size)
{
    float v = float(patchCount) * relative / size + 0.5f;
    if (!std::isfinite(v))
        return v > 0 ? patchCount : -patchCount - 1;
    v = std::clamp(v, -float(patchCount) - 1.0f, float(patchCount) + 1.0f);
    if (v < 0)
        v += -0.99999994f;
    return int(v);
}
} // namespace

TerrainDetailRenderer::TerrainDetailRenderer(int32_t terrainData, int lightmapIndex, const Vector3f& terrainPosition)
    : m_TerrainData(terrainData), m_TerrainSize(0, 0, 0), m_LightmapIndex(uint8_t(lightmapIndex)),
      m_TerrainPosition(terrainPosition)
{
    bool missing = false;
    for (int mode = 0; mode < 3; ++mode)
    {
        Shader* shader = FindDetailShader(kDetailShaderNames[mode]);
        if (shader == nullptr)
        {
            shader = FindDetailShader("Diffuse");
            missing = true;
        }
        m_Materials[mode] = Material::CreateMaterial(shader, kDetailMaterialHideFlags);
        m_MaterialIDs[mode] = m_Materials[mode] != nullptr ? m_Materials[mode]->GetInstanceID() : 0;
        if (m_Materials[mode] != nullptr)
            m_Materials[mode]->SetFloat(DetailNames().cutoff.index, 0.375f);
    }
    if (missing)
        ErrorString("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader "
                    "in Graphics settings.");
}

TerrainDetailRenderer::~TerrainDetailRenderer()
{
    Release();
    for (std::map<int, DetailPatchEntry>& cache : m_Caches)
        cache.clear();
}

TerrainData* TerrainDetailRenderer::GetTerrainData() const { return PPtr<TerrainData>(m_TerrainData).Get(); }

void TerrainDetailRenderer::DestroyEntryMesh(DetailPatchEntry& entry)
{
    if (entry.mesh != nullptr && Object::FindLoadedObject(entry.meshID) == entry.mesh)
        DeleteObjectImmediately(entry.mesh);
    entry.mesh = nullptr;
    entry.meshID = 0;
}

void TerrainDetailRenderer::Release()
{
    for (int mode = 0; mode < 3; ++mode)
    {
        if (m_Materials[mode] != nullptr && Object::FindLoadedObject(m_MaterialIDs[mode]) == m_Materials[mode])
            DeleteObjectImmediately(m_Materials[mode]);
        m_Materials[mode] = nullptr;
        m_MaterialIDs[mode] = 0;
        for (auto& [key, entry] : m_Caches[mode])
        {
            DestroyEntryMesh(entry);
            entry.built = false;
        }
    }
}

void TerrainDetailRenderer::DropAllPatches()
{
    for (std::map<int, DetailPatchEntry>& cache : m_Caches)
    {
        for (auto& [key, entry] : cache)
            DestroyEntryMesh(entry);
        cache.clear();
    }
}

void TerrainDetailRenderer::DropDirtyPatches()
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    const DetailDatabase& details = data->GetDetailDatabase();
    for (std::map<int, DetailPatchEntry>& cache : m_Caches)
        for (auto it = cache.begin(); it != cache.end();)
        {
            if (details.IsPatchDirty(it->second.x, it->second.z))
            {
                DestroyEntryMesh(it->second);
                it = cache.erase(it);
            }
            else
                ++it;
        }
}

DetailPatchEntry& TerrainDetailRenderer::GetPatchEntry(int x, int z, int mode, float density)
{
    TerrainData* data = GetTerrainData();
    const int p = data != nullptr ? data->GetDetailDatabase().m_PatchCount : 0;
    DetailPatchEntry& entry = m_Caches[mode][z * p + x];
    if (!entry.built && data != nullptr)
    {
        entry.mesh = data->GetDetailDatabase().BuildPatchMesh(x, z, mode, m_TerrainSize.x, m_TerrainSize.z, density);
        entry.meshID = entry.mesh != nullptr ? entry.mesh->GetInstanceID() : 0;
        entry.empty = entry.mesh == nullptr;
        entry.x = x;
        entry.z = z;
        entry.built = true;
    }
    entry.lastFrame = m_FrameCounter;
    return entry;
}

void TerrainDetailRenderer::Render(Camera& camera, int layer, bool collect, float distance, float density)
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    density = std::clamp(density, 0.0f, 1.0f);
    DetailDatabase& details = data->GetDetailDatabase();
    // The grass keeps still while the world is not playing.
    if (const TimeManager* time = GetTimeManager(); time != nullptr && IsScenePlaying())
        m_WaveTime += time->GetDeltaTime() * details.m_WavingGrassStrength * 0.05f;
    ++m_FrameCounter;
    m_TerrainSize = data->GetHeightmap().GetSize();
    const int p = details.GetUsablePatchCount();
    if (p <= 0 || !(m_TerrainSize.x > 0) || !(m_TerrainSize.z > 0))
        return;
    details.RefreshPrototypesIfDirty();
    const DetailPropertyNames& names = DetailNames();
    for (Material* material : m_Materials)
        if (material != nullptr && material->HasProperty(names.mainTex.index))
            material->SetTexture(names.mainTex.index, details.GetAtlasTexture());

    const Vector3f rel = camera.GetPosition() - m_TerrainPosition;
    const int cx = CameraPatch(p, rel.x, m_TerrainSize.x), cz = CameraPatch(p, rel.z, m_TerrainSize.z);
    const int rx = PatchReach(p, distance, m_TerrainSize.x), rz = PatchReach(p, distance, m_TerrainSize.z);
    const int minX = std::min(std::max(cx - rx, 0), p - 1), maxX = std::min(std::max(cx + rx, 0), p - 1);
    const int minZ = std::min(std::max(cz - rz, 0), p - 1), maxZ = std::min(std::max(cz + rz, 0), p - 1);

    float planeValues[6][4];
    FrustumPlanesFromMatrix(camera.GetWorldToClipMatrix().GetPtr(), planeValues);
    Plane planes[6];
    for (int i = 0; i < 6; ++i)
        planes[i] = Plane(planeValues[i][0], planeValues[i][1], planeValues[i][2], planeValues[i][3]);
    const bool billboardsOK = m_Materials[0] != nullptr && m_Materials[0]->GetShader() != nullptr &&
                              m_Materials[0]->GetShader()->IsSupported();
    const float distanceSqr = distance * distance;
    const int firstZ = collect ? minZ : 0, lastZ = collect ? maxZ : p - 1;
    const int firstX = collect ? minX : 0, lastX = collect ? maxX : p - 1;
    for (int z = firstZ; z <= lastZ; ++z)
        for (int x = firstX; x <= lastX; ++x)
        {
            if (details.IsPatchEmpty(x, z))
                continue;
            const bool inRange = collect || (x <= maxX && z <= maxZ);
            for (int mode = billboardsOK ? 0 : 1; mode < 3; ++mode)
            {
                DetailPatchEntry& entry = GetPatchEntry(x, z, mode, density);
                entry.visible = false;
                if (entry.mesh == nullptr || !inRange || Object::FindLoadedObject(entry.meshID) != entry.mesh)
                    continue;
                AABB bounds = entry.mesh->GetBounds();
                if (PointAABBSqrDistance(rel, bounds) > distanceSqr)
                    continue;
                bounds.GetCenter() += m_TerrainPosition;
                entry.visible = IntersectAABBFrustum(bounds, planes);
            }
        }

    // World up without its part along the view direction, and the right axis beside it.
    Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    Vector3f upInCamera = camera.GetWorldToCameraMatrix().MultiplyVector3(Vector3f(0, 1, 0));
    upInCamera.z = 0;
    const Vector3f up = NormalizeOrZero(cameraToWorld.MultiplyVector3(upInCamera));
    const Vector3f forward = cameraToWorld.MultiplyVector3(Vector3f(0, 0, -1));
    const Vector3f right = NormalizeOrZero(Cross(forward, up));
    Matrix4x4f objectMatrix;
    objectMatrix.SetTranslate(m_TerrainPosition);
    const StoredColorRGBAf tint = ColorInActiveSpace(StoredColorRGBAf{details.m_WavingGrassTint.r, details.m_WavingGrassTint.g,
                                                                      details.m_WavingGrassTint.b, details.m_WavingGrassTint.a});
    for (int mode = 0; mode < 3; ++mode)
    {
        RendererPropertyBlock& block = m_Properties[mode];
        block.Clear();
        block.AddFloat(names.maxDistanceSqr.index, distanceSqr);
        const float cameraValues[4] = {rel.x, rel.y, rel.z, 1.0f / distanceSqr};
        block.AddVector(names.cameraPosition.index, cameraValues);
        const float wave[4] = {m_WaveTime, details.m_WavingGrassSpeed * 0.4f,
                               mode == 1 ? 0.0f : details.m_WavingGrassAmount * 6.0f, distanceSqr};
        block.AddVector(names.waveAndDistance.index, wave);
        const float tintValues[4] = {tint.r, tint.g, tint.b, tint.a};
        block.AddVector(names.wavingTint.index, tintValues);
        const float rightValues[4] = {right.x, right.y, right.z, 0};
        block.AddVector(names.cameraRight.index, rightValues);
        const float upValues[4] = {up.x, up.y, up.z, 0};
        block.AddVector(names.cameraUp.index, upValues);
        if (m_Materials[mode] == nullptr)
            continue;
        // The mode's draws share these values: the material carries them too, since a renderer's block reaches
        // only the properties a pass's fixed state reads.
        Material& material = *m_Materials[mode];
        material.SetFloat(names.maxDistanceSqr.index, distanceSqr);
        material.SetColor(names.cameraPosition.index, ColorRGBAf(cameraValues[0], cameraValues[1], cameraValues[2], cameraValues[3]));
        material.SetColor(names.waveAndDistance.index, ColorRGBAf(wave[0], wave[1], wave[2], wave[3]));
        material.SetColor(names.wavingTint.index, ColorRGBAf(tintValues[0], tintValues[1], tintValues[2], tintValues[3]));
        material.SetColor(names.cameraRight.index, ColorRGBAf(right.x, right.y, right.z, 0));
        material.SetColor(names.cameraUp.index, ColorRGBAf(up.x, up.y, up.z, 0));
        for (auto& [key, entry] : m_Caches[mode])
        {
            if (!entry.visible || entry.mesh == nullptr || Object::FindLoadedObject(entry.meshID) != entry.mesh)
                continue;
            IntermediateRenderer* renderer = IntermediateRenderer::AddMesh(
                objectMatrix, entry.mesh, PPtr<Material>(m_MaterialIDs[mode]), layer, false, true, 0, &camera);
            if (renderer == nullptr)
                continue;
            renderer->GetOwnedProperties() = block;
            renderer->SetPropertyBlock(&renderer->GetOwnedProperties());
            renderer->ComputeCustomPropertiesHash();
            renderer->SetLightmapIndex(m_LightmapIndex);
        }
    }
    if (!collect)
        return;
    for (std::map<int, DetailPatchEntry>& cache : m_Caches)
        for (auto it = cache.begin(); it != cache.end();)
        {
            if (it->second.lastFrame < m_FrameCounter)
            {
                DestroyEntryMesh(it->second);
                it = cache.erase(it);
            }
            else
                ++it;
        }
}
