#pragma once
// The tile map's build steps that manage objects and prefabs, and the raw tile value's helpers: the sprite id
// is the low 24 bits, the flags the byte above, and -1 (an empty cell) carries neither.
#include <cstdint>

#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/List.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "Toolkits/Skrimkit/TileMap/skrimTileMap.h"

namespace Skrimkit
{
// The visiting order of a grid: x from..to (exclusive) by xStep inside y from..to by yStep.
struct skrimTileLoopOrder
{
    int32_t x0, x1, dx, y0, y1, dy;
};

class skrimTileMapBuilder : public System::Object
{
    ORVEL_CLASS(skrimTileMapBuilder)
public:
    using Vector2 = OrvelEngine::Vector2;
    using Vector3 = OrvelEngine::Vector3;
    using ActiveStates = System::Collections::Generic::Dictionary<skrimTileLayer, bool>;

    ORVEL_DECLARE_STATIC_METHOD(GetTileFromRawTile, int32_t(int32_t raw));
    ORVEL_DECLARE_STATIC_METHOD(IsRawTileFlagSet, bool(int32_t raw, int32_t flag));
    static void SetRawTileFlag(int32_t& raw, int32_t flag, bool on);
    static void InvertRawTileFlag(int32_t& raw, int32_t flag);
    static Vector3 ApplySpriteVertexTileFlags(skrimTileMap* map, bool flipX, bool flipY, bool rot90, Vector3 v);
    static Vector2 ApplySpriteVertexTileFlags(skrimTileMap* map, bool flipX, bool flipY, bool rot90, Vector2 v);

    ORVEL_DECLARE_STATIC_METHOD(InitDataStore, bool(skrimTileMap* map));
    ORVEL_DECLARE_STATIC_METHOD(CreateRenderData, void(skrimTileMap* map, bool editMode, ActiveStates* states));
    ORVEL_DECLARE_STATIC_METHOD(HideTileMapPrefabs, void(skrimTileMap* map));
    ORVEL_DECLARE_STATIC_METHOD(SpawnPrefabs, void(skrimTileMap* map, bool force));
    static void SpawnPrefabsForChunk(skrimTileMap* map, skrimTileSpriteChunk* chunk, int32_t baseX, int32_t baseY,
                                     int32_t layer, managed::Array<int32_t>* counts,
                                     System::Collections::Generic::List<int32_t>* xs,
                                     System::Collections::Generic::List<int32_t>* ys,
                                     System::Collections::Generic::List<int32_t>* layerIndices,
                                     System::Collections::Generic::List<OrvelEngine::GameObject>* instances);
    ORVEL_DECLARE_STATIC_METHOD(FindPrefabInstance,
                                managed::Ref<OrvelEngine::GameObject>(skrimTileMap* map, int32_t x, int32_t y, int32_t layer));
    static skrimTileLoopOrder GetLoopOrder(int32_t sortMethod, int32_t columns, int32_t rows);
    ORVEL_DECLARE_STATIC_METHOD(TilePositionLocal, Vector3(skrimTileMap* map, int32_t x, int32_t y));

    // The layer object's depth: its own z (negated) with fixed z, else the running sum over the layers before.
    static float LayerZ(skrimTileMapData* data, managed::Array<skrimTileLayerInfo>* infos, int32_t layer);
    // The texts the build gives its objects.
    static managed::Ref<System::String> ChunkName(int32_t cx, int32_t cy);
    static System::String* RenderDataSuffix();
    static System::String* PrefabsRootName();
};

} // namespace Skrimkit
