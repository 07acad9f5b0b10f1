#include "Toolkits/Skrimkit/TileMap/skrimTileColorChannel.h"

#include <algorithm>

#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Debug.h"
#include "Toolkits/Skrimkit/TileMap/skrimTileLayer.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::Color32;

namespace
{
bool SameColor32(Color32 a, Color32 b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
} // namespace

ORVEL_DEFINE_CLASS(skrimTileColorChunk, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimTileColorChunk")
{
    c.Serializable();
}

void skrimTileColorChunk::Ctor()
{
    colors = Array<Color32>::New(0);
}

ORVEL_DEFINE_CLASS(skrimTileColorChannel, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimTileColorChannel")
{
    c.Serializable();
}

void skrimTileColorChannel::Ctor()
{
    clearColor = Color::get_white();
    chunks = Array<skrimTileColorChunk>::New(0);
}

void skrimTileColorChannel::Ctor(int32_t width, int32_t height, int32_t dx, int32_t dy)
{
    Ctor();
    Init(width, height, dx, dy);
}

void skrimTileColorChannel::Init(int32_t width, int32_t height, int32_t dx, int32_t dy)
{
    divX = dx;
    divY = dy;
    chunks = Array<skrimTileColorChunk>::New(0);
    if (!skrimTileLayer::SizeFits(width, height, dx, dy))
    {
        OrvelEngine::Debug::LogError(
            bcl::Format(ORVEL_STR("A tile map colour channel of {0} x {1} cells cannot be cut into chunks of {2} x {3}; it stays empty"),
                        width, height, dx, dy)
                .Get());
        numColumns = numRows = 0;
        return;
    }
    numColumns = int32_t((int64_t(width) + dx - 1) / dx);
    numRows = int32_t((int64_t(height) + dy - 1) / dy);
}

void skrimTileColorChannel::Create()
{
    const bool fits = divX > 0 && divY > 0 && numColumns >= 0 && numRows >= 0 &&
                      int64_t(numColumns) * numRows <= skrimTileLayer::kMaxChunks &&
                      (int64_t(divX) + 1) * (int64_t(divY) + 1) <= skrimTileLayer::kMaxChunkCells;
    const int32_t n = fits ? numColumns * numRows : 0;
    chunks = Array<skrimTileColorChunk>::New(n);
    for (int32_t i = 0; i < n; ++i)
        (*chunks)[i] = managed::New<skrimTileColorChunk>();
}

void skrimTileColorChannel::Delete()
{
    chunks = Array<skrimTileColorChunk>::New(0);
}

bool skrimTileColorChannel::IsEmpty()
{
    return chunks == nullptr || chunks->get_Length() == 0;
}

bool skrimTileColorChannel::HasValidTable()
{
    if (IsEmpty())
        return false;
    if (chunks != checkedChunks || numColumns != checkedColumns || numRows != checkedRows || divX != checkedDivX ||
        divY != checkedDivY)
    {
        checkedValid = CheckTable();
        checkedChunks = chunks;
        checkedColumns = numColumns;
        checkedRows = numRows;
        checkedDivX = divX;
        checkedDivY = divY;
    }
    return checkedValid;
}

bool skrimTileColorChannel::CheckTable()
{
    bool valid = skrimTileLayer::ChunkTableShapeFits(numColumns, numRows, divX, divY, chunks->get_Length());
    for (int32_t i = 0; valid && i < chunks->get_Length(); ++i)
        valid = (*chunks)[i] != nullptr;
    if (!valid)
        OrvelEngine::Debug::LogError(
            bcl::Format(ORVEL_STR("The tile map colour channel has {0} chunks for {1} x {2} chunks of {3} x {4} cells; its colours are not used"),
                        chunks->get_Length(), numColumns, numRows, divX, divY)
                .Get());
    return valid;
}

bool skrimTileColorChannel::HoldsCorners(skrimTileColorChunk* chunk)
{
    if (chunk == nullptr || chunk->colors == nullptr || chunk->colors->get_Length() == 0)
        return false;
    if (chunk->colors->get_Length() == CornersPerChunk())
        return true;
    if (chunk->reportedColors == chunk->colors)
        return false;
    chunk->reportedColors = chunk->colors;
    OrvelEngine::Debug::LogError(
        bcl::Format(ORVEL_STR("A tile map colour chunk holds {0} corners where {1} belong; its colours are not used"),
                    chunk->colors->get_Length(), CornersPerChunk())
            .Get());
    return false;
}

int32_t skrimTileColorChannel::get_NumActiveChunks()
{
    int32_t active = 0;
    if (chunks != nullptr)
        for (Ref<skrimTileColorChunk> chunk : *chunks)
            if (chunk != nullptr && chunk->HasColors())
                ++active;
    return active;
}

Ref<skrimTileColorChunk> skrimTileColorChannel::GetChunk(int32_t cx, int32_t cy)
{
    if (!HasValidTable() || cx < 0 || cy < 0 || cx >= numColumns || cy >= numRows)
        return nullptr;
    return (*chunks)[cy * numColumns + cx];
}

Ref<skrimTileColorChunk> skrimTileColorChannel::GetOrInitChunk(int32_t cx, int32_t cy)
{
    Ref<skrimTileColorChunk> chunk = GetChunk(cx, cy);
    if (chunk != nullptr)
        InitChunk(chunk.Get());
    return chunk;
}

void skrimTileColorChannel::InitChunk(skrimTileColorChunk* chunk)
{
    managed::NullCheck(chunk);
    if (chunk->HasColors())
        return;
    const Color32 clear(clearColor);
    chunk->colors = Array<Color32>::New(CornersPerChunk());
    for (int32_t i = 0; i < CornersPerChunk(); ++i)
        (*chunk->colors)[i] = clear;
}

Ref<skrimTileColorChunk> skrimTileColorChannel::FindChunkAndCoordinate(int32_t x, int32_t y, int32_t& offset)
{
    offset = 0;
    if (!HasValidTable())
        return nullptr;
    const int32_t cx = std::clamp(x / divX, 0, numColumns - 1), cy = std::clamp(y / divY, 0, numRows - 1);
    offset = x + (y - cy * divY) * (divX + 1) - cx * divX;
    return (*chunks)[cy * numColumns + cx];
}

Color skrimTileColorChannel::GetColor(int32_t x, int32_t y)
{
    if (IsEmpty())
        return clearColor;
    int32_t offset = 0;
    Ref<skrimTileColorChunk> chunk = FindChunkAndCoordinate(x, y, offset);
    if (!HoldsCorners(chunk.Get()) || offset < 0 || offset >= CornersPerChunk())
        return clearColor;
    return Color((*chunk->colors)[offset]);
}

void skrimTileColorChannel::WriteCorner(int32_t cx, int32_t cy, int32_t offset, Color32 value)
{
    Ref<skrimTileColorChunk> chunk = GetOrInitChunk(cx, cy);
    if (!HoldsCorners(chunk.Get()) || offset < 0 || offset >= CornersPerChunk())
        return;
    (*chunk->colors)[offset] = value;
    chunk->dirty = true;
}

void skrimTileColorChannel::SetColor(int32_t x, int32_t y, Color color)
{
    if (IsEmpty())
        Create();
    if (!HasValidTable())
        return;
    // Corners run 0..width and 0..height; anything past the last chunk's far border has no storage.
    if (x < 0 || y < 0 || int64_t(x) > int64_t(numColumns) * divX || int64_t(y) > int64_t(numRows) * divY)
    {
        OrvelEngine::Debug::LogError(
            bcl::Format(ORVEL_STR("The tile map colour corner ({0}, {1}) lies outside the map; nothing is written"), x, y).Get());
        return;
    }
    const int32_t cx = std::max(x - 1, 0) / divX, cy = std::max(y - 1, 0) / divY;
    const Color32 value(color);
    WriteCorner(cx, cy, x + (divX + 1) * (y - divY * cy) - divX * cx, value);
    const bool right = x != 0 && x % divX == 0 && cx + 1 < numColumns;
    const bool up = y != 0 && y % divY == 0 && cy + 1 < numRows;
    if (right)
        WriteCorner(cx + 1, cy, x + (divX + 1) * (y - divY * cy) - divX * (cx + 1), value);
    if (up)
    {
        WriteCorner(cx, cy + 1, x + (divX + 1) * (y - divY * (cy + 1)) - divX * cx, value);
        if (right)
            WriteCorner(cx + 1, cy + 1, x + (divX + 1) * (y - divY * (cy + 1)) - divX * (cx + 1), value);
    }
}

void skrimTileColorChannel::ClearChunk(skrimTileColorChunk* chunk)
{
    managed::NullCheck(chunk);
    const Color32 clear(clearColor);
    if (chunk->colors != nullptr)
        for (int32_t i = 0; i < chunk->colors->get_Length(); ++i)
            (*chunk->colors)[i] = clear;
}

void skrimTileColorChannel::Clear(Color color)
{
    clearColor = color;
    if (chunks != nullptr)
        for (Ref<skrimTileColorChunk> chunk : *chunks)
            if (chunk != nullptr)
                ClearChunk(chunk.Get());
    Optimize();
}

void skrimTileColorChannel::OptimizeChunk(skrimTileColorChunk* chunk)
{
    managed::NullCheck(chunk);
    const Color32 clear(clearColor);
    if (chunk->colors == nullptr)
        return;
    for (int32_t i = 0; i < chunk->colors->get_Length(); ++i)
        if (!SameColor32((*chunk->colors)[i], clear))
            return;
    chunk->colors = Array<Color32>::New(0);
}

void skrimTileColorChannel::Optimize()
{
    if (chunks != nullptr)
        for (Ref<skrimTileColorChunk> chunk : *chunks)
            if (chunk != nullptr)
                OptimizeChunk(chunk.Get());
}

void skrimTileColorChannel::ClearDirtyFlag()
{
    if (chunks != nullptr)
        for (Ref<skrimTileColorChunk> chunk : *chunks)
            if (chunk != nullptr)
                chunk->dirty = false;
}
} // namespace Skrimkit
