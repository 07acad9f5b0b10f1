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
} // namespace tilecollider
} // namespace Skrimkit
