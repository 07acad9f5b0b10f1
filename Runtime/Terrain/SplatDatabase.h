#pragma once
// The splat (texture layer) side of a terrain asset: its stored prototypes, alphamaps and resolutions, and the
// base map, one small texture holding the blend of every splat that far patches draw with. Alphamaps hold four
// weights a texel (splat i in alphamap i / 4, channel i mod 4).
#include <cstdint>
#include <vector>

#include "Runtime/Terrain/TerrainRecords.h"

class TerrainData;
class Texture2D;

// Resolutions the asset may ask for, and the most splat texels (splats times the alphamap and base map areas) a
// rebuild blends; beyond either the terrain gets zero weights and a white base map.
constexpr int32_t kSplatMaxResolution = 4096;
constexpr int64_t kSplatMaxWork = int64_t(1) << 28;

class SplatDatabase
{
public:
    static const char* GetTypeString() { return "SplatDatabase"; }
    explicit SplatDatabase(TerrainData* owner) : m_Owner(owner) {}
    ~SplatDatabase();
    SplatDatabase(const SplatDatabase&) = delete;
    SplatDatabase& operator=(const SplatDatabase&) = delete;

    // Creates the alphamaps that are missing (alphamap 0 full weight, the others none); nothing when the
    // object was prepared on the loading thread (mode bit 2).
    void EnsureAlphamaps(int32_t mode);
    // Recomputes the base map's pixels; activate registers and uploads it (not on the loading thread).
    void RebuildBaseMap(bool activate);
    bool RebuildBaseMapIfDirty();
    void ActivateBaseMap();
    Texture2D* CreateAlphamap(const float colour[4]);
    // Every weight, splats interleaved per texel: n x R x R bytes.
    void CollectAlphamapWeights(std::vector<uint8_t>& weights);

    Texture2D* GetBaseMap() const;
    Texture2D* GetAlphamapTexture(int index) const;
    bool IsBaseMapDirty() const { return m_BaseMapDirty; }
    TerrainData* GetOwner() const { return m_Owner; }

    std::vector<SplatPrototype> m_Splats;
    std::vector<TerrainTextureRef> m_AlphaTextures;
    int32_t m_AlphamapResolution = 512;
    int32_t m_BaseMapResolution = 512;

    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(m_Splats, "m_Splats");
        transfer.Transfer(m_AlphaTextures, "m_AlphaTextures");
        transfer.Transfer(m_AlphamapResolution, "m_AlphamapResolution");
        transfer.Transfer(m_BaseMapResolution, "m_BaseMapResolution");
    }

private:
    int32_t ContextID() const;
    bool ResolutionsUsable() const;
    void PrepareBaseMapTexture(int side);

    TerrainData* m_Owner;
    Texture2D* m_BaseMap = nullptr;
    int32_t m_BaseMapID = 0;
    bool m_BaseMapDirty = true;
};
