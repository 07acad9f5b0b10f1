// The run-time side of the detail layers: each prototype's geometry, the atlas of their textures, and the mesh of
// one patch for one render mode, placed from the stored counts by a generator seeded per sample so that every
// rebuild of a patch gives the same bytes.
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/TerrainMeshes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Image/TextureAtlas.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/PersistentManagerHooks.h"
#include "Runtime/Rendering/PerlinNoise.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Textures/RuntimeTextures.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr int kDetailVertexBudget = 50000;
constexpr uint32_t kDetailHideFlags = 13;

const uint8_t kDither[8][8] = {{1, 49, 13, 61, 4, 52, 16, 64},  {33, 17, 45, 29, 36, 20, 48, 32},
                               {9, 57, 5, 53, 12, 60, 8, 56},   {41, 25, 37, 21, 44, 28, 40, 24},
                               {3, 51, 15, 63, 2, 50, 14, 62},  {35, 19, 47, 31, 34, 18, 46, 30},
                               {11, 59, 7, 55, 10, 58, 6, 54},  {43, 27, 39, 23, 42, 26, 38, 22}};

uint32_t PackColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    const uint8_t bytes[4] = {r, g, b, a};
    uint32_t packed;
    std::memcpy(&packed, bytes, 4);
    return packed;
}

uint8_t ToByte(float value) { return uint8_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

void EmptyGeometry(DetailPrototypeGeometry& geometry)
{
    geometry.vertices.clear();
    geometry.uvs.clear();
    geometry.colors.clear();
    geometry.triangles.clear();
}

// The mesh path: one renderer with one material, a mesh with positions, uv0 and triangles.
bool MeshPrototype(const DetailPrototype& prototype, DetailPrototypeGeometry& geometry, Texture2D*& texture)
{
    Orvel::GameObject* source = PPtr<Orvel::GameObject>(prototype.prototype.GetInstanceID()).Get();
    if (source == nullptr)
        return false;
    Renderer* renderer = source->QueryComponent<Renderer>();
    MeshFilter* filter = source->QueryComponent<MeshFilter>();
    if (renderer == nullptr || renderer->GetMaterialCount() != 1 || filter == nullptr)
        return false;
    Orvel::Material* material = renderer->GetMaterial(0).Get();
    Mesh* mesh = PPtr<Mesh>(filter->GetSharedMesh()).Get();
    if (material == nullptr || mesh == nullptr || mesh->GetVertexCount() == 0)
        return false;
    const uint32_t n = mesh->GetVertexCount();
    const VertexData& data = mesh->GetVertexData();
    uint32_t stride = 0;
    const Vector2f* uv = data.GetChannelDataVector2(kShaderChannelTexCoord0, stride);
    if (uv == nullptr)
        return false;
    geometry.vertices.resize(n);
    mesh->GetVertices(geometry.vertices.data());
    geometry.uvs.resize(n);
    mesh->GetUV(0, geometry.uvs.data());
    geometry.colors.assign(n, PackColor(255, 255, 255, 255));
    if (const ColorRGBA32* colors = data.GetChannelDataColor(kShaderChannelColor, stride))
        for (uint32_t i = 0; i < n; ++i)
            std::memcpy(&geometry.colors[i], reinterpret_cast<const uint8_t*>(colors) + size_t(i) * stride, 4);
    geometry.normals.assign(n, Vector3f(0, 1, 0));
    if (const Vector3f* normals = data.GetChannel<Vector3f>(kShaderChannelNormal, stride))
        for (uint32_t i = 0; i < n; ++i)
            std::memcpy(&geometry.normals[i], reinterpret_cast<const uint8_t*>(normals) + size_t(i) * stride,
                        sizeof(Vector3f));
    std::vector<uint32_t> triangles;
    mesh->GetTriangles(triangles);
    if (triangles.empty())
        return false;
    geometry.triangles.resize(triangles.size());
    for (size_t i = 0; i < triangles.size(); ++i)
        geometry.triangles[i] = uint16_t(triangles[i]);
    static const Vitrail::FastPropertyName mainTex("_MainTex");
    Texture* main = material->HasProperty(mainTex.index) ? material->GetTexture(mainTex.index) : nullptr;
    texture = main != nullptr && main->IsDerivedFromClassID(Texture2D::kClassID) ? static_cast<Texture2D*>(main)
                                                                                  : nullptr;
    return true;
}

// The built-in quad: one unit wide and high, standing on its base, its bottom faded out.
void QuadPrototype(DetailPrototypeGeometry& geometry)
{
    geometry.vertices = {Vector3f(-0.5f, 0, 0), Vector3f(-0.5f, 1, 0), Vector3f(0.5f, 1, 0), Vector3f(0.5f, 0, 0)};
    geometry.uvs = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
    geometry.colors = {PackColor(160, 160, 160, 0), PackColor(255, 255, 255, 255), PackColor(255, 255, 255, 255),
                       PackColor(160, 160, 160, 0)};
    geometry.triangles = {0, 1, 2, 2, 3, 0};
}
} // namespace

void DetailPlacementRandom::Seed(uint32_t seed)
{
    x = seed;
    y = x * 1812433253u + 1u;
    z = y * 1812433253u + 1u;
    w = z * 1812433253u + 1u;
}

uint32_t DetailPlacementRandom::Next()
{
    const uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    return w;
}

int DetailInstanceCount(int count, float density, int x, int z)
{
    const float offset = (float(kDither[x & 7][z & 7]) - 0.5f) / 64.0f;
    return int(float(count) * density + offset);
}

DetailDatabase::~DetailDatabase()
{
    DropPreloadedAtlas();
    if (Texture2D* atlas = GetAtlasTexture())
        DeleteObjectImmediately(atlas);
}

Texture2D* DetailDatabase::GetAtlasTexture() const { return PPtr<Texture2D>(m_Atlas).Get(); }

void DetailDatabase::RefreshPrototypesIfDirty()
{
    if (m_PrototypesDirty)
        RefreshPrototypes();
}

// On the loading thread: the atlas made without an instance ID and packed without an upload; the main thread
// registers and uploads it when it refreshes the prototypes. A list that does not resolve, or that has fewer
// textures than there are prototypes, leaves the packing to the main thread.
void DetailDatabase::BuildAtlasFromPreloadList()
{
    const size_t count = m_PreloadTextureAtlasData.size();
    if (count == 0 || count < m_DetailPrototypes.size())
        return;
    std::vector<Texture2D*> textures(count, nullptr);
    for (size_t i = 0; i < count; ++i)
    {
        Object* object = GetObjectByInstanceIDThreadSafe(m_PreloadTextureAtlasData[i].GetInstanceID());
        if (object == nullptr || !object->IsDerivedFromClassID(Texture2D::kClassID))
            return;
        textures[i] = static_cast<Texture2D*>(object);
    }
    DropPreloadedAtlas();
    const ClassRecord* record = Object::GetClassRecord(Texture2D::kClassID);
    if (record == nullptr || record->factory == nullptr)
        return;
    Texture2D* atlas = static_cast<Texture2D*>(record->factory(kMemTerrain, kCreateObjectFromNonMainThread));
    if (atlas == nullptr)
        return;
    atlas->Reset();
    // Not queued for upload as a read texture would be: the main thread could upload it while it is packed here.
    int colorSpace = 0;
    for (Texture2D* texture : textures)
        if (texture->GetStoredColorSpace() != 0)
            colorSpace = 1;
    atlas->StoreColorSpace(colorSpace);
    std::vector<Rectf> rects(count, Rectf(0, 0, 0, 0));
    if (!PackTextureAtlas(atlas, 2048, int(count), textures.data(), rects.data(), 0, false, false))
    {
        DestroyObjectMemory(atlas);
        return;
    }
    m_PreloadedAtlas = atlas;
    m_PreloadedRects = std::move(rects);
}

void DetailDatabase::DropPreloadedAtlas()
{
    if (m_PreloadedAtlas != nullptr)
        DestroyObjectMemory(m_PreloadedAtlas);
    m_PreloadedAtlas = nullptr;
    m_PreloadedRects.clear();
}

void DetailDatabase::BuildPrototypeGeometry(std::vector<Texture2D*>& textures)
{
    textures.assign(m_DetailPrototypes.size(), nullptr);
    m_Geometry.resize(m_DetailPrototypes.size());
    for (size_t i = 0; i < m_DetailPrototypes.size(); ++i)
    {
        const DetailPrototype& prototype = m_DetailPrototypes[i];
        DetailPrototypeGeometry& geometry = m_Geometry[i];
        bool made = false;
        if (prototype.usePrototypeMesh != 0)
            made = MeshPrototype(prototype, geometry, textures[i]);
        else if (Texture2D* texture = PPtr<Texture2D>(prototype.prototypeTexture.GetInstanceID()).Get())
        {
            QuadPrototype(geometry);
            textures[i] = texture;
            made = true;
        }
        if (!made)
        {
            EmptyGeometry(geometry);
            textures[i] = nullptr;
        }
    }
}

void DetailDatabase::RefreshPrototypes()
{
    std::vector<Texture2D*> textures;
    BuildPrototypeGeometry(textures);
    // Prototypes changed since the loading thread packed the atlas make its rectangles stale.
    if (m_PreloadedAtlas != nullptr && m_PreloadedRects.size() < m_Geometry.size())
        DropPreloadedAtlas();
    if (m_PreloadedAtlas != nullptr)
    {
        AdoptPreloadedAtlas();
        return;
    }
    Texture2D* atlas = GetAtlasTexture();
    if (atlas == nullptr)
    {
        atlas = CreateRuntimeTexture2D(4, kMemTerrain);
        if (atlas == nullptr)
            return;
        atlas->SetHideFlags(kDetailHideFlags);
        atlas->Resize(2, 2, kTexFormatARGB32, true);
        atlas->SetWrapMode(1);
        m_Atlas = atlas->GetInstanceID();
    }
    int colorSpace = 0;
    for (Texture2D* texture : textures)
        if (texture != nullptr && texture->GetStoredColorSpace() != 0)
            colorSpace = 1;
    atlas->StoreColorSpace(colorSpace);
    std::vector<Rectf> rects(textures.size());
    if (!textures.empty())
        PackTextureAtlas(atlas, 2048, int(textures.size()), textures.data(), rects.data(), 0, true, false);
    MapUVsIntoAtlas(rects);
    m_AtlasFromPreloadList = false;
    m_PrototypesDirty = false;
}

// The loading thread's atlas takes the place of the current one: registered, clamped and uploaded here.
void DetailDatabase::AdoptPreloadedAtlas()
{
    Texture2D* atlas = m_PreloadedAtlas;
    const std::vector<Rectf> rects = std::move(m_PreloadedRects);
    m_PreloadedAtlas = nullptr;
    m_PreloadedRects.clear();
    if (Texture2D* previous = GetAtlasTexture())
        DeleteObjectImmediately(previous);
    Object::AssignNewInstanceID(atlas);
    m_Atlas = atlas->GetInstanceID();
    atlas->SetHideFlags(kDetailHideFlags);
    atlas->SetWrapMode(1);
    MapUVsIntoAtlas(rects);
    atlas->FinishLoad(0);
    m_AtlasFromPreloadList = true;
    m_PrototypesDirty = false;
}

void DetailDatabase::MapUVsIntoAtlas(const std::vector<Rectf>& rects)
{
    for (size_t i = 0; i < m_Geometry.size() && i < rects.size(); ++i)
        for (Vector2f& uv : m_Geometry[i].uvs)
        {
            uv.x = rects[i].x + rects[i].width * uv.x;
            uv.y = rects[i].y + rects[i].height * uv.y;
        }
}

const DetailPatch* DetailDatabase::UsablePatch(int x, int z) const
{
    const int64_t p = m_PatchCount;
    if (p <= 0 || x < 0 || z < 0 || x >= p || z >= p)
        return nullptr;
    const int64_t s = m_PatchSamples;
    const bool layoutFault = int64_t(m_Patches.size()) != p * p || s <= 0 || s * s > 0x7FFFFFFF;
    const DetailPatch* patch = layoutFault ? nullptr : &m_Patches[size_t(int64_t(z) * p + x)];
    if (patch != nullptr && !patch->numberOfObjects.empty() &&
        int64_t(patch->numberOfObjects.size()) >= int64_t(patch->layerIndices.size()) * s * s)
        return patch;
    if ((layoutFault || (patch != nullptr && !patch->numberOfObjects.empty())) && !m_LayoutFaultLogged)
    {
        m_LayoutFaultLogged = true;
        ErrorStringObject(layoutFault ? "Detail patches do not match the patch count; no details are drawn"
                                      : "A detail patch holds fewer counts than its layers need; it is left empty",
                          m_Owner != nullptr ? m_Owner->GetInstanceID() : 0);
    }
    return nullptr;
}

const DetailPrototype* DetailDatabase::LayerPrototype(const DetailPatch& patch, size_t layer) const
{
    const size_t index = patch.layerIndices[layer];
    if (index >= m_DetailPrototypes.size() || index >= m_Geometry.size())
    {
        if (!m_LayoutFaultLogged)
        {
            m_LayoutFaultLogged = true;
            ErrorStringObject("A detail layer names a prototype the terrain does not have; it is skipped",
                              m_Owner != nullptr ? m_Owner->GetInstanceID() : 0);
        }
        return nullptr;
    }
    return &m_DetailPrototypes[index];
}

bool DetailDatabase::IsPatchEmpty(int x, int z) const { return UsablePatch(x, z) == nullptr; }

int DetailDatabase::GetUsablePatchCount() const
{
    const int64_t p = m_PatchCount;
    if (p <= 0 || int64_t(m_Patches.size()) != p * p)
    {
        if (p > 0)
            (void)UsablePatch(0, 0); // logs the fault once
        return 0;
    }
    return int(p);
}

bool DetailDatabase::IsPatchDirty(int x, int z) const
{
    const size_t index = size_t(z) * size_t(std::max(m_PatchCount, 0)) + size_t(x);
    return x >= 0 && z >= 0 && index < m_PatchDirty.size() && m_PatchDirty[index] != 0;
}

void DetailDatabase::SetPatchDirty(int x, int z, bool dirty)
{
    if (x < 0 || z < 0 || x >= m_PatchCount || z >= m_PatchCount)
        return;
    m_PatchDirty.resize(size_t(m_PatchCount) * size_t(m_PatchCount), 0);
    m_PatchDirty[size_t(z) * size_t(m_PatchCount) + size_t(x)] = dirty ? 1 : 0;
}

void DetailDatabase::CountPatchGeometry(const DetailPatch& patch, int mode, float density, int& vertexCount,
                                        int& indexCount) const
{
    vertexCount = 0;
    indexCount = 0;
    const int s = m_PatchSamples;
    for (size_t i = 0; i < patch.layerIndices.size(); ++i)
    {
        const DetailPrototype* prototype = LayerPrototype(patch, i);
        if (prototype == nullptr || prototype->renderMode != mode)
            continue;
        const DetailPrototypeGeometry& geometry = m_Geometry[patch.layerIndices[i]];
        const int n = int(geometry.vertices.size());
        if (n == 0)
            continue;
        int64_t sum = 0;
        const uint8_t* counts = &patch.numberOfObjects[i * size_t(s) * size_t(s)];
        for (int z = 0; z < s; ++z)
            for (int x = 0; x < s; ++x)
                if (const int c = counts[z * s + x])
                    sum += std::max(DetailInstanceCount(c, density, x, z), 0);
        const int k = int(std::min<int64_t>(sum, (kDetailVertexBudget - vertexCount) / n));
        indexCount += k * int(geometry.triangles.size());
        vertexCount += k * n;
    }
}

Mesh* DetailDatabase::BuildPatchMesh(int x, int z, int mode, float sizeX, float sizeZ, float density)
{
    const DetailPatch* patch = UsablePatch(x, z);
    if (patch == nullptr)
        return nullptr;
    int vertices = 0, indices = 0;
    CountPatchGeometry(*patch, mode, density, vertices, indices);
    if (vertices == 0 || indices == 0)
        return nullptr;
    Mesh* mesh = NewTerrainMesh(kDetailHideFlags);
    if (mesh == nullptr)
        return nullptr;
    FillPatchMesh(*mesh, x, z, mode, vertices, indices, sizeX, sizeZ, density);
    return mesh;
}

void DetailDatabase::FillPatchMesh(Mesh& mesh, int x, int z, int mode, int reservedVertices, int reservedIndices,
                                   float sizeX, float sizeZ, float density)
{
    const DetailPatch* patch = UsablePatch(x, z);
    const Heightmap* heightmap = m_Owner != nullptr ? &m_Owner->GetHeightmap() : nullptr;
    reservedVertices = std::max(reservedVertices, 0);
    reservedIndices = std::max(reservedIndices, 0);
    const size_t vertexRoom = size_t(reservedVertices), indexRoom = size_t(reservedIndices);
    std::vector<Vector3f> positions(vertexRoom), normals(vertexRoom);
    std::vector<ColorRGBA32> colors(vertexRoom);
    std::vector<Vector2f> uv0(vertexRoom), uv1(vertexRoom);
    std::vector<Vector4f> tangents(mode == kDetailBillboardWaving ? vertexRoom : 0);
    std::vector<uint32_t> indices(indexRoom);
    int vertexCount = 0, indexCount = 0;
    float largestHalfWidth = 0.0f, largestHeight = 0.0f;
    const int p = m_PatchCount, s = m_PatchSamples;
    const float cells = float(p) * float(s);
    for (size_t i = 0; patch != nullptr && i < patch->layerIndices.size(); ++i)
    {
        const DetailPrototype* prototype = LayerPrototype(*patch, i);
        if (prototype == nullptr || prototype->renderMode != mode)
            continue;
        const DetailPrototypeGeometry& geometry = m_Geometry[patch->layerIndices[i]];
        const int n = int(geometry.vertices.size());
        const int triangleIndices = int(geometry.triangles.size());
        if (n == 0)
            continue;
        const uint8_t* counts = &patch->numberOfObjects[i * size_t(s) * size_t(s)];
        for (int sz = 0; sz < s; ++sz)
            for (int sx = 0; sx < s; ++sx)
            {
                int c = counts[sz * s + sx];
                if (c == 0)
                    continue;
                m_Random.Seed(uint32_t(i * size_t(s) * size_t(s) + size_t(sz * s + sx)) +
                              1013u * uint32_t(x * p + z));
                c = std::min(c, (kDetailVertexBudget - vertexCount) / n);
                const int k = DetailInstanceCount(c, density, sx, sz);
                for (int instance = 0; instance < k; ++instance)
                {
                    if (vertexCount + n > reservedVertices || indexCount + triangleIndices > reservedIndices)
                        break;
                    const float nx = float(x) / float(p) + float(sx) / cells + m_Random.Draw() / cells;
                    const float nz = float(z) / float(p) + float(sz) / cells + m_Random.Draw() / cells;
                    const float height = heightmap != nullptr ? heightmap->InterpolateHeight(nx, nz) : 0.0f;
                    const Vector3f base(nx * sizeX, height, nz * sizeZ);
                    const float t = (PerlinNoise2D(prototype->noiseSpread * base.x, prototype->noiseSpread * base.z) +
                                     0.69f) / 1.483f;
                    const TerrainColorf& healthy = prototype->healthyColor;
                    const TerrainColorf& dry = prototype->dryColor;
                    const uint8_t tint[4] = {ToByte(healthy.r * t + dry.r * (1 - t)),
                                             ToByte(healthy.g * t + dry.g * (1 - t)),
                                             ToByte(healthy.b * t + dry.b * (1 - t)),
                                             ToByte(healthy.a * t + dry.a * (1 - t))};
                    // Standing meshes turn their own normals: only the other modes read the ground's.
                    const Vector3f groundNormal = heightmap != nullptr && mode != kDetailVertexlit
                                                      ? heightmap->InterpolateNormal(nx, nz)
                                                      : Vector3f(0, 1, 0);
                    Quaternionf rotation(0, 0, 0, 1);
                    float width = 0, tall = 0, halfWidth = 0;
                    if (mode == kDetailBillboardWaving)
                    {
                        halfWidth = prototype->minWidth * 0.5f + (prototype->maxWidth - prototype->minWidth) * 0.5f * t;
                        tall = prototype->minHeight + (prototype->maxHeight - prototype->minHeight) * t;
                        largestHalfWidth = std::max(largestHalfWidth, halfWidth);
                        largestHeight = std::max(largestHeight, tall);
                    }
                    else
                    {
                        const float angle = 3.14159265f * m_Random.Draw();
                        rotation = Quaternionf(0, std::sin(angle), 0, std::cos(angle));
                        width = prototype->minWidth * (1 - t) + prototype->maxWidth * t;
                        tall = prototype->minHeight * (1 - t) + prototype->maxHeight * t;
                    }
                    for (int v = 0; v < n; ++v)
                    {
                        const int out = vertexCount + v;
                        uv1[size_t(out)] = Vector2f(nx, nz);
                        uv0[size_t(out)] = geometry.uvs[size_t(v)];
                        uint8_t own[4];
                        std::memcpy(own, &geometry.colors[size_t(v)], 4);
                        colors[size_t(out)] = ColorRGBA32((own[0] * (tint[0] + 1)) >> 8, (own[1] * (tint[1] + 1)) >> 8,
                                                          (own[2] * (tint[2] + 1)) >> 8, (own[3] * (tint[3] + 1)) >> 8);
                        const Vector3f& vertex = geometry.vertices[size_t(v)];
                        if (mode == kDetailBillboardWaving)
                        {
                            positions[size_t(out)] = base;
                            normals[size_t(out)] = groundNormal;
                            // Corner offsets for the first four vertices; any further ones stay on the base point.
                            static const float kCornerX[4] = {-1, -1, 1, 1}, kCornerY[4] = {0, 1, 1, 0};
                            tangents[size_t(out)] = v < 4 ? Vector4f(kCornerX[v] * halfWidth, kCornerY[v] * tall, 0, 0)
                                                          : Vector4f(0, 0, 0, 0);
                        }
                        else
                        {
                            const Vector3f scaled(vertex.x * width, vertex.y * tall, vertex.z * width);
                            positions[size_t(out)] = base + RotateVectorByQuat(rotation, scaled);
                            if (mode == kDetailWaving)
                                normals[size_t(out)] = groundNormal;
                            else
                                normals[size_t(out)] = v < int(geometry.normals.size())
                                                           ? RotateVectorByQuat(rotation, geometry.normals[size_t(v)])
                                                           : Vector3f(0, 1, 0);
                        }
                    }
                    for (int j = 0; j < triangleIndices; ++j)
                        indices[size_t(indexCount + j)] = uint16_t(geometry.triangles[size_t(j)] + vertexCount);
                    vertexCount += n;
                    indexCount += triangleIndices;
                }
            }
    }
    mesh.Clear(true);
    const uint32_t count = uint32_t(vertexCount);
    mesh.SetVertices(positions.data(), count);
    mesh.SetNormals(normals.data(), count);
    mesh.SetColors32(colors.data(), count);
    mesh.SetUV(0, uv0.data(), count);
    mesh.SetUV(1, uv1.data(), count);
    if (mode == kDetailBillboardWaving)
        mesh.SetTangents(tangents.data(), count);
    mesh.SetTriangles(indices.data(), uint32_t(indexCount), 0);
    mesh.RecalculateBounds();
    if (mode == kDetailBillboardWaving)
    {
        // Every billboard vertex sits on its base point: the bounds grow by the largest billboard.
        AABB bounds = mesh.GetBounds();
        const float m = std::max(largestHalfWidth, largestHeight);
        Vector3f extent = bounds.GetExtent();
        Vector3f center = bounds.GetCenter();
        extent.x += m;
        extent.z += m;
        extent.y += largestHeight * 0.5f;
        center.y += largestHeight * 0.5f;
        mesh.SetBounds(AABB(center, extent));
    }
}

Mesh* NewTerrainMesh(uint32_t hideFlags)
{
    Object* object = Object::CreateObjectByClassID(Mesh::kClassID, 0, kMemTerrain, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    Mesh* mesh = static_cast<Mesh*>(object);
    mesh->Reset();
    mesh->FinishLoad(4);
    mesh->SetHideFlags(hideFlags);
    return mesh;
}
