#pragma once
// The byte layout of baked occlusion data. Everything is little-endian 32-bit (int32 or float), 4-aligned.
//
//   header      kHeaderWords words:
//                 magic "OCCD" (kMagic), version (kVersion),
//                 cell count, cell offset, portal count, portal offset, object count, object offset,
//                 occluder count, occluder offset, cell reference count, cell reference offset
//   cells       cell count × (min x, y, z, max x, y, z): the rooms a view can stand in (clusters)
//   portals     portal count × (min x, y, z, max x, y, z, cell a, cell b, user index): a box joining two cells
//   objects     object count × (min x, y, z, max x, y, z, user index, first cell reference, cell reference count)
//   occluders   occluder count × (min x, y, z, max x, y, z): solid boxes that hide what lies behind them
//   cell refs   cell reference count × cell index: the cells each object touches
//
// Offsets are byte offsets from the start of the data; every section must lie inside the data. Object user
// indices name renderers (positions in the level's renderer list); portal user indices are the renderer list's
// size plus the position in the level's portal list. A reader checks every count, offset and index before it
// trusts them.
#include <cstdint>

namespace occlusion
{
constexpr uint32_t kMagic = 0x4443434Fu; // "OCCD"
constexpr uint32_t kVersion = 2;
constexpr int kHeaderWords = 12;
constexpr int kCellWords = 6;
constexpr int kPortalWords = 9;
constexpr int kObjectWords = 9;
constexpr int kOccluderWords = 6;

struct Box
{
    float min[3];
    float max[3];
};

struct CellRecord
{
    Box box;
};

struct PortalRecord
{
    Box box;
    int32_t cells[2];
    int32_t userIndex;
};

struct ObjectRecord
{
    Box box;
    int32_t userIndex;
    int32_t firstCell;
    int32_t cellCount;
};
} // namespace occlusion
