#pragma once
// The splat (texture layer) side of a terrain asset: its stored prototypes, alphamaps and resolutions. The steps
// the asset's after-loads call are where its alphamaps and base map are prepared.
#include <vector>

#include "Runtime/Terrain/TerrainRecords.h"

class TerrainData;

class SplatDatabase
{
public:
    static const char* GetTypeString() { return "SplatDatabase"; }
    explicit SplatDatabase(TerrainData* owner) : m_Owner(owner) {}

    void EnsureAlphamaps(int32_t mode);
    // Pixels only; ActivateBaseMap registers and uploads what it made.
    void RebuildBaseMap();
    void RebuildBaseMapIfDirty();
    void ActivateBaseMap();

    TerrainData* GetOwner() const { return m_Owner; }

    std::vector<SplatPrototype> m_Splats;
    std::vector<TerrainTextureRef> m_AlphaTextures;
    int32_t m_AlphamapResolution = 512;
    int32_t m_BaseMapResolution = 1024;

    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(m_Splats, "m_Splats");
        transfer.Transfer(m_AlphaTextures, "m_AlphaTextures");
        transfer.Transfer(m_AlphamapResolution, "m_AlphamapResolution");
        transfer.Transfer(m_BaseMapResolution, "m_BaseMapResolution");
    }

private:
    TerrainData* m_Owner;
};
