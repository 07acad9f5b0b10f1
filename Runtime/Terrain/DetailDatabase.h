#pragma once
// The detail (grass and small mesh) side of a terrain asset: stored patches, prototypes and waving settings.
// Its stored form also carries the tree database's instances and prototypes, between the waving settings and
// the preloaded atlas textures.
#include <cstdint>
#include <vector>

#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Terrain/TerrainRecords.h"
#include "Runtime/Terrain/TreeDatabase.h"

class TerrainData;
class Texture2D;
class Mesh;
struct ColorRGBA32;

// Render modes of a detail layer.
enum DetailRenderMode : int32_t
{
    kDetailBillboardWaving = 0,
    kDetailVertexlit = 1,
    kDetailWaving = 2,
    kDetailRenderModeCount = 3
};

// A prototype's geometry in its own space, the uvs already inside the atlas.
struct DetailPrototypeGeometry
{
    std::vector<Vector3f> vertices;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<uint32_t> colors; // R, G, B, A bytes in memory order
    std::vector<uint16_t> triangles;
};

// The seeded xorshift the placement re-seeds for every sample.
struct DetailPlacementRandom
{
    uint32_t x = 0, y = 1, z = 1812433254u, w = 1900727103u;
    void Seed(uint32_t seed);
    uint32_t Next();
    float Draw() { return float(Next() & 0x7FFFFFu) * (1.0f / 8388608.0f); }
};

// The instance count of a sample with count c: c x density thinned by the 8 x 8 ordered dither at (x, z).
int DetailInstanceCount(int count, float density, int x, int z);

class DetailDatabase
{
public:
    static const char* GetTypeString() { return "DetailDatabase"; }
    DetailDatabase(TerrainData* owner, TreeDatabase* trees) : m_Owner(owner), m_TreeDatabase(trees) {}

    void MarkPrototypesDirty() { m_PrototypesDirty = true; }
    bool ArePrototypesDirty() const { return m_PrototypesDirty; }
    void RefreshPrototypesIfDirty();
    void RefreshPrototypes();
    void BuildPrototypeGeometry(std::vector<Texture2D*>& textures);
    // Loading thread: packs the preload list into an atlas that is not registered yet and not uploaded.
    void BuildAtlasFromPreloadList();
    Texture2D* GetPreloadedAtlas() const { return m_PreloadedAtlas; }
    // The atlas in use came from the loading thread.
    bool IsAtlasFromPreloadList() const { return m_AtlasFromPreloadList; }

    // Patches of a bundle that break the layout (not P x P, counts shorter than their layers) count as empty.
    bool IsPatchEmpty(int x, int z) const;
    // The patches along an edge a walk may visit: 0 when the stored patches are not P x P (a bundle's patch
    // count alone can ask for billions).
    int GetUsablePatchCount() const;
    bool IsPatchDirty(int x, int z) const;
    void SetPatchDirty(int x, int z, bool dirty);
    void CountPatchGeometry(const DetailPatch& patch, int mode, float density, int& vertexCount,
                            int& indexCount) const;
    // A new mesh (the caller owns it), or null when the patch has nothing of the mode.
    Mesh* BuildPatchMesh(int x, int z, int mode, float sizeX, float sizeZ, float density);
    void FillPatchMesh(Mesh& mesh, int x, int z, int mode, int reservedVertices, int reservedIndices, float sizeX,
                       float sizeZ, float density);
    Texture2D* GetAtlasTexture() const;
    const std::vector<DetailPrototypeGeometry>& GetPrototypeGeometry() const { return m_Geometry; }
    ~DetailDatabase();
    DetailDatabase(const DetailDatabase&) = delete;
    DetailDatabase& operator=(const DetailDatabase&) = delete;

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
    // The patch a placement may read, or null (a layout fault, logged once).
    const DetailPatch* UsablePatch(int x, int z) const;
    const DetailPrototype* LayerPrototype(const DetailPatch& patch, size_t layer) const;
    void AdoptPreloadedAtlas();
    void DropPreloadedAtlas();
    void MapUVsIntoAtlas(const std::vector<Rectf>& rects);

    bool m_PrototypesDirty = true;
    std::vector<DetailPrototypeGeometry> m_Geometry;
    std::vector<uint8_t> m_PatchDirty;
    int32_t m_Atlas = 0;
    // Packed on the loading thread, without an instance ID until the main thread adopts it.
    Texture2D* m_PreloadedAtlas = nullptr;
    std::vector<Rectf> m_PreloadedRects;
    bool m_AtlasFromPreloadList = false;
    DetailPlacementRandom m_Random;
    mutable bool m_LayoutFaultLogged = false;
};
