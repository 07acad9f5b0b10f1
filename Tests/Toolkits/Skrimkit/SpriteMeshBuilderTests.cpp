// The sprite mesh builder: colours, plain, clipped, sliced and tiled sprites, the collider meshes, the
// normal interpolation and region anchors, written into caller arrays at offsets.
#include <cmath>

#include "Platform/Managed/Exception.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "Tests/Toolkits/Skrimkit/SkrimkitTestSupport.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteMeshBuilder.h"

namespace
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::Color32;
using OrvelEngine::Matrix4x4;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using OrvelEngine::Vector4;
using Skrimkit::skrimSpriteAnchor;
using Skrimkit::skrimSpriteFlip;
using Skrimkit::skrimSpriteInfo;
using Builder = Skrimkit::skrimSpriteMeshBuilder;
using skrimtest::QuadSprite;
using skrimtest::VectorNear;

class SpriteMeshBuilderTest : public skrimtest::SkrimkitTest
{
};

// A 100 x 100 image whose visible part is its right half (trimmed), drawn on texture (0.5, 0) to (1, 1).
Ref<skrimSpriteInfo> RightHalfSprite()
{
    Ref<skrimSpriteInfo> sprite = QuadSprite("half", 50.0f, 100.0f, 0.5f, 0.0f, 1.0f, 1.0f);
    for (int32_t i = 0; i < 4; ++i)
        (*sprite->positions)[i].x += 25.0f;
    (*sprite->boundsData)[0] = Vector3(25.0f, 0.0f, 0.0f);
    (*sprite->untrimmedBoundsData)[1] = Vector3(100.0f, 100.0f, 0.0f);
    return sprite;
}

TEST_F(SpriteMeshBuilderTest, ColoursAreConvertedOnceAndPremultipliedWhenAsked)
{
    Ref<Array<Color32>> colors = Array<Color32>::New(5);
    Builder::FillSpriteColors(colors.Get(), 1, 3, Color(1.0f, 0.5f, 0.0f, 0.5f), true);
    for (int32_t i = 1; i <= 3; ++i)
    {
        const Color32 c = (*colors)[i];
        EXPECT_EQ(c.r, 127);
        EXPECT_EQ(c.g, 63);
        EXPECT_EQ(c.b, 0);
        EXPECT_EQ(c.a, 127);
    }
    EXPECT_EQ((*colors)[0].a, 0);  // outside the run
    EXPECT_EQ((*colors)[4].a, 0);
    Builder::FillSpriteColors(colors.Get(), 0, 1, Color(2.0f, 0.5f, -1.0f, 0.5f), false);  // clamped, not premultiplied
    EXPECT_EQ((*colors)[0].r, 255);
    EXPECT_EQ((*colors)[0].g, 127);
    EXPECT_EQ((*colors)[0].b, 0);
    Builder::FillSpriteColors(colors.Get(), 4, 0, Color(1, 1, 1, 1), false);
    EXPECT_EQ((*colors)[4].a, 0);
    EXPECT_THROW(Builder::FillSpriteColors(colors.Get(), 4, 2, Color(1, 1, 1, 1), false), managed::ManagedException);
}

TEST_F(SpriteMeshBuilderTest, APlainSpriteIsCopiedScaledAtTheOffsetWithItsIndicesShifted)
{
    Ref<skrimSpriteInfo> sprite = QuadSprite("plain", 2.0f, 4.0f);
    int32_t vertices = 0;
    int32_t indices = 0;
    Builder::CountSpriteGeometry(vertices, indices, sprite.Get());
    EXPECT_EQ(vertices, 4);
    EXPECT_EQ(indices, 6);
    Ref<Array<Vector3>> positions = Array<Vector3>::New(6);
    Ref<Array<Vector2>> uvs = Array<Vector2>::New(6);
    Builder::FillSpriteGeometry(positions.Get(), uvs.Get(), nullptr, nullptr, 2, sprite.Get(), Vector3(2.0f, 1.0f, 1.0f));
    EXPECT_TRUE(VectorNear((*positions)[2], Vector3(-2.0f, -2.0f, 0.0f)));
    EXPECT_TRUE(VectorNear((*positions)[5], Vector3(2.0f, 2.0f, 0.0f)));
    EXPECT_TRUE(VectorNear((*uvs)[5], Vector2(1.0f, 1.0f)));
    Ref<Array<int32_t>> triangles = Array<int32_t>::New(8);
    Builder::FillSpriteIndices(triangles.Get(), 2, 10, sprite.Get());
    const int32_t expected[6] = {10, 13, 11, 12, 13, 10};
    for (int32_t k = 0; k < 6; ++k)
        EXPECT_EQ((*triangles)[2 + k], expected[k]);

    // Too small a destination, or no sprite: the runtime's errors.
    EXPECT_THROW(Builder::FillSpriteIndices(triangles.Get(), 4, 0, sprite.Get()), managed::ManagedException);
    EXPECT_THROW(Builder::CountSpriteGeometry(vertices, indices, nullptr), managed::ManagedException);
}

TEST_F(SpriteMeshBuilderTest, ClippingKeepsTheAskedPartOfTheUntrimmedImage)
{
    Ref<skrimSpriteInfo> sprite = QuadSprite("clip", 100.0f, 50.0f, 0.0f, 0.0f, 1.0f, 0.5f);
    Ref<Array<Vector3>> positions = Array<Vector3>::New(4);
    Ref<Array<Vector2>> uvs = Array<Vector2>::New(4);
    Vector3 center;
    Vector3 extents;
    const Vector3 one(1.0f, 1.0f, 1.0f);

    struct ClipCase
    {
        Vector2 bottomLeft, topRight;
        float x0, x1, u0, u1;
    };
    const ClipCase cases[] = {
        {Vector2(0, 0), Vector2(1, 1), -50.0f, 50.0f, 0.0f, 1.0f},         // the whole quad, unchanged
        {Vector2(0.25f, 0), Vector2(0.75f, 1), -25.0f, 25.0f, 0.25f, 0.75f},  // the middle half of the width
        {Vector2(-1, 0), Vector2(2, 1), -50.0f, 50.0f, 0.0f, 1.0f},        // fractions clamp
    };
    for (const ClipCase& c : cases)
    {
        Builder::FillClippedGeometry(positions.Get(), uvs.Get(), 0, center, extents, sprite.Get(), one, c.bottomLeft,
                                     c.topRight, 0.5f, 2.0f);
        EXPECT_TRUE(VectorNear((*positions)[0], Vector3(c.x0, -25.0f, 0.0f))) << c.x0;
        EXPECT_TRUE(VectorNear((*positions)[3], Vector3(c.x1, 25.0f, 0.0f))) << c.x1;
        EXPECT_TRUE(VectorNear((*uvs)[0], Vector2(c.u0, 0.0f))) << c.u0;
        EXPECT_TRUE(VectorNear((*uvs)[3], Vector2(c.u1, 0.5f))) << c.u1;
        EXPECT_TRUE(VectorNear(center, Vector3((c.x0 + c.x1) * 0.5f, 0.0f, 0.5f)));
        EXPECT_TRUE(VectorNear(extents, Vector3((c.x1 - c.x0) * 0.5f, 25.0f, 2.0f)));
    }

    // A clip rectangle inside the trimmed-away left half collapses to zero width.
    Ref<skrimSpriteInfo> half = RightHalfSprite();
    Builder::FillClippedGeometry(positions.Get(), uvs.Get(), 0, center, extents, half.Get(), one, Vector2(0.0f, 0.0f),
                                 Vector2(0.4f, 1.0f), 0.0f, 0.0f);
    EXPECT_FLOAT_EQ((*positions)[0].x, (*positions)[1].x);
    EXPECT_FLOAT_EQ((*uvs)[0].x, (*uvs)[1].x);
    EXPECT_FLOAT_EQ(extents.x, 0.0f);

    // Not a quad: nothing is written and the box is zero.
    Ref<skrimSpriteInfo> triangle = QuadSprite("tri", 1.0f, 1.0f);
    triangle->positions = Array<Vector3>::New(3);
    int32_t vertices = -1;
    int32_t indices = -1;
    Builder::CountClippedGeometry(vertices, indices, triangle.Get());
    EXPECT_EQ(vertices + indices, 0);
    (*positions)[0] = Vector3(9, 9, 9);
    Builder::FillClippedGeometry(positions.Get(), uvs.Get(), 0, center, extents, triangle.Get(), one, Vector2(0, 0),
                                 Vector2(1, 1), 1.0f, 1.0f);
    EXPECT_TRUE(VectorNear((*positions)[0], Vector3(9, 9, 9)));
    EXPECT_TRUE(VectorNear(extents, Vector3::get_zero()));
}

TEST_F(SpriteMeshBuilderTest, RotatedImagesSwapTheFractionAxesForClippedAndTiledButNotSliced)
{
    // Stored turned: the atlas region is (0, 0) to (0.5, 1).
    Ref<skrimSpriteInfo> sprite = QuadSprite("turned", 32.0f, 32.0f, 0.0f, 0.0f, 0.5f, 1.0f);
    sprite->flipMode = skrimSpriteFlip::RotatedB;
    Ref<Array<Vector3>> positions = Array<Vector3>::New(16);
    Ref<Array<Vector2>> uvs = Array<Vector2>::New(16);
    Vector3 center;
    Vector3 extents;
    const Vector3 one(1.0f, 1.0f, 1.0f);

    // Keep the left half of the image: the image's x runs along the atlas's v.
    Builder::FillClippedGeometry(positions.Get(), uvs.Get(), 0, center, extents, sprite.Get(), one, Vector2(0, 0),
                                 Vector2(0.5f, 1.0f), 0.0f, 0.0f);
    EXPECT_TRUE(VectorNear((*uvs)[0], Vector2(0.0f, 0.0f)));
    EXPECT_TRUE(VectorNear((*uvs)[1], Vector2(0.0f, 0.5f)));
    EXPECT_TRUE(VectorNear((*uvs)[2], Vector2(0.5f, 0.0f)));
    EXPECT_TRUE(VectorNear((*uvs)[3], Vector2(0.5f, 0.5f)));

    // A tiled 48 x 32 over 32 x 32: the cut second tile stops at half the image along v.
    Builder::FillTiledGeometry(positions.Get(), uvs.Get(), 0, center, extents, sprite.Get(), skrimSpriteAnchor::BottomLeft,
                               one, Vector2(48.0f, 32.0f), 0.0f, 0.0f);
    EXPECT_TRUE(VectorNear((*uvs)[7], Vector2(0.5f, 0.5f)));
    EXPECT_TRUE(VectorNear((*uvs)[5], Vector2(0.0f, 0.5f)));

    // Sliced texture coordinates follow the stored corners alone: the same with and without rotation.
    Ref<Array<Vector2>> plain = Array<Vector2>::New(16);
    Builder::FillSlicedGeometry(positions.Get(), uvs.Get(), 0, center, extents, sprite.Get(), skrimSpriteAnchor::BottomLeft,
                                one, Vector2(64, 64), Vector2(0.25f, 0.25f), Vector2(0.25f, 0.25f), 0.0f, 0.0f);
    sprite->flipMode = skrimSpriteFlip::None;
    Builder::FillSlicedGeometry(positions.Get(), plain.Get(), 0, center, extents, sprite.Get(), skrimSpriteAnchor::BottomLeft,
                                one, Vector2(64, 64), Vector2(0.25f, 0.25f), Vector2(0.25f, 0.25f), 0.0f, 0.0f);
    for (int32_t i = 0; i < 16; ++i)
        EXPECT_TRUE(VectorNear((*uvs)[i], (*plain)[i])) << i;
}

TEST_F(SpriteMeshBuilderTest, SlicedSpritesAnchorInWholePixelsAndLeaveTheCentreOutWhenBorderOnly)
{
    Ref<skrimSpriteInfo> sprite = QuadSprite("sliced", 32.0f, 32.0f);
    int32_t vertices = 0;
    int32_t indices = 0;
    Builder::CountSlicedGeometry(vertices, indices, sprite.Get(), false);
    EXPECT_EQ(vertices, 16);
    EXPECT_EQ(indices, 54);
    Builder::CountSlicedGeometry(vertices, indices, sprite.Get(), true);
    EXPECT_EQ(vertices, 16);
    EXPECT_EQ(indices, 48);

    Ref<Array<Vector3>> positions = Array<Vector3>::New(16);
    Ref<Array<Vector2>> uvs = Array<Vector2>::New(16);
    Vector3 center;
    Vector3 extents;
    Builder::FillSlicedGeometry(positions.Get(), uvs.Get(), 0, center, extents, sprite.Get(), skrimSpriteAnchor::Center,
                                Vector3(1, 1, 1), Vector2(51, 51), Vector2(0.25f, 0.25f), Vector2(0.25f, 0.25f), 0.0f, 1.0f);
    // 25.5 truncated: the grid starts 25 pixels left of and below the origin, borders a quarter of the quad.
    EXPECT_TRUE(VectorNear((*positions)[0], Vector3(-25.0f, -25.0f, 0.0f)));
    EXPECT_TRUE(VectorNear((*positions)[5], Vector3(-17.0f, -17.0f, 0.0f)));
    EXPECT_TRUE(VectorNear((*positions)[10], Vector3(18.0f, 18.0f, 0.0f)));
    EXPECT_TRUE(VectorNear((*positions)[15], Vector3(26.0f, 26.0f, 0.0f)));
    EXPECT_TRUE(VectorNear((*uvs)[5], Vector2(0.25f, 0.25f)));
    EXPECT_TRUE(VectorNear((*uvs)[10], Vector2(0.75f, 0.75f)));
    EXPECT_TRUE(VectorNear(center, Vector3(0.5f, 0.5f, 0.0f)));
    EXPECT_TRUE(VectorNear(extents, Vector3(25.5f, 25.5f, 1.0f)));

    Ref<Array<int32_t>> triangles = Array<int32_t>::New(54);
    for (int32_t k = 0; k < 54; ++k)
        (*triangles)[k] = -1;
    Builder::FillSlicedIndices(triangles.Get(), 0, 100, sprite.Get(), true);
    bool centreUsed = false;
    for (int32_t k = 0; k < 48; ++k)
    {
        EXPECT_GE((*triangles)[k], 100);
        EXPECT_LT((*triangles)[k], 116);
        // A triangle using the four centre-cell corners only would be the centre's.
        centreUsed = centreUsed || (k % 3 == 0 && (*triangles)[k] == 105 && (*triangles)[k + 1] == 110);
    }
    EXPECT_FALSE(centreUsed);
    EXPECT_EQ((*triangles)[48], -1);
    Builder::FillSlicedIndices(triangles.Get(), 0, 0, sprite.Get(), false);
    const int32_t centre[6] = {5, 10, 6, 9, 10, 5};  // last, with the quad's facing
    for (int32_t k = 0; k < 6; ++k)
        EXPECT_EQ((*triangles)[48 + k], centre[k]);
}

TEST_F(SpriteMeshBuilderTest, TiledSpritesCutTheLastColumnAndRow)
{
    Ref<skrimSpriteInfo> sprite = QuadSprite("tile", 32.0f, 32.0f);
    int32_t vertices = 0;
    int32_t indices = 0;
    Builder::CountTiledGeometry(vertices, indices, sprite.Get(), Vector2(50, 50));
    EXPECT_EQ(vertices, 16);
    EXPECT_EQ(indices, 24);
    Ref<Array<Vector3>> positions = Array<Vector3>::New(16);
    Ref<Array<Vector2>> uvs = Array<Vector2>::New(16);
    Vector3 center;
    Vector3 extents;
    Builder::FillTiledGeometry(positions.Get(), uvs.Get(), 0, center, extents, sprite.Get(), skrimSpriteAnchor::BottomLeft,
                               Vector3(1, 1, 1), Vector2(50, 50), 0.0f, 1.0f);
    // Tile 0 full, tile 3 (second row and column) cut to 18 / 32 = 0.5625 both ways.
    EXPECT_TRUE(VectorNear((*positions)[0], Vector3(0, 0, 0)));
    EXPECT_TRUE(VectorNear((*positions)[3], Vector3(32, 32, 0)));
    EXPECT_TRUE(VectorNear((*positions)[12], Vector3(32, 32, 0)));
    EXPECT_TRUE(VectorNear((*positions)[15], Vector3(50, 50, 0)));
    EXPECT_TRUE(VectorNear((*uvs)[15], Vector2(0.5625f, 0.5625f)));
    EXPECT_TRUE(VectorNear((*uvs)[7], Vector2(0.5625f, 1.0f)));
    EXPECT_TRUE(VectorNear(center, Vector3(25, 25, 0)));
    EXPECT_TRUE(VectorNear(extents, Vector3(25, 25, 1)));
    Ref<Array<int32_t>> triangles = Array<int32_t>::New(24);
    Builder::FillTiledIndices(triangles.Get(), 0, 0, sprite.Get(), Vector2(50, 50));
    EXPECT_EQ((*triangles)[18], 12);
    EXPECT_EQ((*triangles)[19], 15);

    // An exact multiple: only full tiles.
    Builder::FillTiledGeometry(positions.Get(), uvs.Get(), 0, center, extents, sprite.Get(), skrimSpriteAnchor::BottomLeft,
                               Vector3(1, 1, 1), Vector2(64, 64), 0.0f, 1.0f);
    EXPECT_TRUE(VectorNear((*positions)[15], Vector3(64, 64, 0)));
    EXPECT_TRUE(VectorNear((*uvs)[15], Vector2(1, 1)));
}

TEST_F(SpriteMeshBuilderTest, TiledSpritesWithoutACellOrSizeHaveNoTilesAndHugeOnesAreRefused)
{
    Ref<skrimSpriteInfo> flat = QuadSprite("flat", 32.0f, 32.0f);
    (*flat->untrimmedBoundsData)[1] = Vector3(0.0f, 32.0f, 0.0f);
    Ref<skrimSpriteInfo> tile = QuadSprite("tile", 32.0f, 32.0f);
    struct TileCase
    {
        skrimSpriteInfo* sprite;
        Vector2 dimensions;
        bool refused;
    };
    const TileCase cases[] = {
        {flat.Get(), Vector2(64, 64), false},
        {tile.Get(), Vector2(-64, 64), false},
        {tile.Get(), Vector2(0, 64), false},
        {tile.Get(), Vector2(NAN, 64), false},
        {tile.Get(), Vector2(32.0f * 200.0f, 32.0f * 100.0f), true},  // 20000 tiles
        {tile.Get(), Vector2(1e30f, 32.0f), true},
    };
    for (const TileCase& c : cases)
    {
        const size_t errors = log.messages.size();
        int32_t vertices = -1;
        int32_t indices = -1;
        Builder::CountTiledGeometry(vertices, indices, c.sprite, c.dimensions);
        EXPECT_EQ(vertices, 0) << c.dimensions.x;
        EXPECT_EQ(indices, 0);
        EXPECT_EQ(log.messages.size() - errors, c.refused ? 1u : 0u) << c.dimensions.x;
        Ref<Array<Vector3>> positions = Array<Vector3>::New(0);
        Ref<Array<Vector2>> uvs = Array<Vector2>::New(0);
        Ref<Array<int32_t>> triangles = Array<int32_t>::New(0);
        Vector3 center;
        Vector3 extents;
        Builder::FillTiledGeometry(positions.Get(), uvs.Get(), 0, center, extents, c.sprite, skrimSpriteAnchor::Center,
                                   Vector3(1, 1, 1), c.dimensions, 0.0f, 0.0f);
        Builder::FillTiledIndices(triangles.Get(), 0, 0, c.sprite, c.dimensions);
    }
    // The largest sprite that fits still counts: 16383 tiles, 65532 vertices.
    int32_t vertices = 0;
    int32_t indices = 0;
    Builder::CountTiledGeometry(vertices, indices, tile.Get(), Vector2(32.0f * 16383.0f, 32.0f));
    EXPECT_EQ(vertices, 65532);
}

TEST_F(SpriteMeshBuilderTest, BoxCollidersFaceOutwardAndMirrorUnderANegativeDiagonalOrScale)
{
    Builder::EnsureTables();
    // Every triangle of the table faces away from the box centre; the mirrored table is its reverse.
    for (int32_t t = 0; t < 12; ++t)
    {
        const Vector3 a = (*Builder::boxCorners)[(*Builder::boxTriangles)[3 * t]];
        const Vector3 b = (*Builder::boxCorners)[(*Builder::boxTriangles)[3 * t + 1]];
        const Vector3 c = (*Builder::boxCorners)[(*Builder::boxTriangles)[3 * t + 2]];
        EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), a + b + c), 0.0f) << t;
        EXPECT_EQ((*Builder::boxTrianglesMirrored)[3 * t + 1], (*Builder::boxTriangles)[3 * t + 2]);
    }

    Ref<Array<Vector3>> positions = Array<Vector3>::New(9);
    Ref<Array<int32_t>> triangles = Array<int32_t>::New(37);
    struct BoxCase
    {
        Vector3 diagonal, scale;
        bool mirrored;
    };
    const BoxCase cases[] = {
        {Vector3(1, 1, 1), Vector3(1, 1, 1), false},
        {Vector3(-1, 1, 1), Vector3(1, 1, 1), true},
        {Vector3(1, 1, 1), Vector3(1, -2, 1), true},
        {Vector3(-1, 1, 1), Vector3(1, -1, 1), false},
    };
    for (const BoxCase& c : cases)
    {
        const Matrix4x4 transform = Matrix4x4::Scale(c.diagonal);
        Builder::FillBoxColliderMesh(positions.Get(), triangles.Get(), 1, 1, 5, transform, Vector3(1, 0, 0),
                                     Vector3(1, 2, 3), c.scale);
        Ref<Array<int32_t>> table = c.mirrored ? Builder::boxTrianglesMirrored : Builder::boxTriangles;
        for (int32_t j = 0; j < 36; ++j)
            ASSERT_EQ((*triangles)[1 + j], 5 + (*table)[j]) << c.diagonal.x << " " << c.scale.y;
    }
    // Corner 7 of the last case: transform (-1, 1, 1) after the box (extents times scale, centre times scale).
    EXPECT_TRUE(VectorNear((*positions)[8], Vector3(-2.0f, -2.0f, 3.0f)));

    // Definition colliders switch to the back list on the transform's diagonal only.
    Ref<skrimSpriteInfo> sprite = QuadSprite("collider", 1, 1);
    sprite->colliderVertices = Array<Vector3>::New(1);
    (*sprite->colliderVertices)[0] = Vector3(1, 2, 3);
    sprite->colliderIndicesFront = Array<int32_t>::New(3);
    sprite->colliderIndicesBack = Array<int32_t>::New(3);
    (*sprite->colliderIndicesBack)[0] = 7;
    Builder::FillDefinitionColliderMesh(positions.Get(), triangles.Get(), 0, 0, 10, sprite.Get(),
                                        Matrix4x4::get_identity(), Vector3(-1, 1, 1));
    EXPECT_EQ((*triangles)[0], 10);
    EXPECT_TRUE(VectorNear((*positions)[0], Vector3(-1, 2, 3)));
    Builder::FillDefinitionColliderMesh(positions.Get(), triangles.Get(), 0, 0, 10, sprite.Get(),
                                        Matrix4x4::Scale(Vector3(1, 1, -1)), Vector3(1, 1, 1));
    EXPECT_EQ((*triangles)[0], 17);
}

TEST_F(SpriteMeshBuilderTest, NormalsAreBlendedFromTheQuadCornersAndRegionAnchorsAreWholePixels)
{
    Ref<Array<Vector3>> positions = Array<Vector3>::New(2);
    (*positions)[0] = Vector3(0, 0, 0);
    (*positions)[1] = Vector3(1, 0.5f, 0);
    Ref<Array<Vector3>> quadNormals = Array<Vector3>::New(4);
    (*quadNormals)[0] = Vector3(0, 0, -1);
    (*quadNormals)[1] = Vector3(1, 0, -1);
    (*quadNormals)[2] = Vector3(0, 1, -1);
    (*quadNormals)[3] = Vector3(1, 1, -1);
    Ref<Array<Vector3>> normals = Array<Vector3>::New(1);  // the second position has no slot
    Ref<Array<Vector4>> tangents = Array<Vector4>::New(2);
    Builder::InterpolateNormals(positions.Get(), Vector3(0, 0, 0), Vector3(1, 1, 0), quadNormals.Get(),
                                Array<Vector4>::New(3).Borrow(), normals.Get(), tangents.Get());
    EXPECT_TRUE(VectorNear((*normals)[0], Vector3(0, 0, -1)));
    EXPECT_EQ((*tangents)[1], Vector4::get_zero());  // three tangents: not a quad's
    Ref<Array<Vector3>> second = Array<Vector3>::New(2);
    Builder::InterpolateNormals(positions.Get(), Vector3(0, 0, 0), Vector3(1, 1, 0), quadNormals.Get(), nullptr,
                                second.Get(), nullptr);
    EXPECT_TRUE(VectorNear((*second)[1], Vector3(1.0f, 0.5f, -1.0f)));

    struct AnchorCase
    {
        int32_t anchor;
        float width, height;
        Vector2 expected;
    };
    const AnchorCase cases[] = {
        {4, 5, 5, Vector2(2, 2)},   {0, 64, 32, Vector2(0, 32)}, {8, 64, 32, Vector2(64, 0)},
        {9, 64, 32, Vector2(0, 0)}, {-1, 5, 5, Vector2(0, 0)},   {5, 7, 9, Vector2(7, 4)},
    };
    for (const AnchorCase& c : cases)
        EXPECT_TRUE(VectorNear(Builder::RegionAnchorOffset(static_cast<skrimSpriteAnchor>(c.anchor), c.width, c.height),
                                c.expected))
            << c.anchor;
}
} // namespace
