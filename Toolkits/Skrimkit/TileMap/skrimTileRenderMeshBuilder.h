#pragma once
// Copies each tile's sprite mesh into one mesh per chunk: flags applied about the tile centre, isometric rows
// shifted by the map row's parity, vertex colours from the colour channel's corners, one submesh per material in
// use, tiles emitted in the map's sort order so that later tiles draw over earlier ones.
#include <cstdint>

#include "Toolkits/Skrimkit/TileMap/skrimTileMap.h"

namespace Skrimkit
{
class skrimTileRenderMeshBuilder : public System::Object
{
    ORVEL_CLASS(skrimTileRenderMeshBuilder)
public:
    // The most vertices a chunk's mesh may hold: its indices are 16 bits wide.
    static constexpr int32_t kMaxChunkVertices = 65535;

    ORVEL_DECLARE_STATIC_METHOD(Build, void(skrimTileMap* map, bool editMode, bool force));
    ORVEL_DECLARE_STATIC_METHOD(BuildForChunk, void(skrimTileMap* map, skrimTileSpriteChunk* chunk, skrimTileColorChunk* colors,
                                                    bool useColor, bool skipPrefabTiles, int32_t baseY));
};
} // namespace Skrimkit
