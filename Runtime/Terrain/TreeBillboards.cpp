// The tree renderer's billboards: far trees as camera-facing quads textured from the imposter strip, one mesh per
// leaf cell wholly beyond the mesh range and a per-frame mesh of the loose ones.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/IntermediateRenderer.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainMeshes.h"
#include "Runtime/Terrain/TerrainRecords.h"
#include "Runtime/Terrain/TreeCellTree.h"
#include "Runtime/Terrain/TreeDatabase.h"
#include "Runtime/Terrain/TreeImposterTexture.h"
#include "Runtime/Terrain/TreeRenderer.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Utilities/Log.h"

using Orvel::Material;

namespace
{
constexpr uint32_t kBillboardMaterialHideFlags = 13;
constexpr uint32_t kBillboardMeshHideFlags = 4;
// Four vertices a tree: 16-bit indices reach this many trees in one mesh.
constexpr size_t kTreesPerBillboardMesh = 16384;

struct BillboardPropertyNames
{
    Vitrail::FastPropertyName mainTex{"_MainTex"};
    Vitrail::FastPropertyName right{"_TreeBillboardCameraRight"};
    Vitrail::FastPropertyName up{"_TreeBillboardCameraUp"};
    Vitrail::FastPropertyName front{"_TreeBillboardCameraFront"};
    Vitrail::FastPropertyName position{"_TreeBillboardCameraPos"};
    Vitrail::FastPropertyName distances{"_TreeBillboardDistances"};
};

const BillboardPropertyNames& BillboardNames()
{
    static const BillboardPropertyNames names;
    return names;
}

float GammaToLinear(float x)
{
    if (x <= 0.04045f)
        return x / 12.92f;
    if (x < 1.0f)
        return std::pow((x + 0.055f) / 1.055f, 2.4f);
    return std::pow(x, 2.4f);
}

uint8_t PackChannel(float x) { return uint8_t(std::clamp(x, 0.0f, 1.0f) * 255.0f + 0.5f); }

Mesh* NewBillboardMesh()
{
    Mesh* mesh = NewTerrainMesh(kBillboardMeshHideFlags);
    if (mesh != nullptr)
        mesh->SetName("tree billboard");
    return mesh;
}

Mesh* LiveMesh(int32_t id) { return id != 0 ? dynamic_cast<Mesh*>(Object::FindLoadedObject(id)) : nullptr; }

void SetQuadIndices(Mesh& mesh, const std::vector<uint32_t>& order)
{
    std::vector<uint32_t> indices;
    indices.reserve(order.size() * 6);
    for (uint32_t p : order)
        for (uint32_t corner : {0u, 1u, 2u, 2u, 1u, 3u})
            indices.push_back(4 * p + corner);
    mesh.SetTriangles(indices.data(), uint32_t(indices.size()), 0);
}
} // namespace

ColorRGBA32 TreeRenderer::BillboardColor(const TreeInstance& tree, bool linear)
{
    float c[4];
    for (int i = 0; i < 4; ++i)
    {
        const uint32_t colour = (tree.color.rgba >> (8 * i)) & 0xFFu;
        const uint32_t lightmap = (tree.lightmapColor.rgba >> (8 * i)) & 0xFFu;
        c[i] = float(colour) / 255.0f * (float(lightmap) / 255.0f);
        if (linear && i < 3)
            c[i] = GammaToLinear(c[i]);
    }
    return ColorRGBA32(PackChannel(c[0]), PackChannel(c[1]), PackChannel(c[2]), PackChannel(c[3]));
}

int TreeRenderer::CellSector(const Vector3f& eye, const AABB& box)
{
    const Vector3f min = box.GetMin(), max = box.GetMax();
    const int x = eye.x > max.x ? 2 : eye.x > min.x ? 1 : 0;
    const int z = eye.z > max.z ? 0 : eye.z > min.z ? 3 : 6;
    return x + z;
}

Material* TreeRenderer::GetBillboardMaterial() const
{
    return m_BillboardMaterialID != 0 && Object::FindLoadedObject(m_BillboardMaterialID) == m_BillboardMaterial
               ? m_BillboardMaterial
               : nullptr;
}

void TreeRenderer::CreateBillboardMaterial()
{
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Hidden/TerrainEngine/BillboardTree") : nullptr;
    if (shader == nullptr)
    {
        ErrorString("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader "
                    "in Graphics settings.");
        shader = mapper != nullptr ? mapper->FindShader("Diffuse") : nullptr;
    }
    m_BillboardMaterial = Material::CreateMaterial(shader, kBillboardMaterialHideFlags);
    m_BillboardMaterialID = m_BillboardMaterial != nullptr ? m_BillboardMaterial->GetInstanceID() : 0;
    BindImposterTexture();
}

void TreeRenderer::ReplaceImposterTexture()
{
    m_Imposter = std::make_unique<TreeImposterTexture>(*m_Database);
    BindImposterTexture();
}

void TreeRenderer::BindImposterTexture()
{
    Material* material = GetBillboardMaterial();
    if (material == nullptr || m_Imposter == nullptr || !material->HasProperty(BillboardNames().mainTex.index))
        return;
    RenderTexture* texture = m_Imposter->GetCurrentTexture();
    material->SetTexture(BillboardNames().mainTex.index, texture);
}

void TreeRenderer::GenerateBillboardMesh(Mesh& mesh, const std::vector<int32_t>& trees, bool triangles) const
{
    const size_t count = trees.size() * 4;
    std::vector<Vector3f> positions(count);
    std::vector<ColorRGBA32> colors(count);
    std::vector<Vector2f> uv0(count), uv1(count);
    const std::vector<TreeInstance>& instances = m_Database->GetInstances();
    const std::vector<TreeDatabase::Prototype>& prototypes = m_Database->GetPrototypes();
    const std::vector<Rectf>* areas = m_Imposter != nullptr ? &m_Imposter->GetAreas() : nullptr;
    const bool linear = IsLinearColorSpace();
    AABB bounds = AABB::zero;
    for (size_t i = 0; i < trees.size(); ++i)
    {
        const TreeInstance& tree = instances[size_t(trees[i])];
        if (tree.index < 0 || size_t(tree.index) >= prototypes.size())
            continue;
        const TreeDatabase::Prototype& prototype = prototypes[size_t(tree.index)];
        const Rectf area = areas != nullptr && size_t(tree.index) < areas->size() ? (*areas)[size_t(tree.index)]
                                                                                   : Rectf(0, 0, 0, 1);
        const float u0 = area.x, u1 = area.x + area.width;
        const float visible = prototype.treeVisibleHeight, height = prototype.treeHeight;
        const float m = std::max(visible, prototype.treeWidth);
        const float s = tree.widthScale * m, w = tree.widthScale * prototype.treeWidth;
        const float hb = tree.heightScale * ((visible - height) + (m - visible) / 2);
        const float ht = tree.heightScale * (height + (m - visible) / 2);
        const Vector3f base = TreeCellTree::BasePosition(tree, m_TerrainPosition, m_TerrainSize);
        const ColorRGBA32 colour = BillboardColor(tree, linear);
        const Vector2f first[4] = {{u0, -s / 2}, {u1, -s / 2}, {u0, s / 2}, {u1, s / 2}};
        const Vector2f second[4] = {{-w / 2, -hb}, {w / 2, -hb}, {-w / 2, ht}, {w / 2, ht}};
        for (size_t j = 0; j < 4; ++j)
        {
            positions[4 * i + j] = base;
            colors[4 * i + j] = colour;
            uv0[4 * i + j] = first[j];
            uv1[4 * i + j] = second[j];
        }
        const AABB box(Vector3f(base.x, base.y + tree.heightScale * (height - visible / 2), base.z),
                       Vector3f(w / 2, tree.heightScale * visible / 2, w / 2));
        if (i == 0)
            bounds = box;
        else
        {
            bounds.Encapsulate(box.GetMin());
            bounds.Encapsulate(box.GetMax());
        }
    }
    mesh.Clear(true);
    const uint32_t n = uint32_t(count);
    mesh.SetVertices(positions.data(), n);
    mesh.SetColors32(colors.data(), n);
    mesh.SetUV(0, uv0.data(), n);
    mesh.SetUV(1, uv1.data(), n);
    if (triangles)
    {
        std::vector<uint32_t> order(trees.size());
        std::iota(order.begin(), order.end(), 0u);
        SetQuadIndices(mesh, order);
    }
    mesh.SetBounds(bounds);
}

void TreeRenderer::EnsureCellBillboardMesh(TreeCell& cell)
{
    if (cell.meshState == 0)
    {
        cell.DestroyBillboardMesh();
        // A cell holds at most the leaf limit of trees, far below the 16-bit index reach.
        if (Mesh* mesh = NewBillboardMesh())
        {
            GenerateBillboardMesh(*mesh, cell.trees, false);
            cell.billboardMesh = mesh;
            cell.billboardMeshID = mesh->GetInstanceID();
        }
        cell.sortedSector = -1;
    }
    cell.meshState = 1;
    m_CellsDrawn.push_back(&cell);
}

void TreeRenderer::SortCellBillboards(TreeCell& cell, const Vector3f& eye)
{
    static const Vector3f kDirections[9] = {{-1, 0, 1}, {0, 0, 1},  {1, 0, 1},  {-1, 0, 0}, {0, 0, 0},
                                            {1, 0, 0},  {-1, 0, -1}, {0, 0, -1}, {1, 0, -1}};
    cell.currentSector = CellSector(eye, cell.bounds);
    if (cell.currentSector == cell.sortedSector || cell.billboardMesh == nullptr)
        return;
    cell.sortedSector = cell.currentSector;
    std::vector<std::pair<float, uint32_t>> keys(cell.trees.size());
    const std::vector<TreeInstance>& instances = m_Database->GetInstances();
    for (size_t p = 0; p < cell.trees.size(); ++p)
    {
        float key = 0;
        if (cell.currentSector != 4)
        {
            const TerrainVector3& at = instances[size_t(cell.trees[p])].position;
            const Vector3f position(at.x, at.y, at.z);
            const float length = Magnitude(position);
            key = length > 0 ? Dot(kDirections[cell.currentSector], position) / length : 0.0f;
        }
        keys[p] = {key, uint32_t(p)};
    }
    if (cell.currentSector != 4)
        std::stable_sort(keys.begin(), keys.end(),
                         [](const std::pair<float, uint32_t>& a, const std::pair<float, uint32_t>& b) { return a.first < b.first; });
    std::vector<uint32_t> order(keys.size());
    for (size_t p = 0; p < keys.size(); ++p)
        order[p] = keys[p].second;
    SetQuadIndices(*cell.billboardMesh, order);
}

void TreeRenderer::SetBillboardCameraProperties(Camera& camera)
{
    Material* material = GetBillboardMaterial();
    if (m_Imposter == nullptr || !m_Imposter->IsSupported() || material == nullptr)
        return;
    const Matrix4x4f& orientation = m_Imposter->GetCameraOrientation();
    float factor = 0, fade = 0;
    m_Imposter->GetViewAngleFactors(factor, fade);
    const Vector3f right = orientation.GetAxisX(), up = orientation.GetAxisY(), front = orientation.GetAxisZ();
    const Vector3f eye = camera.GetPosition();
    // The values are the same for every billboard mesh of this camera: the renderer's own material carries them.
    const BillboardPropertyNames& names = BillboardNames();
    material->SetColor(names.right.index, ColorRGBAf(right.x, right.y, right.z, 0));
    material->SetColor(names.up.index, ColorRGBAf(up.x, up.y, up.z, fade));
    material->SetColor(names.front.index, ColorRGBAf(front.x, front.y, front.z, 0));
    material->SetColor(names.position.index, ColorRGBAf(eye.x, eye.y, eye.z, factor));
    material->SetColor(names.distances.index, ColorRGBAf(m_Distances.treeSqr, 0, 0, 0));
}

void TreeRenderer::DrawBillboardMesh(Mesh& mesh, Camera& camera, int layer)
{
    Matrix4x4f identity;
    identity.SetIdentity();
    IntermediateRenderer::AddMesh(identity, &mesh, PPtr<Material>(m_BillboardMaterialID), layer, true, true, 0,
                                  &camera);
}

void TreeRenderer::DrawLooseBillboards(Camera& camera, int layer)
{
    if (m_Imposter == nullptr || !m_Imposter->IsSupported() || m_LooseBillboards.empty())
        return;
    const size_t meshes = (m_LooseBillboards.size() + kTreesPerBillboardMesh - 1) / kTreesPerBillboardMesh;
    for (size_t k = 0; k < meshes; ++k)
    {
        if (k >= m_DynamicMeshIDs.size())
            m_DynamicMeshIDs.push_back(0);
        Mesh* mesh = LiveMesh(m_DynamicMeshIDs[k]);
        if (mesh == nullptr)
        {
            mesh = NewBillboardMesh();
            if (mesh == nullptr)
                return;
            mesh->MarkDynamic();
            m_DynamicMeshIDs[k] = mesh->GetInstanceID();
        }
        const auto first = m_LooseBillboards.begin() + std::ptrdiff_t(k * kTreesPerBillboardMesh);
        const auto last = m_LooseBillboards.begin() +
                          std::ptrdiff_t(std::min(m_LooseBillboards.size(), (k + 1) * kTreesPerBillboardMesh));
        GenerateBillboardMesh(*mesh, std::vector<int32_t>(first, last), true);
        DrawBillboardMesh(*mesh, camera, layer);
    }
}

void TreeRenderer::ReleaseBillboardMeshes()
{
    for (TreeCell* cell : m_CellsDrawn)
        if (cell->meshState != 0)
        {
            cell->DestroyBillboardMesh();
            cell->meshState = 0;
        }
    m_CellsDrawn.clear();
    for (int32_t id : m_DynamicMeshIDs)
        if (Mesh* mesh = LiveMesh(id))
            DeleteObjectImmediately(mesh);
    m_DynamicMeshIDs.clear();
}

void TreeRenderer::MarkCellsStale()
{
    m_StaleCells.clear();
    for (TreeCell* cell : m_CellsDrawn)
        if (cell->meshState == 1)
        {
            cell->meshState = -1;
            m_StaleCells.push_back(cell);
        }
    m_CellsDrawn.clear();
}

void TreeRenderer::DropStaleCellMeshes()
{
    for (TreeCell* cell : m_StaleCells)
        if (cell->meshState == -1)
        {
            cell->DestroyBillboardMesh();
            cell->meshState = 0;
        }
    m_StaleCells.clear();
}
