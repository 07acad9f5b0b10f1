#include "Runtime/Terrain/TreeDatabase.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/Log.h"

using Orvel::Material;

namespace
{
// Copies of materials are the terrain's own: hidden, never saved.
constexpr uint32_t kTreeMaterialHideFlags = 13;

void DestroyTreeMaterial(Material*& material)
{
    if (material != nullptr)
        Orvel::DestroyObjectFully(material, true);
    material = nullptr;
}

float ClampTreeCoordinate(float value)
{
    if (std::isnan(value))
        return 0.0f;
    return std::clamp(value, 0.0f, 1.0f);
}
} // namespace

TreeDatabase::Prototype::~Prototype() { DestroyMaterials(); }

TreeDatabase::Prototype::Prototype(Prototype&& other) noexcept { *this = std::move(other); }

TreeDatabase::Prototype& TreeDatabase::Prototype::operator=(Prototype&& other) noexcept
{
    if (this == &other)
        return *this;
    DestroyMaterials();
    source = other.source;
    mesh = other.mesh;
    inverseAlphaCutoff = std::move(other.inverseAlphaCutoff);
    materials = std::move(other.materials);
    originalMaterialColors = std::move(other.originalMaterialColors);
    imposterMaterials = std::move(other.imposterMaterials);
    treeVisibleHeight = other.treeVisibleHeight;
    treeHeight = other.treeHeight;
    treeWidth = other.treeWidth;
    treeAspectRatio = other.treeAspectRatio;
    bounds = other.bounds;
    bendFactor = other.bendFactor;
    other.materials.clear();
    other.imposterMaterials.clear();
    return *this;
}

void TreeDatabase::Prototype::DestroyMaterials()
{
    for (Material*& material : materials)
        DestroyTreeMaterial(material);
    for (Material*& material : imposterMaterials)
        DestroyTreeMaterial(material);
}

void TreeDatabase::Prototype::Reset()
{
    DestroyMaterials();
    *this = Prototype();
}

void TreeDatabase::Prototype::Set(const TreePrototype& prototype, TerrainData& owner, float bend)
{
    source = prototype.prefab.GetInstanceID();
    Orvel::GameObject* prefab = PPtr<Orvel::GameObject>(source).Get();
    if (prefab == nullptr)
    {
        ErrorStringObject((std::string("A tree couldn't be loaded because the prefab is missing.\nPlease select any "
                                       "instance of the ") +
                           owner.GetName() +
                           " asset in a scene and make it reference only tree prefabs that exist.")
                              .c_str(),
                          owner.GetInstanceID());
        return;
    }
    const std::string name = prefab->GetName();
    MeshFilter* filter = prefab->QueryComponent<MeshFilter>();
    Renderer* renderer = prefab->QueryComponent<Renderer>();
    Mesh* sharedMesh = filter != nullptr ? PPtr<Mesh>(filter->GetSharedMesh()).Get() : nullptr;
    if (sharedMesh == nullptr || renderer == nullptr)
    {
        WarningStringObject(
            ("The tree " + name + " couldn't be instanced because the prefab contains no valid mesh renderer").c_str(),
            prefab->GetInstanceID());
        return;
    }
    mesh = sharedMesh->GetInstanceID();
    const int count = renderer->GetMaterialCount();
    for (int k = 0; k < count; ++k)
        if (renderer->GetMaterial(k).Get() == nullptr)
        {
            WarningStringObject(
                ("The tree " + name + " couldn't be instanced because one of the materials is missing").c_str(),
                prefab->GetInstanceID());
            return;
        }
    DestroyMaterials();
    materials.assign(static_cast<size_t>(count), nullptr);
    imposterMaterials.assign(static_cast<size_t>(count), nullptr);
    inverseAlphaCutoff.assign(static_cast<size_t>(count), 0.0f);
    originalMaterialColors.assign(static_cast<size_t>(count), ColorRGBAf());
    for (int k = 0; k < count; ++k)
    {
        Material* material = renderer->GetMaterial(k).Get();
        if (material != nullptr && !SetupMaterial(k, *material))
            WarningStringObject(("The tree " + name +
                                 " must use the Nature/Soft Occlusion shader. Otherwise billboarding/lighting will "
                                 "not work correctly.")
                                    .c_str(),
                                prefab->GetInstanceID());
    }
    bounds = sharedMesh->GetBounds();
    const Vector3f& c = bounds.GetCenter();
    const Vector3f& e = bounds.GetExtent();
    treeVisibleHeight = e.y * 2.0f;
    treeHeight = c.y + e.y;
    treeWidth = std::max({std::fabs(c.x - e.x), std::fabs(c.x + e.x), std::fabs(c.z - e.z), std::fabs(c.z + e.z)}) *
                1.9f;
    treeAspectRatio = treeWidth / treeVisibleHeight;
    bendFactor = bend;
}

bool TreeDatabase::Prototype::SetupMaterial(int slot, Material& material)
{
    if (slot < 0 || slot >= static_cast<int>(materials.size()))
        return true;
    static Vitrail::FastPropertyName colorName("_Color");
    static Vitrail::FastPropertyName cutoffName("_Cutoff");
    static Vitrail::FastPropertyName halfOverCutoffName("_HalfOverCutoff");
    static Vitrail::FastPropertyName bendName("_TerrainEngineBendTree");
    const size_t k = static_cast<size_t>(slot);
    originalMaterialColors[k] = material.HasProperty(colorName.index) ? material.GetColor(colorName.index)
                                                                      : ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    inverseAlphaCutoff[k] = material.HasProperty(cutoffName.index) ? 0.5f / material.GetFloat(cutoffName.index) : 1.0f;
    DestroyTreeMaterial(materials[k]);
    materials[k] = Material::CreateMaterialCopy(material, kTreeMaterialHideFlags);
    DestroyTreeMaterial(imposterMaterials[k]);
    Material* imposter = Material::CreateMaterialCopy(material, kTreeMaterialHideFlags);
    imposterMaterials[k] = imposter;
    Shader* shader = imposter->GetShader();
    Shader* billboard = shader != nullptr ? shader->FindDependency("BillboardShader") : nullptr;
    if (billboard == nullptr)
        return false;
    imposter->SetShader(billboard);
    imposter->SetColor(colorName.index, originalMaterialColors[k]);
    imposter->SetFloat(halfOverCutoffName.index, inverseAlphaCutoff[k]);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    imposter->SetMatrix(bendName.index, identity);
    return true;
}

void TreeDatabase::RefreshPrototypes()
{
    m_Prototypes.clear();
    m_Prototypes.resize(m_TreePrototypes.size());
    for (size_t i = 0; i < m_TreePrototypes.size(); ++i)
        m_Prototypes[i].Set(m_TreePrototypes[i], *m_Owner, m_TreePrototypes[i].bendFactor);
    m_Owner->NotifyUsers(kTerrainFlushRenderers);
}

void TreeDatabase::ValidateTrees()
{
    const int prototypeCount = static_cast<int>(m_TreePrototypes.size());
    std::set<int> invalid;
    size_t kept = 0;
    for (TreeInstance& instance : m_Instances)
    {
        instance.position.x = ClampTreeCoordinate(instance.position.x);
        instance.position.y = ClampTreeCoordinate(instance.position.y);
        instance.position.z = ClampTreeCoordinate(instance.position.z);
        if (instance.index < 0 || instance.index >= prototypeCount)
        {
            invalid.insert(instance.index);
            continue;
        }
        m_Instances[kept++] = instance;
    }
    m_Instances.resize(kept);
    for (int index : invalid)
        ErrorStringObject(("Tree removed: invalid prototype index " + std::to_string(index)).c_str(),
                          m_Owner->GetInstanceID());
}

float TreeDatabase::PlacedHeight(const TreeInstance& instance) const
{
    const Heightmap& heightmap = m_Owner->GetHeightmap();
    const float terrainHeight = heightmap.GetSize().y;
    if (terrainHeight == 0.0f)
        return 0.0f;
    return heightmap.InterpolateHeight(instance.position.x, instance.position.z) / terrainHeight;
}

bool TreeDatabase::AddTree(const TreeInstance& instance)
{
    if (instance.index < 0 || instance.index >= static_cast<int>(m_TreePrototypes.size()))
    {
        ErrorStringObject(("Cannot add tree instance: invalid prototype index " + std::to_string(instance.index)).c_str(),
                          m_Owner->GetInstanceID());
        return false;
    }
    m_Instances.push_back(instance);
    m_Instances.back().position.y = PlacedHeight(m_Instances.back());
    ValidateTrees();
    m_Owner->NotifyUsers(kTerrainTreeInstancesChanged);
    return true;
}

int TreeDatabase::RemoveTrees(float x, float z, float radius, int prototype)
{
    std::vector<TreeInstance> survivors;
    survivors.reserve(m_Instances.size());
    const float radiusSquared = radius * radius;
    for (const TreeInstance& instance : m_Instances)
    {
        const float dx = instance.position.x - x;
        const float dz = instance.position.z - z;
        if ((prototype != -1 && instance.index != prototype) || dx * dx + dz * dz > radiusSquared)
            survivors.push_back(instance);
    }
    const int removed = static_cast<int>(m_Instances.size() - survivors.size());
    if (removed == 0)
        return 0;
    m_Instances = std::move(survivors);
    ValidateTrees();
    m_Owner->NotifyUsers(kTerrainTreeInstancesChanged);
    return removed;
}

void TreeDatabase::RecalculateTreePositions()
{
    for (TreeInstance& instance : m_Instances)
        instance.position.y = PlacedHeight(instance);
    ValidateTrees();
    m_Owner->NotifyUsers(kTerrainTreeInstancesChanged);
}

void TreeDatabase::Clear()
{
    m_Prototypes.clear();
    m_Instances.clear();
    m_Instances.shrink_to_fit();
    m_TreePrototypes.clear();
    m_TreePrototypes.shrink_to_fit();
}
