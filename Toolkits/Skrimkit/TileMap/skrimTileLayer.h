#pragma once
// One layer of a tile map: its cells cut into chunks of divX x divY, each holding its raw values only once
// something was written into it, with a dirty flag for the next build and the scene objects built for it.
// Stored layers are outside data: a chunk size below 1, a chunk table of the wrong length or a chunk whose
// cells are not divX x divY long are reported once and left alone, never indexed.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Physics/Collider2D.h"

namespace Skrimkit
{
class skrimTileMap;

class skrimTileSpriteChunk : public System::Object
{
    ORVEL_CLASS(skrimTileSpriteChunk)
public:
    ORVEL_DECLARE_FIELD(dirty, bool);
    ORVEL_DECLARE_FIELD(spriteIds, managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_FIELD(chunkObject, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(mesh, managed::Ref<OrvelEngine::Mesh>);
    ORVEL_DECLARE_FIELD(meshCollider, managed::Ref<OrvelEngine::MeshCollider>);
    ORVEL_DECLARE_FIELD(colliderMesh, managed::Ref<OrvelEngine::Mesh>);
    ORVEL_DECLARE_FIELD(edgeColliders, managed::Ref<System::Collections::Generic::List<OrvelEngine::EdgeCollider2D>>);

    void Ctor();
    ORVEL_DECLARE_METHOD(IsEmpty, bool());
    ORVEL_DECLARE_METHOD(get_Dirty, bool());
    ORVEL_DECLARE_METHOD(set_Dirty, void(bool value));
    ORVEL_DECLARE_METHOD(HasGameData, bool());
    ORVEL_DECLARE_METHOD(DestroyGameData, void(skrimTileMap* map));
    ORVEL_DECLARE_METHOD(DestroyColliderData, void(skrimTileMap* map));
    // True when the chunk holds exactly `cells` values; a stored chunk of another length is reported once.
    bool HoldsCells(int32_t cells);

private:
    // The cell array last reported as of the wrong length: lookups into it stay quiet after the first.
    ORVEL_DECLARE_FIELD_WITH(reportedCells, (.NotSerialized().Private()), managed::Ref<managed::Array<int32_t>>);
};

class skrimTileSpriteChannel : public System::Object
{
    ORVEL_CLASS(skrimTileSpriteChannel)
public:
    ORVEL_DECLARE_FIELD(chunks, managed::Ref<managed::Array<skrimTileSpriteChunk>>);

    void Ctor();
};

class skrimTileLayer : public System::Object
{
    ORVEL_CLASS(skrimTileLayer)
public:
    // The largest grids a map may ask for: stored sizes past these would allocate without bound.
    static constexpr int64_t kMaxChunks = 1 << 16;
    static constexpr int64_t kMaxChunkCells = 1 << 20;
    // Whether a chunk table of that many entries fits columns x rows chunks of (divX + 1) x (divY + 1) cells each,
    // within kMaxChunkCells: the shape both the sprite and the colour channels check their tables against.
    static bool ChunkTableShapeFits(int32_t columns, int32_t rows, int32_t divX, int32_t divY, int64_t entries)
    {
        return divX > 0 && divY > 0 && columns > 0 && rows > 0 && int64_t(columns) * rows == entries &&
               (int64_t(divX) + 1) * (int64_t(divY) + 1) <= kMaxChunkCells;
    }
    // Whether a map of the size cut into chunks of the size stays inside the limits above.
    static bool SizeFits(int32_t w, int32_t h, int32_t dx, int32_t dy);

    ORVEL_DECLARE_FIELD(hash, int32_t);
    ORVEL_DECLARE_FIELD(spriteChannel, managed::Ref<skrimTileSpriteChannel>);
    ORVEL_DECLARE_FIELD(width, int32_t);
    ORVEL_DECLARE_FIELD(height, int32_t);
    ORVEL_DECLARE_FIELD(numColumns, int32_t);
    ORVEL_DECLARE_FIELD(numRows, int32_t);
    ORVEL_DECLARE_FIELD(divX, int32_t);
    ORVEL_DECLARE_FIELD(divY, int32_t);
    ORVEL_DECLARE_FIELD(layerObject, managed::Ref<OrvelEngine::GameObject>);

    // Empty, for stored layers the serializer fills.
    void Ctor();
    void Ctor(int32_t layerHash, int32_t w, int32_t h, int32_t dx, int32_t dy);
    ORVEL_EXPOSE_CONSTRUCTOR(int32_t, int32_t, int32_t, int32_t, int32_t);
    ORVEL_DECLARE_METHOD(Init, void(int32_t layerHash, int32_t w, int32_t h, int32_t dx, int32_t dy));
    ORVEL_DECLARE_METHOD(IsEmpty, bool());
    ORVEL_DECLARE_METHOD(GetChunk, managed::Ref<skrimTileSpriteChunk>(int32_t cx, int32_t cy));
    ORVEL_DECLARE_METHOD(GetChunkData, managed::Ref<managed::Array<int32_t>>(int32_t cx, int32_t cy));
    managed::Ref<skrimTileSpriteChunk> FindChunkAndCoordinate(int32_t x, int32_t y, int32_t& offset);
    bool GetRawTileValue(int32_t x, int32_t y, int32_t& raw);
    ORVEL_DECLARE_METHOD(GetRawTile, int32_t(int32_t x, int32_t y));
    ORVEL_DECLARE_METHOD(GetTile, int32_t(int32_t x, int32_t y));
    ORVEL_DECLARE_METHOD(GetTileFlags, int32_t(int32_t x, int32_t y));
    ORVEL_DECLARE_METHOD(SetRawTile, void(int32_t x, int32_t y, int32_t raw));
    ORVEL_DECLARE_METHOD(SetTile, void(int32_t x, int32_t y, int32_t tile));
    ORVEL_DECLARE_METHOD(SetTileFlags, void(int32_t x, int32_t y, int32_t flags));
    ORVEL_DECLARE_METHOD(ClearTile, void(int32_t x, int32_t y));
    ORVEL_DECLARE_METHOD(CreateChunk, void(skrimTileSpriteChunk* chunk));
    ORVEL_DECLARE_STATIC_METHOD(OptimizeChunk, void(skrimTileSpriteChunk* chunk));
    ORVEL_DECLARE_METHOD(Optimize, void());
    ORVEL_DECLARE_METHOD(OptimizeIncremental, void());
    ORVEL_DECLARE_METHOD(ClearDirtyFlag, void());
    ORVEL_DECLARE_METHOD(get_NumActiveChunks, int32_t());
    ORVEL_DECLARE_METHOD(DestroyGameData, void(skrimTileMap* map));

    // The chunk table as the builders may walk it: a chunk size of at least 1 and numColumns x numRows
    // chunks, all set. The table is checked once for each table and sizes it is seen with (a lookup costs
    // no walk); a stored layer that breaks this is reported once and treated as empty.
    bool HasValidTable();
    // The chunk count of a valid table, else 0.
    int32_t ChunkCount();

private:
    bool CellInside(int32_t x, int32_t y);
    bool CheckTable(managed::Array<skrimTileSpriteChunk>* chunks);

    // What the last check saw, and its verdict.
    ORVEL_DECLARE_FIELD_WITH(checkedChunks, (.NotSerialized().Private()), managed::Ref<managed::Array<skrimTileSpriteChunk>>);
    ORVEL_DECLARE_FIELD_WITH(checkedColumns, (.NotSerialized().Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(checkedRows, (.NotSerialized().Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(checkedDivX, (.NotSerialized().Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(checkedDivY, (.NotSerialized().Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(checkedValid, (.NotSerialized().Private()), bool);
};
} // namespace Skrimkit
