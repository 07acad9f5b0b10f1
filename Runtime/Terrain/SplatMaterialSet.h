#pragma once
// The materials one terrain renderer draws with: a pass material for every four splats, bound to its alphamap
// ("_Control") and splat textures, and one base-map material for far patches. Shaders come from the material
// template (its shader and the dependencies "AddPassShader" and "BaseMapShader") or from the built-in terrain
// shaders by name; every material is hidden, made lazily and destroyed by Release.
#include <cstdint>

class Shader;
namespace Orvel
{
class Material;
}
class TerrainData;

class SplatMaterialSet
{
public:
    static constexpr int kMaxPasses = 32;

    explicit SplatMaterialSet(int32_t terrainDataID);
    ~SplatMaterialSet();
    SplatMaterialSet(const SplatMaterialSet&) = delete;
    SplatMaterialSet& operator=(const SplatMaterialSet&) = delete;

    void ResolveShaders(Orvel::Material* materialTemplate);
    Orvel::Material* GetBaseMapMaterial(Orvel::Material* materialTemplate);
    // The first passCount entries are drawn in order.
    Orvel::Material** GetPassMaterials(Orvel::Material* materialTemplate, int& passCount);
    void ApplySplatProperties(Orvel::Material& material, int channel, int splatIndex, bool withNormals);
    void Release();

    Shader* GetBaseMapShader() const { return m_BaseMapShader; }
    Shader* GetFirstPassShader() const { return m_FirstPassShader; }
    Shader* GetAddPassShader() const { return m_AddPassShader; }

private:
    TerrainData* GetTerrainData() const;
    // Forgets materials destroyed by someone else (all objects go at engine shut-down).
    void ForgetDestroyedMaterials();

    int32_t m_TerrainData;
    Shader* m_BaseMapShader = nullptr;
    Shader* m_FirstPassShader = nullptr;
    Shader* m_AddPassShader = nullptr;
    Orvel::Material* m_PassMaterials[kMaxPasses] = {};
    int32_t m_PassMaterialIDs[kMaxPasses] = {};
    Orvel::Material* m_BaseMapMaterial = nullptr;
    int32_t m_BaseMapMaterialID = 0;
    Orvel::Material* m_Template = nullptr;
    bool m_TooManySplatsReported = false;
};
