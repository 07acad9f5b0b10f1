#pragma once
// Writes one sprite's geometry into arrays the caller owns, at an offset, for every sprite kind
// (plain, clipped, sliced, tiled), and the collider meshes. Each kind's Count operation sizes the
// arrays its Fill operations write. Nothing here changes the sprite record.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Color32.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Math/Vector4.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteInfo.h"

namespace Skrimkit
{
enum class skrimSpriteAnchor : int32_t
{
    BottomLeft = 0,
    BottomCenter = 1,
    BottomRight = 2,
    CenterLeft = 3,
    Center = 4,
    CenterRight = 5,
    TopLeft = 6,
    TopCenter = 7,
    TopRight = 8,
};
ORVEL_DECLARE_ENUM(skrimSpriteAnchor);

class skrimSpriteMeshBuilder : public System::Object
{
    ORVEL_CLASS(skrimSpriteMeshBuilder)
public:
    using Vector2 = OrvelEngine::Vector2;
    using Vector3 = OrvelEngine::Vector3;
    using Vector4 = OrvelEngine::Vector4;
    using Matrix4x4 = OrvelEngine::Matrix4x4;
    template <typename T>
    using Array = managed::Array<T>;

    // A tiled sprite never has more tiles than 16-bit mesh indices can address.
    static constexpr int32_t MaxTiles = 16383;

    ORVEL_DECLARE_STATIC_FIELD(boxTrianglesMirrored, managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_STATIC_FIELD(boxTriangles, managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_STATIC_FIELD(boxCorners, managed::Ref<managed::Array<OrvelEngine::Vector3>>);
    ORVEL_DECLARE_STATIC_FIELD(boxMatrix, OrvelEngine::Matrix4x4);

    ORVEL_DECLARE_STATIC_METHOD(FillSpriteColors, void(Array<OrvelEngine::Color32>* colors, int32_t offset, int32_t count,
                                                      OrvelEngine::Color color, bool premultiply));

    ORVEL_DECLARE_STATIC_METHOD(CountSpriteGeometry, void(int32_t& vertexCount, int32_t& indexCount, skrimSpriteInfo* def));
    ORVEL_DECLARE_STATIC_METHOD(FillSpriteGeometry, void(Array<Vector3>* positions, Array<Vector2>* uvs, Array<Vector3>* normals,
                                                        Array<Vector4>* tangents, int32_t offset, skrimSpriteInfo* def,
                                                        Vector3 scale));
    ORVEL_DECLARE_STATIC_METHOD(FillSpriteIndices, void(Array<int32_t>* indices, int32_t offset, int32_t firstVertex,
                                                       skrimSpriteInfo* def));

    ORVEL_DECLARE_STATIC_METHOD(CountClippedGeometry, void(int32_t& vertexCount, int32_t& indexCount, skrimSpriteInfo* def));
    ORVEL_DECLARE_STATIC_METHOD(FillClippedGeometry, void(Array<Vector3>* positions, Array<Vector2>* uvs, int32_t offset,
                                                         Vector3& boxCenter, Vector3& boxExtents, skrimSpriteInfo* def,
                                                         Vector3 scale, Vector2 clipBottomLeft, Vector2 clipTopRight,
                                                         float boxOffsetZ, float boxHalfDepth));
    ORVEL_DECLARE_STATIC_METHOD(FillClippedIndices, void(Array<int32_t>* indices, int32_t offset, int32_t firstVertex,
                                                        skrimSpriteInfo* def));

    ORVEL_DECLARE_STATIC_METHOD(CountSlicedGeometry, void(int32_t& vertexCount, int32_t& indexCount, skrimSpriteInfo* def,
                                                         bool borderOnly));
    ORVEL_DECLARE_STATIC_METHOD(FillSlicedGeometry, void(Array<Vector3>* positions, Array<Vector2>* uvs, int32_t offset,
                                                        Vector3& boxCenter, Vector3& boxExtents, skrimSpriteInfo* def,
                                                        skrimSpriteAnchor anchor, Vector3 scale, Vector2 dimensions,
                                                        Vector2 borderBottomLeft, Vector2 borderTopRight, float boxOffsetZ,
                                                        float boxHalfDepth));
    ORVEL_DECLARE_STATIC_METHOD(FillSlicedIndices, void(Array<int32_t>* indices, int32_t offset, int32_t firstVertex,
                                                       skrimSpriteInfo* def, bool borderOnly));

    // Sprites with a zero cell, or a size that is not positive, get no tiles; more than MaxTiles is an
    // error (logged by the count) and no tiles.
    ORVEL_DECLARE_STATIC_METHOD(CountTiledGeometry, void(int32_t& vertexCount, int32_t& indexCount, skrimSpriteInfo* def,
                                                        Vector2 dimensions));
    ORVEL_DECLARE_STATIC_METHOD(FillTiledGeometry, void(Array<Vector3>* positions, Array<Vector2>* uvs, int32_t offset,
                                                       Vector3& boxCenter, Vector3& boxExtents, skrimSpriteInfo* def,
                                                       skrimSpriteAnchor anchor, Vector3 scale, Vector2 dimensions,
                                                       float boxOffsetZ, float boxHalfDepth));
    ORVEL_DECLARE_STATIC_METHOD(FillTiledIndices, void(Array<int32_t>* indices, int32_t offset, int32_t firstVertex,
                                                      skrimSpriteInfo* def, Vector2 dimensions));

    ORVEL_DECLARE_STATIC_METHOD(FillBoxColliderMesh, void(Array<Vector3>* positions, Array<int32_t>* indices,
                                                         int32_t positionOffset, int32_t indexOffset, int32_t firstVertex,
                                                         Matrix4x4 transform, Vector3 center, Vector3 extents, Vector3 scale));
    ORVEL_DECLARE_STATIC_METHOD(FillDefinitionColliderMesh, void(Array<Vector3>* positions, Array<int32_t>* indices,
                                                                int32_t positionOffset, int32_t indexOffset,
                                                                int32_t firstVertex, skrimSpriteInfo* def,
                                                                Matrix4x4 transform, Vector3 scale));
    ORVEL_DECLARE_STATIC_METHOD(InterpolateNormals, void(Array<Vector3>* positions, Vector3 min, Vector3 max,
                                                        Array<Vector3>* quadNormals, Array<Vector4>* quadTangents,
                                                        Array<Vector3>* normalsOut, Array<Vector4>* tangentsOut));
    ORVEL_DECLARE_STATIC_METHOD(RegionAnchorOffset, Vector2(skrimSpriteAnchor anchor, float width, float height));

    // The box tables, made on first use.
    static void EnsureTables();

private:
    static bool TileCounts(skrimSpriteInfo* def, Vector2 dimensions, bool report, int32_t& tilesX, int32_t& tilesY);
};
} // namespace Skrimkit
