#pragma once
// The records a terrain asset stores in its splat, detail and tree lists, in their stored field order.
#include <vector>

#include "Runtime/Terrain/TerrainStoredTypes.h"

// References are kept as instance IDs; the stored form names the referenced class.
template <const char* (*TypeString)()>
struct TerrainReference
{
    static const char* GetTypeString() { return TypeString(); }
    static constexpr size_t kMinimumSerializedSize = 8;
    int32_t m_InstanceID = 0;
    int32_t GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int32_t instanceID) { m_InstanceID = instanceID; }
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.TransferPPtr(*this);
    }
    bool operator==(const TerrainReference&) const = default;
};
inline const char* TerrainTexturePPtrName() { return "PPtr<Texture2D>"; }
inline const char* TerrainGameObjectPPtrName() { return "PPtr<GameObject>"; }
inline const char* TerrainPhysicMaterialPPtrName() { return "PPtr<PhysicMaterial>"; }
typedef TerrainReference<TerrainTexturePPtrName> TerrainTextureRef;
typedef TerrainReference<TerrainGameObjectPPtrName> TerrainGameObjectRef;
typedef TerrainReference<TerrainPhysicMaterialPPtrName> TerrainPhysicMaterialRef;

struct SplatPrototype
{
    static const char* GetTypeString() { return "SplatPrototype"; }
    TerrainTextureRef texture;
    TerrainTextureRef normalMap;
    TerrainVector2 tileSize{15.0f, 15.0f};
    TerrainVector2 tileOffset;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(texture, "texture");
        transfer.Transfer(normalMap, "normalMap");
        transfer.Transfer(tileSize, "tileSize", kTerrainVectorMetaFlag);
        transfer.Transfer(tileOffset, "tileOffset", kTerrainVectorMetaFlag);
    }
    bool operator==(const SplatPrototype&) const = default;
};

struct TreePrototype
{
    static const char* GetTypeString() { return "TreePrototype"; }
    TerrainGameObjectRef prefab;
    float bendFactor = 1.0f;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(prefab, "prefab");
        transfer.Transfer(bendFactor, "bendFactor");
    }
    bool operator==(const TreePrototype&) const = default;
};

// x and z of the position are normalised terrain coordinates, y the height over the terrain height.
struct TreeInstance
{
    static const char* GetTypeString() { return "TreeInstance"; }
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumSerializedSize = 32;
    TerrainVector3 position;
    float widthScale = 1.0f;
    float heightScale = 1.0f;
    TerrainColor32 color;
    TerrainColor32 lightmapColor;
    int32_t index = 0;
    // Not stored: the squared horizontal distance to the camera the tree renderer computed last.
    float temporaryDistance = 0.0f;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(position, "position", kTerrainVectorMetaFlag);
        transfer.Transfer(widthScale, "widthScale");
        transfer.Transfer(heightScale, "heightScale");
        transfer.Transfer(color, "color");
        transfer.Transfer(lightmapColor, "lightmapColor");
        transfer.Transfer(index, "index");
    }
    bool operator==(const TreeInstance& other) const
    {
        return position == other.position && widthScale == other.widthScale && heightScale == other.heightScale &&
               color == other.color && lightmapColor == other.lightmapColor && index == other.index;
    }
};

struct DetailPatch
{
    static const char* GetTypeString() { return "DetailPatch"; }
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumSerializedSize = 32;
    TerrainBounds bounds;
    std::vector<UInt8> layerIndices;
    std::vector<UInt8> numberOfObjects;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(bounds, "bounds");
        TransferTerrainAlignedBytes(transfer, layerIndices, "layerIndices");
        TransferTerrainAlignedBytes(transfer, numberOfObjects, "numberOfObjects");
    }
    bool operator==(const DetailPatch&) const = default;
};

struct DetailPrototype
{
    static const char* GetTypeString() { return "DetailPrototype"; }
    TerrainGameObjectRef prototype;
    TerrainTextureRef prototypeTexture;
    float minWidth = 1.0f;
    float maxWidth = 2.0f;
    float minHeight = 1.0f;
    float maxHeight = 2.0f;
    float noiseSpread = 10.0f;
    float bendFactor = 1.0f;
    TerrainColorf healthyColor{67.0f / 255.0f, 249.0f / 255.0f, 42.0f / 255.0f, 1.0f};
    TerrainColorf dryColor{205.0f / 255.0f, 188.0f / 255.0f, 26.0f / 255.0f, 1.0f};
    float lightmapFactor = 1.0f;
    int32_t renderMode = 2;
    int32_t usePrototypeMesh = 0;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(prototype, "prototype");
        transfer.Transfer(prototypeTexture, "prototypeTexture");
        transfer.Transfer(minWidth, "minWidth");
        transfer.Transfer(maxWidth, "maxWidth");
        transfer.Transfer(minHeight, "minHeight");
        transfer.Transfer(maxHeight, "maxHeight");
        transfer.Transfer(noiseSpread, "noiseSpread");
        transfer.Transfer(bendFactor, "bendFactor");
        transfer.Transfer(healthyColor, "healthyColor");
        transfer.Transfer(dryColor, "dryColor");
        transfer.Transfer(lightmapFactor, "lightmapFactor");
        transfer.Transfer(renderMode, "renderMode");
        transfer.Transfer(usePrototypeMesh, "usePrototypeMesh");
    }
    bool operator==(const DetailPrototype&) const = default;
};
