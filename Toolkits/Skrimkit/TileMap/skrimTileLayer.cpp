#include "Toolkits/Skrimkit/TileMap/skrimTileLayer.h"

#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Debug.h"
#include "Toolkits/Skrimkit/TileMap/skrimTileMap.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using System::String;

namespace
{
constexpr int32_t kEmptyCell = -1;
constexpr int32_t kTileIdMask = 0x00FFFFFF;
constexpr int32_t kFlagsMask = int32_t(0xFF000000u);

void LayerError(Ref<String> text)
{
    OrvelEngine::Debug::LogError(text.Get());
}
} // namespace

ORVEL_DEFINE_CLASS(skrimTileSpriteChunk, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimTileSpriteChunk")
{
    c.Serializable();
}

void skrimTileSpriteChunk::Ctor()
{
    spriteIds = Array<int32_t>::New(0);
    edgeColliders = managed::New<System::Collections::Generic::List<OrvelEngine::EdgeCollider2D>>();
}

bool skrimTileSpriteChunk::IsEmpty()
{
    return spriteIds == nullptr || spriteIds->get_Length() == 0;
}

bool skrimTileSpriteChunk::get_Dirty()
{
    return dirty;
}

void skrimTileSpriteChunk::set_Dirty(bool value)
{
    dirty = value;
}

bool skrimTileSpriteChunk::HasGameData()
{
    return chunkObject != nullptr || mesh != nullptr || meshCollider != nullptr || colliderMesh != nullptr ||
           (edgeColliders != nullptr && edgeColliders->get_Count() > 0);
}

void skrimTileSpriteChunk::DestroyGameData(skrimTileMap* map)
{
    skrimTileMap::DestroyMesh(mesh.Get());
    mesh = nullptr;
    skrimTileMap::DestroyMesh(chunkObject.Get());
    chunkObject = nullptr;
    DestroyColliderData(map);
}

void skrimTileSpriteChunk::DestroyColliderData(skrimTileMap* /*map*/)
{
    skrimTileMap::DestroyMesh(colliderMesh.Get());
    if (meshCollider != nullptr)
    {
        Ref<OrvelEngine::Mesh> shared = meshCollider->get_sharedMesh();
        if (shared != nullptr && shared.Get() != colliderMesh.Get())
            skrimTileMap::DestroyMesh(shared.Get());
    }
    skrimTileMap::DestroyMesh(meshCollider.Get());
    colliderMesh = nullptr;
    meshCollider = nullptr;
    if (edgeColliders != nullptr && edgeColliders->get_Count() > 0)
    {
        for (Ref<OrvelEngine::EdgeCollider2D> edge : *edgeColliders)
            skrimTileMap::DestroyMesh(edge.Get());
        edgeColliders->Clear();
    }
}

bool skrimTileSpriteChunk::HoldsCells(int32_t cells)
{
    if (spriteIds == nullptr || spriteIds->get_Length() == cells)
        return spriteIds != nullptr;
    if (spriteIds->get_Length() != 0 && reportedCells != spriteIds)
    {
        reportedCells = spriteIds;
        LayerError(bcl::Format(ORVEL_STR("A tile map chunk holds {0} cells where its layer's chunks hold {1}; it is skipped"),
                               spriteIds->get_Length(), cells));
    }
    return false;
}

ORVEL_DEFINE_CLASS(skrimTileSpriteChannel, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimTileSpriteChannel")
{
    c.Serializable();
}

void skrimTileSpriteChannel::Ctor()
{
    chunks = Array<skrimTileSpriteChunk>::New(0);
}

ORVEL_DEFINE_CLASS(skrimTileLayer, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimTileLayer")
{
    c.Serializable();
}

void skrimTileLayer::Ctor()
{
    spriteChannel = managed::New<skrimTileSpriteChannel>();
}

void skrimTileLayer::Ctor(int32_t layerHash, int32_t w, int32_t h, int32_t dx, int32_t dy)
{
    spriteChannel = managed::New<skrimTileSpriteChannel>();
    Init(layerHash, w, h, dx, dy);
}

void skrimTileLayer::Init(int32_t layerHash, int32_t w, int32_t h, int32_t dx, int32_t dy)
{
    hash = layerHash;
    width = w;
    height = h;
    divX = dx;
    divY = dy;
    if (spriteChannel == nullptr)
        spriteChannel = managed::New<skrimTileSpriteChannel>();
    if (!SizeFits(w, h, dx, dy))
    {
        // No chunk can be cut from such a map: the layer stays empty.
        LayerError(bcl::Format(ORVEL_STR("A tile map layer of {0} x {1} cells cannot be cut into chunks of {2} x {3}; it stays empty"),
                               w, h, dx, dy));
        numColumns = numRows = 0;
        spriteChannel->chunks = Array<skrimTileSpriteChunk>::New(0);
        return;
    }
    numColumns = int32_t((int64_t(w) + dx - 1) / dx);
    numRows = int32_t((int64_t(h) + dy - 1) / dy);
    const int32_t n = numColumns * numRows;
    spriteChannel->chunks = Array<skrimTileSpriteChunk>::New(n);
    for (int32_t i = 0; i < n; ++i)
        (*spriteChannel->chunks)[i] = managed::New<skrimTileSpriteChunk>();
}

bool skrimTileLayer::SizeFits(int32_t w, int32_t h, int32_t dx, int32_t dy)
{
    if (dx <= 0 || dy <= 0 || w < 0 || h < 0)
        return false;
    const int64_t columns = (int64_t(w) + dx - 1) / dx, rows = (int64_t(h) + dy - 1) / dy;
    return columns * rows <= kMaxChunks && (int64_t(dx) + 1) * (int64_t(dy) + 1) <= kMaxChunkCells;
}

bool skrimTileLayer::IsEmpty()
{
    return spriteChannel == nullptr || spriteChannel->chunks == nullptr || spriteChannel->chunks->get_Length() == 0;
}

bool skrimTileLayer::HasValidTable()
{
    if (IsEmpty())
        return false;
    Ref<Array<skrimTileSpriteChunk>> chunks = spriteChannel->chunks;
    if (chunks != checkedChunks || numColumns != checkedColumns || numRows != checkedRows || divX != checkedDivX ||
        divY != checkedDivY)
    {
        checkedValid = CheckTable(chunks.Get());
        checkedChunks = chunks;
        checkedColumns = numColumns;
        checkedRows = numRows;
        checkedDivX = divX;
        checkedDivY = divY;
    }
    return checkedValid;
}

bool skrimTileLayer::CheckTable(Array<skrimTileSpriteChunk>* chunks)
{
    bool valid = ChunkTableShapeFits(numColumns, numRows, divX, divY, chunks->get_Length());
    for (int32_t i = 0; valid && i < chunks->get_Length(); ++i)
        valid = (*chunks)[i] != nullptr;
    if (!valid)
        LayerError(bcl::Format(ORVEL_STR("The tile map layer {0} has a chunk table of {1} entries for {2} x {3} chunks of {4} x {5} cells; it is not used"),
                               hash, chunks->get_Length(), numColumns, numRows, divX, divY));
    return valid;
}

int32_t skrimTileLayer::ChunkCount()
{
    return HasValidTable() ? spriteChannel->chunks->get_Length() : 0;
}

Ref<skrimTileSpriteChunk> skrimTileLayer::GetChunk(int32_t cx, int32_t cy)
{
    return (*spriteChannel->chunks)[cy * numColumns + cx];
}

Ref<Array<int32_t>> skrimTileLayer::GetChunkData(int32_t cx, int32_t cy)
{
    Ref<skrimTileSpriteChunk> chunk = GetChunk(cx, cy);
    return chunk->spriteIds;
}

bool skrimTileLayer::CellInside(int32_t x, int32_t y)
{
    if (x >= 0 && y >= 0 && x < width && y < height)
        return true;
    LayerError(bcl::Format(ORVEL_STR("The tile map cell ({0}, {1}) lies outside the {2} x {3} map; nothing is read or written there"),
                           x, y, width, height));
    return false;
}

Ref<skrimTileSpriteChunk> skrimTileLayer::FindChunkAndCoordinate(int32_t x, int32_t y, int32_t& offset)
{
    offset = 0;
    if (!CellInside(x, y) || !HasValidTable())
        return nullptr;
    const int32_t cx = x / divX, cy = y / divY;
    offset = (x - cx * divX) + (y - cy * divY) * divX;
    return GetChunk(cx, cy);
}

bool skrimTileLayer::GetRawTileValue(int32_t x, int32_t y, int32_t& raw)
{
    int32_t offset = 0;
    Ref<skrimTileSpriteChunk> chunk = FindChunkAndCoordinate(x, y, offset);
    if (chunk == nullptr || chunk->IsEmpty() || !chunk->HoldsCells(divX * divY))
        return false;
    raw = (*chunk->spriteIds)[offset];
    return true;
}

int32_t skrimTileLayer::GetRawTile(int32_t x, int32_t y)
{
    int32_t raw = kEmptyCell;
    return GetRawTileValue(x, y, raw) ? raw : kEmptyCell;
}

int32_t skrimTileLayer::GetTile(int32_t x, int32_t y)
{
    const int32_t raw = GetRawTile(x, y);
    return raw == kEmptyCell ? kEmptyCell : raw & kTileIdMask;
}

int32_t skrimTileLayer::GetTileFlags(int32_t x, int32_t y)
{
    const int32_t raw = GetRawTile(x, y);
    return raw == kEmptyCell ? 0 : raw & kFlagsMask;
}

void skrimTileLayer::CreateChunk(skrimTileSpriteChunk* chunk)
{
    managed::NullCheck(chunk);
    if (!chunk->IsEmpty())
        return;
    chunk->spriteIds = Array<int32_t>::New(divX * divY);
    for (int32_t i = 0; i < divX * divY; ++i)
        (*chunk->spriteIds)[i] = kEmptyCell;
}

void skrimTileLayer::SetRawTile(int32_t x, int32_t y, int32_t raw)
{
    int32_t offset = 0;
    Ref<skrimTileSpriteChunk> chunk = FindChunkAndCoordinate(x, y, offset);
    if (chunk == nullptr)
        return;
    CreateChunk(chunk.Get());
    if (!chunk->HoldsCells(divX * divY))
        return;
    (*chunk->spriteIds)[offset] = raw;
    chunk->dirty = true;
}

void skrimTileLayer::SetTile(int32_t x, int32_t y, int32_t tile)
{
    if (!CellInside(x, y))
        return;
    const int32_t raw = GetRawTile(x, y);
    const int32_t flags = raw != kEmptyCell ? raw & kFlagsMask : 0;
    SetRawTile(x, y, tile | flags);
}

void skrimTileLayer::SetTileFlags(int32_t x, int32_t y, int32_t flags)
{
    if (!CellInside(x, y))
        return;
    const int32_t raw = GetRawTile(x, y);
    if (raw != kEmptyCell)
        SetRawTile(x, y, flags | (raw & kTileIdMask));
}

void skrimTileLayer::ClearTile(int32_t x, int32_t y)
{
    SetTile(x, y, kEmptyCell);
}

void skrimTileLayer::OptimizeChunk(skrimTileSpriteChunk* chunk)
{
    managed::NullCheck(chunk);
    if (chunk->spriteIds == nullptr)
        return;
    for (int32_t i = 0; i < chunk->spriteIds->get_Length(); ++i)
        if ((*chunk->spriteIds)[i] != kEmptyCell)
            return;
    chunk->spriteIds = Array<int32_t>::New(0);
}

void skrimTileLayer::Optimize()
{
    const int32_t n = ChunkCount();
    for (int32_t i = 0; i < n; ++i)
        OptimizeChunk((*spriteChannel->chunks)[i].Get());
}

void skrimTileLayer::OptimizeIncremental()
{
    const int32_t n = ChunkCount();
    for (int32_t i = 0; i < n; ++i)
        if (Ref<skrimTileSpriteChunk> chunk = (*spriteChannel->chunks)[i]; chunk->dirty)
            OptimizeChunk(chunk.Get());
}

void skrimTileLayer::ClearDirtyFlag()
{
    const int32_t n = ChunkCount();
    for (int32_t i = 0; i < n; ++i)
        (*spriteChannel->chunks)[i]->dirty = false;
}

int32_t skrimTileLayer::get_NumActiveChunks()
{
    int32_t active = 0;
    const int32_t n = ChunkCount();
    for (int32_t i = 0; i < n; ++i)
        if (!(*spriteChannel->chunks)[i]->IsEmpty())
            ++active;
    return active;
}

void skrimTileLayer::DestroyGameData(skrimTileMap* map)
{
    if (IsEmpty())
        return;
    for (Ref<skrimTileSpriteChunk> chunk : *spriteChannel->chunks)
        if (chunk != nullptr && chunk->HasGameData())
        {
            chunk->DestroyColliderData(map);
            chunk->DestroyGameData(map);
        }
}
} // namespace Skrimkit
