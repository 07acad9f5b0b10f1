#pragma once
// Per-corner colours of a tile map, cut into chunks like the layers. A corner on a chunk border is kept in every
// chunk that touches it, so that each chunk's mesh reads its own copy; writes keep the copies equal. Chunks
// without colours read the clear colour.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Color32.h"

namespace Skrimkit
{
class skrimTileColorChunk : public System::Object
{
    ORVEL_CLASS(skrimTileColorChunk)
public:
    ORVEL_DECLARE_FIELD(colors, managed::Ref<managed::Array<OrvelEngine::Color32>>);
    ORVEL_DECLARE_FIELD(dirty, bool);

    void Ctor();
    bool HasColors() { return colors != nullptr && colors->get_Length() > 0; }

    // The colour array last reported as of the wrong length: reads of it stay quiet after the first.
    ORVEL_DECLARE_FIELD_WITH(reportedColors, (.NotSerialized()), managed::Ref<managed::Array<OrvelEngine::Color32>>);
};

class skrimTileColorChannel : public System::Object
{
    ORVEL_CLASS(skrimTileColorChannel)
public:
    ORVEL_DECLARE_FIELD(clearColor, OrvelEngine::Color);
    ORVEL_DECLARE_FIELD(chunks, managed::Ref<managed::Array<skrimTileColorChunk>>);
    ORVEL_DECLARE_FIELD(numColumns, int32_t);
    ORVEL_DECLARE_FIELD(numRows, int32_t);
    ORVEL_DECLARE_FIELD(divX, int32_t);
    ORVEL_DECLARE_FIELD(divY, int32_t);

    void Ctor();
    void Ctor(int32_t width, int32_t height, int32_t dx, int32_t dy);
    ORVEL_EXPOSE_CONSTRUCTOR(int32_t, int32_t, int32_t, int32_t);
    ORVEL_DECLARE_METHOD(Init, void(int32_t width, int32_t height, int32_t dx, int32_t dy));
    ORVEL_DECLARE_METHOD(Create, void());
    ORVEL_DECLARE_METHOD(Delete, void());
    ORVEL_DECLARE_METHOD(IsEmpty, bool());
    ORVEL_DECLARE_METHOD(get_NumActiveChunks, int32_t());
    ORVEL_DECLARE_METHOD(GetChunk, managed::Ref<skrimTileColorChunk>(int32_t cx, int32_t cy));
    ORVEL_DECLARE_METHOD(GetOrInitChunk, managed::Ref<skrimTileColorChunk>(int32_t cx, int32_t cy));
    ORVEL_DECLARE_METHOD(InitChunk, void(skrimTileColorChunk* chunk));
    managed::Ref<skrimTileColorChunk> FindChunkAndCoordinate(int32_t x, int32_t y, int32_t& offset);
    ORVEL_DECLARE_METHOD(GetColor, OrvelEngine::Color(int32_t x, int32_t y));
    ORVEL_DECLARE_METHOD(SetColor, void(int32_t x, int32_t y, OrvelEngine::Color color));
    ORVEL_DECLARE_METHOD(ClearChunk, void(skrimTileColorChunk* chunk));
    ORVEL_DECLARE_METHOD(Clear, void(OrvelEngine::Color color));
    ORVEL_DECLARE_METHOD(OptimizeChunk, void(skrimTileColorChunk* chunk));
    ORVEL_DECLARE_METHOD(Optimize, void());
    ORVEL_DECLARE_METHOD(ClearDirtyFlag, void());

    // The corners a chunk holds: (divX + 1) x (divY + 1).
    int32_t CornersPerChunk() const { return (divX + 1) * (divY + 1); }
    // True when the chunk holds exactly the corners of a chunk; a stored chunk of another length is reported once.
    bool HoldsCorners(skrimTileColorChunk* chunk);
    // A chunk table the channel may index: a chunk size of at least 1 and numColumns x numRows set chunks.
    // Checked once for each table and sizes it is seen with; a broken table is reported once.
    bool HasValidTable();

private:
    void WriteCorner(int32_t cx, int32_t cy, int32_t offset, OrvelEngine::Color32 value);
    bool CheckTable();

    // What the last check saw, and its verdict.
    ORVEL_DECLARE_FIELD_WITH(checkedChunks, (.NotSerialized().Private()), managed::Ref<managed::Array<skrimTileColorChunk>>);
    ORVEL_DECLARE_FIELD_WITH(checkedColumns, (.NotSerialized().Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(checkedRows, (.NotSerialized().Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(checkedDivX, (.NotSerialized().Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(checkedDivY, (.NotSerialized().Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(checkedValid, (.NotSerialized().Private()), bool);
};
} // namespace Skrimkit
