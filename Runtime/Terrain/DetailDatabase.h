#pragma once
// The detail (grass and small mesh) side of a terrain asset: stored patches, prototypes and waving settings.
// Its stored form also carries the tree database's instances and prototypes, between the waving settings and
// the preloaded atlas textures.
#include <vector>

#include "Runtime/Terrain/TerrainRecords.h"
#include "Runtime/Terrain/TreeDatabase.h"

class TerrainData;

class DetailDatabase
{
public:
    static const char* GetTypeString() { return "DetailDatabase"; }
    DetailDatabase(TerrainData* owner, TreeDatabase* trees) : m_Owner(owner), m_TreeDatabase(trees) {}

    void MarkPrototypesDirty() { m_PrototypesDirty = true; }
    bool ArePrototypesDirty() const { return m_PrototypesDirty; }
    void RefreshPrototypesIfDirty();
    void BuildAtlasFromPreloadList();

    TerrainData* GetOwner() const { return m_Owner; }

    std::vector<DetailPatch> m_Patches;
    std::vector<DetailPrototype> m_DetailPrototypes;
    int32_t m_PatchCount = 0;
    int32_t m_PatchSamples = 16;
    std::vector<TerrainVector3> m_RandomRotations;
    TerrainColorf m_WavingGrassTint{0.7f, 0.6f, 0.5f, 0.0f};
    float m_WavingGrassStrength = 0.5f;
    float m_WavingGrassAmount = 0.5f;
    float m_WavingGrassSpeed = 0.5f;
    std::vector<TerrainTextureRef> m_PreloadTextureAtlasData;

    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(m_Patches, "m_Patches");
        transfer.Transfer(m_DetailPrototypes, "m_DetailPrototypes");
        transfer.Transfer(m_PatchCount, "m_PatchCount");
        transfer.Transfer(m_PatchSamples, "m_PatchSamples");
        TransferTerrainVector(transfer, m_RandomRotations, "m_RandomRotations", kTerrainVectorMetaFlag);
        transfer.Transfer(m_WavingGrassTint, "WavingGrassTint");
        transfer.Transfer(m_WavingGrassStrength, "m_WavingGrassStrength");
        transfer.Transfer(m_WavingGrassAmount, "m_WavingGrassAmount");
        transfer.Transfer(m_WavingGrassSpeed, "m_WavingGrassSpeed");
        transfer.Transfer(m_TreeDatabase->GetInstances(), "m_TreeInstances");
        transfer.Transfer(m_TreeDatabase->GetTreePrototypeList(), "m_TreePrototypes");
        transfer.Transfer(m_PreloadTextureAtlasData, "m_PreloadTextureAtlasData");
    }

private:
    TerrainData* m_Owner;
    TreeDatabase* m_TreeDatabase;
    bool m_PrototypesDirty = true;
};
