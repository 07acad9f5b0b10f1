#include "Runtime/Terrain/TreeRenderer.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Math/Intersection.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/DeviceMatrices.h"
#include "Runtime/Rendering/IntermediateRenderer.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightList.h"
#include "Runtime/Rendering/PerlinNoise.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Rendering/WindZone.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TreeCellTree.h"
#include "Runtime/Terrain/TreeDatabase.h"
#include "Runtime/Terrain/TreeImposterTexture.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Textures/RenderTexture.h"

// A tree sub-mesh's renderer: its memory belongs to the tree renderer's bump allocator, so deleting it runs the
// destructor and frees nothing; the allocator's reset takes the memory back.
class TreeMeshIntermediateRenderer : public MeshIntermediateRenderer
{
public:
    static void* operator new(size_t, void* where) { return where; }
    static void operator delete(void*) {}
    static void operator delete(void*, void*) {}
};

namespace
{
constexpr int kTreesPerLeaf = 500;
constexpr float kDegrees = 0.017453292f;

struct TreePropertyNames
{
    Vitrail::FastPropertyName bend{"_TerrainEngineBendTree"};
    Vitrail::FastPropertyName color{"_Color"};
    Vitrail::FastPropertyName cutoff{"_Cutoff"};
    Vitrail::FastPropertyName scale{"_Scale"};
    Vitrail::FastPropertyName squashNormal{"_SquashPlaneNormal"};
    Vitrail::FastPropertyName squashAmount{"_SquashAmount"};
    Vitrail::FastPropertyName wind{"_Wind"};
};

const TreePropertyNames& TreeNames()
{
    static const TreePropertyNames names;
    return names;
}

bool HasMaterials(const TreeDatabase& database)
{
    for (const TreeDatabase::Prototype& prototype : database.GetPrototypes())
        if (!prototype.materials.empty())
            return true;
    return false;
}

float HorizontalSqrDistance(const Vector3f& point, const AABB& box)
{
    const Vector3f min = box.GetMin(), max = box.GetMax();
    const float dx = std::max({min.x - point.x, 0.0f, point.x - max.x});
    const float dz = std::max({min.z - point.z, 0.0f, point.z - max.z});
    return dx * dx + dz * dz;
}
} // namespace

TreeDistances ComputeTreeDistances(float billboardDistance, float treeDistance, float crossFade, bool billboards)
{
    TreeDistances distances;
    float d = treeDistance;
    if (billboards)
    {
        distances.start = std::min(billboardDistance, d);
        distances.crossFade = crossFade < 0 ? 0.0f : std::min(crossFade, d - distances.start);
    }
    else
    {
        // Without billboards trees are meshes up to the billboard distance and nothing beyond.
        d = billboardDistance;
        distances.start = billboardDistance;
        distances.crossFade = 0.0f;
    }
    distances.treeSqr = d * d;
    const float mesh = distances.start + distances.crossFade;
    distances.meshSqr = mesh * mesh;
    return distances;
}

float TreeCrossFade(const TreeDistances& distances, float distanceSqr)
{
    if (std::fabs(distances.crossFade) < 1e-6f)
        return 1.0f;
    const float x = std::clamp((distances.start + distances.crossFade - std::sqrt(distanceSqr)) / distances.crossFade,
                               0.0f, 1.0f);
    return 3 * x * x - 2 * x * x * x;
}

TreeRenderer::TreeRenderer(TreeDatabase& database, const Vector3f& position, int lightmapIndex)
    : m_LightmapIndex(lightmapIndex), m_RendererAllocator(8192, kMemTerrain), m_Entries(kMemTerrain),
      m_Bounds(kMemTerrain), m_Ranges(kMemTerrain)
{
    if (!HasMaterials(database))
        return;
    m_Database = &database;
    m_TerrainPosition = position;
    m_ColorSpace = GetActiveColorSpace();
    m_Imposter = std::make_unique<TreeImposterTexture>(database);
    CreateBillboardMaterial();
    ReloadTrees();
}

TreeRenderer::~TreeRenderer()
{
    ReleaseBillboardMeshes();
    if (Orvel::Material* material = GetBillboardMaterial())
        DeleteObjectImmediately(material);
    DeleteTreeRenderers();
    m_Root.reset();
    m_RendererAllocator.Reset(true);
}

TreeMeshIntermediateRenderer* TreeRenderer::GetRenderer(size_t index) const
{
    return index < m_Entries.Size() ? static_cast<TreeMeshIntermediateRenderer*>(m_Entries.Data()[index].renderer)
                                    : nullptr;
}

void TreeRenderer::DeleteTreeRenderers()
{
    for (size_t i = 0; i < m_Entries.Size(); ++i)
        delete GetRenderer(i);
    m_RendererAllocator.Reset(false);
    m_Entries.Clear();
    m_Bounds.Clear();
    m_Ranges.Clear();
    m_MeshTrees.clear();
}

void TreeRenderer::CreateTreeRenderers(size_t instance)
{
    m_Ranges.PushBack(InstanceRange{-1, 0});
    const TreeInstance& tree = m_Database->GetInstances()[instance];
    const std::vector<TreeDatabase::Prototype>& prototypes = m_Database->GetPrototypes();
    if (tree.index < 0 || size_t(tree.index) >= prototypes.size())
        return;
    const TreeDatabase::Prototype& prototype = prototypes[size_t(tree.index)];
    Mesh* mesh = PPtr<Mesh>(prototype.mesh).Get();
    if (mesh == nullptr)
        return;
    Matrix4x4f matrix;
    matrix.SetTranslate(TreeCellTree::BasePosition(tree, m_TerrainPosition, m_TerrainSize));
    const AABB& meshBounds = mesh->GetBounds();
    Vector3f extent = meshBounds.GetExtent();
    Vector3f centre = meshBounds.GetCenter();
    const float grownY = extent.y * tree.heightScale;
    centre.y += grownY - extent.y;
    extent = Vector3f(extent.x * tree.widthScale, grownY, extent.z * tree.widthScale);
    const AABB local(centre, extent);
    const int count = int(std::min<size_t>(prototype.materials.size(), mesh->GetSubMeshCount()));
    m_Ranges.Data()[instance].first = int32_t(m_Entries.Size());
    m_Ranges.Data()[instance].count = count;
    for (int k = 0; k < count; ++k)
    {
        void* memory = m_RendererAllocator.Allocate(sizeof(TreeMeshIntermediateRenderer),
                                                     alignof(TreeMeshIntermediateRenderer));
        if (memory == nullptr)
        {
            m_Ranges.Data()[instance].count = k;
            return;
        }
        TreeMeshIntermediateRenderer* renderer = new (memory) TreeMeshIntermediateRenderer();
        renderer->Initialize(matrix, mesh, local, PPtr<Orvel::Material>(prototype.materials[size_t(k)]), 0, false,
                             false, k);
        m_Entries.PushBack(SceneEntry{renderer, 0, -1, 0, 0, false, false, false});
        m_Bounds.PushBack(renderer->GetWorldAABB());
    }
}

void TreeRenderer::ReloadTrees()
{
    if (m_Database == nullptr)
        return;
    // The cells' meshes go with the old cell tree.
    ReleaseBillboardMeshes();
    m_StaleCells.clear();
    m_Root.reset();
    DeleteTreeRenderers();
    if (TerrainData* owner = m_Database->GetOwner())
        m_TerrainSize = owner->GetHeightmap().GetSize();
    std::vector<TreeInstance>& instances = m_Database->GetInstances();
    if (!instances.empty() && !m_Database->GetPrototypes().empty())
        m_Root = TreeCellTree::Build(*m_Database, instances, m_TerrainPosition, m_TerrainSize, kTreesPerLeaf);
    for (size_t i = 0; i < instances.size(); ++i)
        CreateTreeRenderers(i);
}

void TreeRenderer::InjectTree()
{
    if (m_Database == nullptr || m_Database->GetInstances().empty())
        return;
    std::vector<TreeInstance>& instances = m_Database->GetInstances();
    // Cell meshes go first: the cell taking the tree must show it, and a split or rebuild drops cells.
    ReleaseBillboardMeshes();
    m_StaleCells.clear();
    if (m_Root == nullptr ||
        !TreeCellTree::Insert(*m_Root, *m_Database, instances, m_TerrainPosition, m_TerrainSize, kTreesPerLeaf))
        m_Root = TreeCellTree::Build(*m_Database, instances, m_TerrainPosition, m_TerrainSize, kTreesPerLeaf);
    // Ranges follow the instances one to one; a tree added while an earlier one went unrecorded catches up.
    while (m_Ranges.Size() < instances.size())
        CreateTreeRenderers(m_Ranges.Size());
}

void TreeRenderer::CullCell(TreeCell* cell, const Vector3f& eye, const Plane* planes)
{
    if (cell == nullptr)
        return;
    const float cellSqr = HorizontalSqrDistance(eye, cell->bounds);
    if (cellSqr > m_Distances.treeSqr)
        return;
    if (cell->trees.empty())
    {
        // The far side first, so cells come back to front.
        const bool positiveSide = Dot(cell->normal, eye) + cell->distance > 0;
        CullCell(positiveSide ? cell->other.get() : cell->positive.get(), eye, planes);
        CullCell(positiveSide ? cell->positive.get() : cell->other.get(), eye, planes);
        return;
    }
    if (cellSqr > m_Distances.meshSqr)
    {
        if (IntersectAABBFrustum(cell->bounds, planes))
        {
            EnsureCellBillboardMesh(*cell);
            SortCellBillboards(*cell, eye);
        }
        return;
    }
    std::vector<TreeInstance>& instances = m_Database->GetInstances();
    for (int32_t index : cell->trees)
    {
        TreeInstance& tree = instances[size_t(index)];
        const Vector3f base = TreeCellTree::BasePosition(tree, m_TerrainPosition, m_TerrainSize);
        const float dx = base.x - eye.x, dz = base.z - eye.z;
        tree.temporaryDistance = dx * dx + dz * dz;
        if (tree.temporaryDistance >= m_Distances.treeSqr)
            continue;
        if (tree.temporaryDistance >= m_Distances.meshSqr)
        {
            if (IntersectAABBFrustum(TreeCellTree::TreeBox(*m_Database, tree, m_TerrainPosition, m_TerrainSize), planes))
                m_LooseBillboards.push_back(index);
            continue;
        }
        m_MeshTrees.push_back(index);
    }
}

void TreeRenderer::Render(Camera& camera, int layer, float billboardDistance, float treeDistance, float crossFade)
{
    if (m_Database == nullptr || m_Root == nullptr)
        return;
    if (m_Imposter == nullptr || RenderTexture::IsEnabled() != m_Imposter->IsSupported())
        ReplaceImposterTexture();
    const bool billboards = m_Imposter->IsSupported();
    m_Distances = ComputeTreeDistances(billboardDistance, treeDistance, crossFade, billboards);
    const Vector3f eye = camera.GetPosition();
    const Vector3f forward = camera.GetCameraToWorldMatrix().MultiplyVector3(Vector3f(0, 0, 1));
    float planeValues[6][4];
    FrustumPlanesFromMatrix(camera.GetWorldToClipMatrix().GetPtr(), planeValues);
    Plane planes[6];
    for (int i = 0; i < 6; ++i)
        planes[i] = Plane(planeValues[i][0], planeValues[i][1], planeValues[i][2], planeValues[i][3]);
    if (GetActiveColorSpace() != m_ColorSpace)
    {
        // Billboard vertex colours follow the colour space.
        m_ColorSpace = GetActiveColorSpace();
        ReleaseBillboardMeshes();
    }
    MarkCellsStale();
    m_MeshTrees.clear();
    m_LooseBillboards.clear();
    CullCell(m_Root.get(), eye, planes);
    DropStaleCellMeshes();
    std::vector<TreeInstance>& instances = m_Database->GetInstances();
    std::stable_sort(m_LooseBillboards.begin(), m_LooseBillboards.end(), [&](int32_t a, int32_t b) {
        return instances[size_t(a)].temporaryDistance > instances[size_t(b)].temporaryDistance;
    });
    SetTreeLights(layer);
    if (const RenderSettings* settings = GetRenderSettings())
        settings->ApplyAmbient();
    float squash = 1.0f;
    if (billboards)
    {
        if (m_Imposter->UpdateImposters(camera))
            BindImposterTexture();
        SetBillboardCameraProperties(camera);
        for (TreeCell* cell : m_CellsDrawn)
            if (cell->billboardMesh != nullptr)
                DrawBillboardMesh(*cell->billboardMesh, camera, layer);
        DrawLooseBillboards(camera, layer);
        float factor = 0;
        m_Imposter->GetViewAngleFactors(factor, squash);
    }
    const TimeManager* time = GetTimeManager();
    const float now = time != nullptr ? float(time->GetCurTime()) : 0.0f;
    m_MeshTrees.erase(std::remove_if(m_MeshTrees.begin(), m_MeshTrees.end(),
                                     [&](int32_t tree) {
                                         return !(instances[size_t(tree)].temporaryDistance < m_Distances.meshSqr);
                                     }),
                      m_MeshTrees.end());
    for (int32_t tree : m_MeshTrees)
        SetUpMeshTree(tree, eye, forward, now, layer, squash);
}

void TreeRenderer::SetTreeLights(int layer)
{
    static const Vitrail::FastPropertyName directions[4] = {
        Vitrail::FastPropertyName("_TerrainTreeLightDirections0"), Vitrail::FastPropertyName("_TerrainTreeLightDirections1"),
        Vitrail::FastPropertyName("_TerrainTreeLightDirections2"), Vitrail::FastPropertyName("_TerrainTreeLightDirections3")};
    static const Vitrail::FastPropertyName colors[4] = {
        Vitrail::FastPropertyName("_TerrainTreeLightColors0"), Vitrail::FastPropertyName("_TerrainTreeLightColors1"),
        Vitrail::FastPropertyName("_TerrainTreeLightColors2"), Vitrail::FastPropertyName("_TerrainTreeLightColors3")};
    Vitrail::PropertySheet* global = Vitrail::GetGlobalProperties();
    const LightList* list = GetLightListPtr();
    if (global == nullptr)
        return;
    const std::vector<Light*> lights = list != nullptr ? list->GetLightsOfType(kLightDirectional, layer)
                                                       : std::vector<Light*>();
    for (size_t i = 0; i < 4; ++i)
    {
        if (i >= lights.size())
        {
            // The directions of missing lights stay as they were.
            global->SetVector(colors[i].index, Vector4f(0, 0, 0, 0));
            continue;
        }
        Orvel::GameObject* gameObject = lights[i]->GetGameObjectPtr();
        Orvel::Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
        const Vector3f d =
            transform != nullptr ? RotateVectorByQuat(transform->GetRotation(), Vector3f(0, 0, 1)) : Vector3f(0, 0, 1);
        global->SetVector(directions[i].index, Vector4f(-d.x, -d.y, -d.z, 0));
        const float* colour = lights[i]->GetFinalColor();
        global->SetVector(colors[i].index, Vector4f(colour[0], colour[1], colour[2], colour[3]));
    }
}

void TreeRenderer::SetUpMeshTree(int32_t instance, const Vector3f& /*eye*/, const Vector3f& forward, float time,
                                 int layer, float squash)
{
    if (size_t(instance) >= m_Ranges.Size())
        return;
    const InstanceRange range = m_Ranges.Data()[instance];
    const TreeInstance& tree = m_Database->GetInstances()[size_t(instance)];
    if (range.first < 0 || range.count <= 0 || tree.index < 0 ||
        size_t(tree.index) >= m_Database->GetPrototypes().size())
        return;
    const TreeDatabase::Prototype& prototype = m_Database->GetPrototypes()[size_t(tree.index)];
    Mesh* mesh = PPtr<Mesh>(prototype.mesh).Get();
    if (mesh == nullptr)
        return;
    const float f = TreeCrossFade(m_Distances, tree.temporaryDistance);
    const Vector3f base = TreeCellTree::BasePosition(tree, m_TerrainPosition, m_TerrainSize);
    const Vector3f e = prototype.bounds.GetExtent();
    const Vector4f wind = ComputeWindAtBounds(
        GetWindZones(), AABB(base, Vector3f(tree.widthScale * e.x, tree.heightScale * e.y, tree.widthScale * e.z)));
    Quaternionf bend(0, 0, 0, 1);
    const float length = std::sqrt(wind.x * wind.x + wind.z * wind.z);
    if (length > 1e-5f)
        bend = AxisAngleToQuaternion(Vector3f(wind.z / length, 0, -wind.x / length),
                                     f * prototype.bendFactor * 7 * kDegrees * length);
    const float gx = PerlinNoise2D(base.x * 0.22f - time * 4.7f, base.x * 9.005f);
    const float gz = PerlinNoise2D(base.z * 0.22f - time * 4.3f, base.z * 9.005f);
    const float k = f * prototype.bendFactor * kDegrees * wind.w;
    const Quaternionf gust =
        EulerToQuaternion(Vector3f(k * 0.7f * (gx + 0.69f) / 1.483f, 0, k * 0.5f * (gz + 0.69f) / 1.483f));
    Matrix4x4f bendMatrix;
    QuaternionToMatrix4x4f(bend * gust, bendMatrix);
    float tint[4];
    // Both colours are stored with red in the lowest byte.
    for (int c = 0; c < 4; ++c)
    {
        const uint32_t colour = (tree.color.rgba >> (8 * c)) & 0xFFu;
        const uint32_t lightmap = (tree.lightmapColor.rgba >> (8 * c)) & 0xFFu;
        tint[c] = float((colour * (lightmap + 1)) >> 8) / 255.0f;
    }
    const int n = int(std::min<size_t>({size_t(range.count), prototype.materials.size(), mesh->GetSubMeshCount()}));
    const TreePropertyNames& names = TreeNames();
    for (int j = 0; j < n; ++j)
    {
        const size_t entryIndex = size_t(range.first + j);
        TreeMeshIntermediateRenderer* renderer = GetRenderer(entryIndex);
        if (renderer == nullptr)
            continue;
        RendererPropertyBlock& block = renderer->GetOwnedProperties();
        block.Clear();
        block.AddMatrix(names.bend.index, bendMatrix.GetPtr());
        const ColorRGBAf& materialColour = prototype.originalMaterialColors[size_t(j)];
        block.AddColor(names.color.index, ColorRGBAf(tint[0] * materialColour.r, tint[1] * materialColour.g,
                                                     tint[2] * materialColour.b, tint[3] * materialColour.a));
        block.AddFloat(names.cutoff.index, 0.5f / prototype.inverseAlphaCutoff[size_t(j)]);
        const float scale[4] = {tree.widthScale, tree.heightScale, tree.widthScale, 1};
        block.AddVector(names.scale.index, scale);
        const float squashPlane[4] = {forward.x, forward.y, forward.z,
                                      prototype.treeWidth * tree.widthScale * 0.5f * squash};
        block.AddVector(names.squashNormal.index, squashPlane);
        block.AddFloat(names.squashAmount.index, f + (1 - f) * 0.04f);
        const float windValues[4] = {wind.x, wind.y, wind.z, wind.w};
        block.AddVector(names.wind.index, windValues);
        renderer->SetCastShadows(f >= 1.0f);
        renderer->SetReceiveShadows(f >= 1.0f);
        renderer->SetLightmapIndex(m_LightmapIndex == -1 ? -1 : 254);
        renderer->SetPropertyBlock(&block);
        renderer->ComputeCustomPropertiesHash();
        m_Entries.Data()[entryIndex].layer = layer;
    }
}

void TreeRenderer::CollectTreeRenderers(DynamicArray<SceneEntry>& entries, DynamicArray<AABB>& bounds) const
{
    for (int32_t tree : m_MeshTrees)
    {
        if (size_t(tree) >= m_Ranges.Size())
            continue;
        const InstanceRange range = m_Ranges.Data()[tree];
        for (int32_t j = 0; range.first >= 0 && j < range.count; ++j)
        {
            entries.PushBack(m_Entries.Data()[range.first + j]);
            bounds.PushBack(m_Bounds.Data()[range.first + j]);
        }
    }
}
