#pragma once
// Colliders per chunk from the sprites' collider records: one mesh collider (3D) or a few edge colliders (2D).
// Coincident points are welded and the faces or edges two neighbouring tiles share are removed, so that a wall of
// adjacent tiles becomes one outline.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "Toolkits/Skrimkit/TileMap/skrimTileMap.h"

namespace Skrimkit
{
class skrimTileColliderBuilder3D : public System::Object
{
    ORVEL_CLASS(skrimTileColliderBuilder3D)
public:
    using Points = System::Collections::Generic::List<OrvelEngine::Vector3>;
    using Indices = System::Collections::Generic::List<int32_t>;

    ORVEL_DECLARE_STATIC_METHOD(Build, void(skrimTileMap* map, bool force));
    ORVEL_DECLARE_STATIC_METHOD(BuildForChunk, void(skrimTileMap* map, skrimTileSpriteChunk* chunk, int32_t baseY));
    static void BuildLocalMeshForChunk(skrimTileMap* map, skrimTileSpriteChunk* chunk, int32_t baseY, Points* vertices,
                                       Indices* indices);
    // The welded points; every entry of the indices is renumbered to its point's entry.
    static managed::Ref<managed::Array<OrvelEngine::Vector3>> WeldVertices(managed::Array<OrvelEngine::Vector3>* vertices,
                                                                           managed::Array<int32_t>* indices);
    ORVEL_DECLARE_STATIC_METHOD(RemoveDuplicateFaces, managed::Ref<managed::Array<int32_t>>(managed::Array<int32_t>* indices));
};

class skrimTileColliderBuilder2D : public System::Object
{
    ORVEL_CLASS(skrimTileColliderBuilder2D)
public:
    using Points = System::Collections::Generic::List<OrvelEngine::Vector2>;
    using Indices = System::Collections::Generic::List<int32_t>;
    using Paths = System::Collections::Generic::List<managed::Array<OrvelEngine::Vector2>>;

    ORVEL_DECLARE_STATIC_METHOD(Build, void(skrimTileMap* map, bool force));
    ORVEL_DECLARE_STATIC_METHOD(BuildForChunk, void(skrimTileMap* map, skrimTileSpriteChunk* chunk, int32_t baseY));
    // Points and directed edges, two entries per edge.
    static void BuildLocalMeshForChunk(skrimTileMap* map, skrimTileSpriteChunk* chunk, int32_t baseY, Points* vertices,
                                       Indices* edges);
    static managed::Ref<managed::Array<OrvelEngine::Vector2>> WeldVertices(managed::Array<OrvelEngine::Vector2>* vertices,
                                                                           managed::Array<int32_t>* edges);
    ORVEL_DECLARE_STATIC_METHOD(RemoveDuplicateEdges, managed::Ref<managed::Array<int32_t>>(managed::Array<int32_t>* edges));
    ORVEL_DECLARE_STATIC_METHOD(CreateEdges,
                                managed::Ref<Paths>(managed::Array<OrvelEngine::Vector2>* vertices, managed::Array<int32_t>* edges));
};

// What both collider builders share about a chunk's cells.
namespace tilecollider
{
// The box walls over the eight corners (lo/hi in x, then y, then z order as in the builder): the faces of
// neighbouring boxes use the same diagonal so that they weld into the same triangles.
extern const int32_t kBoxWalls[24];
// The four edges around the box's corners (lo.x, lo.y), (hi.x, lo.y), (hi.x, hi.y), (lo.x, hi.y), each starting
// where the previous ends; the mirrored table runs the other way round.
extern const int32_t kBoxEdges[8];
extern const int32_t kBoxEdgesMirrored[8];

// The cell's sprite when a collider is built for it: inside the collection and not a prefab tile; else null.
managed::Ref<skrimSpriteInfo> CellSprite(skrimTileMap* map, skrimSpriteCollectionData* collection, int32_t raw);

// A collider tile of a chunk: its sprite, its flags and where the chunk puts it.
struct ColliderCell
{
    skrimSpriteInfo* sprite;
    bool flipX, flipY, rot90, mirrored;
    OrvelEngine::Vector3 at;
};

// Calls visit(cell) for every cell of the chunk that gets a collider, rows outer, columns inner; isometric rows
// shift by the map row's parity (the chunk's first row is baseY). Nothing for a chunk whose cells are not whole.
template <typename Visit>
void ForEachColliderCell(skrimTileMap* map, skrimTileSpriteChunk* chunk, int32_t baseY, Visit&& visit)
{
    managed::NullCheck(map);
    managed::NullCheck(chunk);
    skrimTileMapData* data = managed::NullCheck(map->data.Get());
    managed::Ref<skrimSpriteCollectionData> collection = managed::NullCheck(map->get_SpriteCollectionInst().Get());
    const int32_t pX = map->partitionSizeX, pY = map->partitionSizeY;
    if (!chunk->HoldsCells(pX * pY))
        return;
    const float h = data->tileType == skrimTileType::Isometric ? 0.5f : 0.0f;
    for (int32_t y = 0; y < pY; ++y)
        for (int32_t x = 0; x < pX; ++x)
        {
            const int32_t raw = (*chunk->spriteIds)[y * pX + x];
            managed::Ref<skrimSpriteInfo> sprite = CellSprite(map, collection.Get(), raw);
            if (sprite == nullptr)
                continue;
            const bool flipX = (raw & int32_t(skrimTileFlags::FlipX)) != 0, flipY = (raw & int32_t(skrimTileFlags::FlipY)) != 0;
            const bool rot90 = (raw & int32_t(skrimTileFlags::Rot90)) != 0;
            const OrvelEngine::Vector3 at(data->tileSize.x * (h * float((y & 1) ^ (baseY & 1)) + float(x)),
                                          data->tileSize.y * float(y), 0.0f);
            visit(ColliderCell{sprite.Get(), flipX, flipY, rot90, flipX != flipY, at});
        }
}

// Calls visit(chunk, layer info, the chunk's first map row) for every chunk with data that is dirty (or every one
// when forced), rows outer, of every non-empty layer whose info asks for colliders.
template <typename Visit>
void ForEachColliderChunk(skrimTileMap* map, bool force, Visit&& visit)
{
    managed::NullCheck(map);
    managed::Ref<managed::Array<skrimTileLayerInfo>> infos = managed::NullCheck(map->data.Get())->get_Layers();
    for (int32_t i = 0; i < map->layers->get_Length() && i < infos->get_Length(); ++i)
    {
        managed::Ref<skrimTileLayer> layer = (*map->layers)[i];
        managed::Ref<skrimTileLayerInfo> info = (*infos)[i];
        if (layer->IsEmpty() || !info->generateCollider || !layer->HasValidTable())
            continue;
        for (int32_t cy = 0; cy < layer->numRows; ++cy)
            for (int32_t cx = 0; cx < layer->numColumns; ++cx)
            {
                managed::Ref<skrimTileSpriteChunk> chunk = layer->GetChunk(cx, cy);
                if (!chunk->IsEmpty() && (chunk->dirty || force))
                    visit(chunk.Get(), info.Get(), cy * layer->divY);
            }
    }
}
} // namespace tilecollider
} // namespace Skrimkit
