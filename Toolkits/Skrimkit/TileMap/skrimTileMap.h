#pragma once
// The tile map placed in a scene: a settings asset, a sprite collection, the layers and colour channel, and the
// objects built from them under a render data root that is not a child of the map (one object per layer, one per
// chunk with a mesh and colliders, and prefab objects spawned on chosen tiles). Build turns changed chunks into
// meshes and colliders; the map answers which cell, tile or colour lies at a world point.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteCollectionData.h"
#include "Toolkits/Skrimkit/TileMap/skrimTileColorChannel.h"
#include "Toolkits/Skrimkit/TileMap/skrimTileLayer.h"
#include "Toolkits/Skrimkit/TileMap/skrimTileMapData.h"

namespace Skrimkit
{
enum class skrimTileBuildFlags : int32_t
{
    Default = 0,
    ForceBuild = 2,
};
ORVEL_DECLARE_ENUM(skrimTileBuildFlags);

class skrimTileMap : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimTileMap)
public:
    using PrefabList = System::Collections::Generic::List<skrimTilePrefabInstance>;

    ORVEL_DECLARE_FIELD(editorText, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(data, managed::Ref<skrimTileMapData>);
    ORVEL_DECLARE_FIELD(renderData, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(spriteCollection, managed::Ref<skrimSpriteCollectionData>);
    ORVEL_DECLARE_FIELD(spriteCollectionKey, int32_t);
    ORVEL_DECLARE_FIELD(width, int32_t);
    ORVEL_DECLARE_FIELD(height, int32_t);
    ORVEL_DECLARE_FIELD(partitionSizeX, int32_t);
    ORVEL_DECLARE_FIELD(partitionSizeY, int32_t);
    ORVEL_DECLARE_FIELD(layers, managed::Ref<managed::Array<skrimTileLayer>>);
    ORVEL_DECLARE_FIELD(colorChannel, managed::Ref<skrimTileColorChannel>);
    ORVEL_DECLARE_FIELD(prefabsRoot, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(tilePrefabsList, managed::Ref<PrefabList>);
    ORVEL_DECLARE_FIELD(inEditMode, bool);
    // Chunk meshes the last build made (a build of unchanged chunks makes none).
    ORVEL_DECLARE_FIELD_WITH(chunksBuilt, (.NotSerialized()), int32_t);

    void Ctor();

    ORVEL_DECLARE_METHOD(get_SpriteCollection, managed::Ref<skrimSpriteCollectionData>());
    ORVEL_DECLARE_METHOD(set_SpriteCollection, void(skrimSpriteCollectionData* value));
    ORVEL_DECLARE_METHOD(get_SpriteCollectionInst, managed::Ref<skrimSpriteCollectionData>());
    ORVEL_DECLARE_METHOD(get_InEditMode, bool());
    ORVEL_DECLARE_METHOD(get_Layers, managed::Ref<managed::Array<skrimTileLayer>>());
    ORVEL_DECLARE_METHOD(set_Layers, void(managed::Array<skrimTileLayer>* value));
    ORVEL_DECLARE_METHOD(get_ColorChannel, managed::Ref<skrimTileColorChannel>());
    ORVEL_DECLARE_METHOD(set_ColorChannel, void(skrimTileColorChannel* value));
    ORVEL_DECLARE_METHOD(get_PrefabsRoot, managed::Ref<OrvelEngine::GameObject>());
    ORVEL_DECLARE_METHOD(set_PrefabsRoot, void(OrvelEngine::GameObject* value));

    void Build() { Build(int32_t(skrimTileBuildFlags::Default)); }
    ORVEL_EXPOSE_AS(Build, void (skrimTileMap::*)());
    void Build(int32_t flags);
    ORVEL_EXPOSE_AS(Build, void (skrimTileMap::*)(int32_t));
    ORVEL_DECLARE_METHOD(ForceBuild, void());
    ORVEL_DECLARE_METHOD(EndEditMode, void());
    ORVEL_DECLARE_METHOD(SetPrefabsRootActive, void(bool active));
    ORVEL_DECLARE_METHOD(ClearSpawnedInstances, void());
    ORVEL_DECLARE_METHOD(DestroyRenderData, void());
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());
    ORVEL_DECLARE_METHOD(UsesSpriteCollection, bool(skrimSpriteCollectionData* collection));
    ORVEL_DECLARE_STATIC_METHOD(DestroyMesh, void(OrvelEngine::Object* target));

    ORVEL_DECLARE_METHOD(GetTile, int32_t(int32_t x, int32_t y, int32_t layer));
    ORVEL_DECLARE_METHOD(GetTileFlags, int32_t(int32_t x, int32_t y, int32_t layer));
    ORVEL_DECLARE_METHOD(SetTile, void(int32_t x, int32_t y, int32_t layer, int32_t tile));
    ORVEL_DECLARE_METHOD(SetTileFlags, void(int32_t x, int32_t y, int32_t layer, int32_t flags));
    ORVEL_DECLARE_METHOD(ClearTile, void(int32_t x, int32_t y, int32_t layer));
    ORVEL_DECLARE_METHOD(GetTileInfoForTileId, managed::Ref<skrimTileInfo>(int32_t tileId));

    ORVEL_DECLARE_METHOD(GetTilePosition, OrvelEngine::Vector3(int32_t x, int32_t y));
    bool GetTileFracAtPosition(OrvelEngine::Vector3 position, float& x, float& y);
    bool GetTileAtPosition(OrvelEngine::Vector3 position, int32_t& x, int32_t& y);
    ORVEL_DECLARE_METHOD(GetTileIdAtPosition, int32_t(OrvelEngine::Vector3 position, int32_t layer));
    ORVEL_DECLARE_METHOD(GetInterpolatedColorAtPosition, OrvelEngine::Color(OrvelEngine::Vector3 position));

    ORVEL_DECLARE_METHOD(get_TilePrefabsList, managed::Ref<PrefabList>());
    ORVEL_DECLARE_METHOD(get_TilePrefabsListCount, int32_t());
    void GetTilePrefabsListItem(int32_t index, int32_t& x, int32_t& y, int32_t& layer,
                                managed::Ref<OrvelEngine::GameObject>& instance);
    ORVEL_DECLARE_METHOD(SetTilePrefabsList,
                         void(System::Collections::Generic::List<int32_t>* xs, System::Collections::Generic::List<int32_t>* ys,
                              System::Collections::Generic::List<int32_t>* layerIndices,
                              System::Collections::Generic::List<OrvelEngine::GameObject>* instances));

    // A chunk size below one cell, a negative map size, or a grid past the layer's limits cannot be cut into
    // chunks: such a map is refused (logged, naming the map) and nothing of it is built or indexed.
    bool HasUsableSize();
    // The layer of the index, or null (silently) for an index outside the layers.
    managed::Ref<skrimTileLayer> LayerAt(int32_t layer);

private:
    bool UpToDate();
};
} // namespace Skrimkit
