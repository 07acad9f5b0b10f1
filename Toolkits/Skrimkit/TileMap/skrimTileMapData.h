#pragma once
// The tile map's settings asset and its per-layer and per-sprite records. A cell's raw value is a sprite id in
// the low 24 bits and the orientation flags above it; -1 marks an empty cell.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Physics/Collider2D.h"

namespace Skrimkit
{
enum class skrimTileFlags : int32_t
{
    None = 0,
    FlipX = 0x01000000,
    FlipY = 0x02000000,
    Rot90 = 0x04000000,
};
ORVEL_DECLARE_ENUM(skrimTileFlags);

enum class skrimTileType : int32_t
{
    Rectangle = 0,
    Isometric = 1,
};
ORVEL_DECLARE_ENUM(skrimTileType);

enum class skrimTileSortMethod : int32_t
{
    BottomLeft = 0,
    TopLeft = 1,
    BottomRight = 2,
    TopRight = 3,
};
ORVEL_DECLARE_ENUM(skrimTileSortMethod);

class skrimTileInfo : public System::Object
{
    ORVEL_CLASS(skrimTileInfo)
public:
    ORVEL_DECLARE_FIELD(stringValue, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(userValue1, int32_t);
    ORVEL_DECLARE_FIELD(userValue2, int32_t);
    ORVEL_DECLARE_FIELD(enablePrefabOffset, bool);

    void Ctor();
};

class skrimTileLayerInfo : public System::Object
{
    ORVEL_CLASS(skrimTileLayerInfo)
public:
    ORVEL_DECLARE_FIELD(name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(hash, int32_t);
    ORVEL_DECLARE_FIELD(useColor, bool);
    ORVEL_DECLARE_FIELD(generateCollider, bool);
    ORVEL_DECLARE_FIELD(z, float);
    ORVEL_DECLARE_FIELD(objectLayer, int32_t);
    ORVEL_DECLARE_FIELD(sortingLayerName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(sortingOrder, int32_t);
    ORVEL_DECLARE_FIELD(skipMeshGeneration, bool);
    ORVEL_DECLARE_FIELD(physicMaterial, managed::Ref<OrvelEngine::PhysicMaterial>);
    ORVEL_DECLARE_FIELD(physicsMaterial2D, managed::Ref<OrvelEngine::PhysicsMaterial2D>);

    void Ctor();
};

class skrimTilePrefabInstance : public System::Object
{
    ORVEL_CLASS(skrimTilePrefabInstance)
public:
    ORVEL_DECLARE_FIELD(x, int32_t);
    ORVEL_DECLARE_FIELD(y, int32_t);
    ORVEL_DECLARE_FIELD(layer, int32_t);
    ORVEL_DECLARE_FIELD(instance, managed::Ref<OrvelEngine::GameObject>);
};

class skrimTileMapData : public OrvelEngine::ScriptableObject
{
    ORVEL_CLASS(skrimTileMapData)
public:
    using LayerInfoList = System::Collections::Generic::List<skrimTileLayerInfo>;
    static constexpr int32_t kDefaultLayerHash = 0x70D32B98;

    ORVEL_DECLARE_FIELD(tileSize, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(tileOrigin, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(tileType, skrimTileType);
    ORVEL_DECLARE_FIELD(sortMethod, skrimTileSortMethod);
    ORVEL_DECLARE_FIELD(layersFixedZ, bool);
    ORVEL_DECLARE_FIELD(useSortingLayers, bool);
    ORVEL_DECLARE_FIELD(tilePrefabs, managed::Ref<managed::Array<OrvelEngine::GameObject>>);
    ORVEL_DECLARE_FIELD(tileInfo, managed::Ref<managed::Array<skrimTileInfo>>);
    ORVEL_DECLARE_FIELD(tileMapLayers, managed::Ref<LayerInfoList>);

    void Ctor();

    ORVEL_DECLARE_METHOD(get_NumLayers, int32_t());
    ORVEL_DECLARE_METHOD(get_Layers, managed::Ref<managed::Array<skrimTileLayerInfo>>());
    ORVEL_DECLARE_METHOD(InitLayers, void());
    ORVEL_DECLARE_METHOD(GetTileInfoForSprite, managed::Ref<skrimTileInfo>(int32_t spriteId));
    ORVEL_DECLARE_METHOD(ResizeTileInfo, void(int32_t n));
    void GetTileOffset(float& x, float& y);

    // The name the default layer gets.
    static System::String* DefaultLayerName();
};
} // namespace Skrimkit
