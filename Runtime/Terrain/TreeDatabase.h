#pragma once
// The trees of a terrain asset: stored prototypes and instances, and per prototype the run-time record rendering
// needs (the prefab's mesh, material copies with their colours and cutoffs, billboard materials, dimensions).
// Changes are told to the asset's users. Main thread only.
#include <vector>

#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Terrain/TerrainRecords.h"

class TerrainData;
namespace Orvel
{
class Material;
}

class TreeDatabase
{
public:
    class Prototype
    {
    public:
        Prototype() = default;
        ~Prototype();
        Prototype(const Prototype&) = delete;
        Prototype& operator=(const Prototype&) = delete;
        Prototype(Prototype&& other) noexcept;
        Prototype& operator=(Prototype&& other) noexcept;

        void Set(const TreePrototype& prototype, TerrainData& owner, float bendFactor);
        // False when the material's shader has no billboard shader.
        bool SetupMaterial(int slot, Orvel::Material& material);
        // Back to the values after reset; the material copies are destroyed.
        void Reset();

        int32_t source = 0;
        int32_t mesh = 0;
        std::vector<float> inverseAlphaCutoff;
        std::vector<Orvel::Material*> materials;
        std::vector<ColorRGBAf> originalMaterialColors;
        std::vector<Orvel::Material*> imposterMaterials;
        float treeVisibleHeight = 1.0f;
        float treeHeight = 1.0f;
        float treeWidth = 1.0f;
        float treeAspectRatio = 1.0f;
        AABB bounds = AABB::zero;
        float bendFactor = 0.0f;

    private:
        void DestroyMaterials();
    };

    explicit TreeDatabase(TerrainData* owner) : m_Owner(owner) {}

    void RefreshPrototypes();
    void ValidateTrees();
    bool AddTree(const TreeInstance& instance);
    // Point and radius in normalised terrain units; prototype -1 removes any.
    int RemoveTrees(float x, float z, float radius, int prototype);
    void RecalculateTreePositions();

    std::vector<TreeInstance>& GetInstances() { return m_Instances; }
    std::vector<TreePrototype>& GetTreePrototypeList() { return m_TreePrototypes; }
    const std::vector<Prototype>& GetPrototypes() const { return m_Prototypes; }
    TerrainData* GetOwner() const { return m_Owner; }
    // Releases the run-time records, then empties the stored lists (the asset's destruction order).
    void Clear();

private:
    float PlacedHeight(const TreeInstance& instance) const;

    TerrainData* m_Owner;
    std::vector<TreePrototype> m_TreePrototypes;
    std::vector<TreeInstance> m_Instances;
    std::vector<Prototype> m_Prototypes;
};
