// The sprite kinds that compute their own mesh: the clipped bar, the nine-slice panel and the tiled fill, as
// layouts and the game size, tint and clip them.
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Toolkits/Skrimkit/SpriteKindTestSupport.h"
#include "Toolkits/Skrimkit/Sprites/skrimClippedSprite.h"
#include "Toolkits/Skrimkit/Sprites/skrimSlicedSprite.h"
#include "Toolkits/Skrimkit/Sprites/skrimTiledSprite.h"

namespace
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::Rect;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using Skrimkit::skrimClippedSprite;
using Skrimkit::skrimSlicedSprite;
using Skrimkit::skrimSpriteAnchor;
using Skrimkit::skrimSpriteCollectionData;
using Skrimkit::skrimSpriteInfo;
using Skrimkit::skrimTiledSprite;
using skrimtest::VectorNear;

class SpriteKindsTest : public skrimtest::SpriteKindTest
{
public:
    // A 4 x 2 bar, and a 32 x 32 texel-1 square (the sliced and tiled cases' sprite).
    Ref<skrimSpriteCollectionData> Kinds()
    {
        Ref<OrvelEngine::Material> material = NewMaterial();
        return CollectionOf("Kinds", {Quad("bar", 4, 2, 0.125f, material.Get()), Quad("square", 32, 32, 1.0f, material.Get())});
    }
    template <typename T>
    static void Extent(T* sprite, float& minX, float& maxX, float& minY, float& maxY)
    {
        minX = minY = 1e9f;
        maxX = maxY = -1e9f;
        for (int32_t i = 0; i < sprite->meshPositions->get_Length(); ++i)
        {
            const Vector3 p = (*sprite->meshPositions)[i];
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    }
};

TEST_F(SpriteKindsTest, AClippedSpriteShowsThePartItsClipRectangleNames)
{
    Ref<skrimClippedSprite> bar = NewKind<skrimClippedSprite>(Kinds().Get(), 0);
    EXPECT_TRUE(VectorNear((*bar->meshPositions)[0], Vector3(-2, -1, 0)));
    EXPECT_TRUE(VectorNear((*bar->meshPositions)[3], Vector3(2, 1, 0)));
    EXPECT_TRUE(VectorNear((*bar->meshUvs)[3], Vector2(1, 1)));

    bar->set_ClipRect(Rect(0.25f, 0, 0.5f, 1));
    EXPECT_TRUE(VectorNear((*bar->meshPositions)[0], Vector3(-1, -1, 0)));
    EXPECT_TRUE(VectorNear((*bar->meshPositions)[3], Vector3(1, 1, 0)));
    EXPECT_TRUE(VectorNear((*bar->meshUvs)[0], Vector2(0.25f, 0)));
    EXPECT_TRUE(VectorNear((*bar->meshUvs)[3], Vector2(0.75f, 1)));
    const Rect back = bar->get_ClipRect();
    EXPECT_FLOAT_EQ(back.x, 0.25f);
    EXPECT_FLOAT_EQ(back.width, 0.5f);
    EXPECT_FLOAT_EQ(back.height, 1.0f);
    EXPECT_EQ(bar->VertexCount(), 4);
}

TEST_F(SpriteKindsTest, AClippedSpriteOfAShapedRecordDrawsNothingButKeepsAMeshAndTheSortingDepth)
{
    Ref<skrimSpriteCollectionData> kinds = Kinds();
    Ref<skrimSpriteInfo> shaped = (*kinds->sprites)[0];
    shaped->complexGeometry = true;
    Ref<skrimClippedSprite> bar = NewKind<skrimClippedSprite>(kinds.Get(), 0);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_TRUE(VectorNear((*bar->meshPositions)[i], Vector3(0, 0, 0))) << i;
    ASSERT_NE(bar->mesh, nullptr);
    EXPECT_EQ(bar->mesh->get_vertexCount(), 4);

    shaped->complexGeometry = false;
    bar->sortingOrder = -2;
    bar->Build();
    EXPECT_NEAR(bar->mesh->get_bounds().get_center().z, 0.02f, 1e-6f);
}

TEST_F(SpriteKindsTest, ASlicedPanelIsSixteenVerticesSizedInPixelsFromItsAnchor)
{
    Ref<skrimSlicedSprite> panel = NewKind<skrimSlicedSprite>(Kinds().Get(), 1);
    EXPECT_EQ(panel->meshPositions->get_Length(), 16);
    EXPECT_EQ(panel->meshIndices->get_Length(), 54);
    float minX, maxX, minY, maxY;
    Extent(panel.Get(), minX, maxX, minY, maxY);
    EXPECT_FLOAT_EQ(minX, 0);
    EXPECT_FLOAT_EQ(maxX, 50);
    EXPECT_FLOAT_EQ(minY, 0);
    EXPECT_FLOAT_EQ(maxY, 50);

    panel->set_BorderOnly(true);
    EXPECT_EQ(panel->meshIndices->get_Length(), 48);
    EXPECT_EQ(panel->meshPositions->get_Length(), 16);
    panel->set_BorderOnly(false);
    EXPECT_EQ(panel->meshIndices->get_Length(), 54);

    // An equal size is no change: the positions are not refilled.
    (*panel->meshPositions)[0] = Vector3(-7, -7, -7);
    panel->set_dimensions(Vector2(50.0f, 50.000001f));
    EXPECT_TRUE(VectorNear((*panel->meshPositions)[0], Vector3(-7, -7, -7)));
    panel->set_dimensions(Vector2(80, 40));
    Extent(panel.Get(), minX, maxX, minY, maxY);
    EXPECT_FLOAT_EQ(maxX, 80);
    EXPECT_FLOAT_EQ(maxY, 40);
}

TEST_F(SpriteKindsTest, ALegacyPanelMovesItsScaleIntoItsDimensions)
{
    Ref<skrimSlicedSprite> panel = AddKind<skrimSlicedSprite>(NativeObject());
    panel->set_collection(Kinds().Get());
    panel->spriteId = 1;
    panel->legacyScaleMode = true;
    panel->scale = Vector3(2, 3, 1);
    panel->Build();
    EXPECT_EQ(panel->get_anchor(), skrimSpriteAnchor::Center);
    EXPECT_TRUE(VectorNear(panel->get_dimensions(), Vector2(64, 96)));
    EXPECT_TRUE(VectorNear(panel->get_scale(), Vector3(1, 1, 1)));
    EXPECT_FALSE(panel->legacyScaleMode);
    EXPECT_EQ(log.Count("pivot"), 0u);
}

TEST_F(SpriteKindsTest, ATiledFillCountsItsTilesAndKeepsItsAnchorUnrounded)
{
    Ref<skrimTiledSprite> floor = NewKind<skrimTiledSprite>(Kinds().Get(), 1);
    EXPECT_EQ(floor->meshPositions->get_Length(), 16);  // 2 x 2 tiles, the last row and column cut
    EXPECT_EQ(floor->meshIndices->get_Length(), 24);
    EXPECT_EQ(floor->VertexCount(), 16);
    EXPECT_TRUE(VectorNear(floor->boundsCenter, Vector3(25, 25, 0)));
    EXPECT_TRUE(VectorNear(floor->boundsExtents, Vector3(25, 25, 0.5f)));

    floor->set_Anchor(skrimSpriteAnchor::Center);
    float minX, maxX, minY, maxY;
    Extent(floor.Get(), minX, maxX, minY, maxY);
    EXPECT_FLOAT_EQ(minX, -25);
    EXPECT_FLOAT_EQ(maxX, 25);
    EXPECT_FLOAT_EQ(minY, -25);

    // A tint rewrites the colours only.
    (*floor->meshPositions)[0] = Vector3(-7, -7, -7);
    floor->set_color(Color(1, 0, 0, 1));
    EXPECT_EQ((*floor->meshColors)[15].g, 0);
    EXPECT_EQ((*floor->meshColors)[15].r, 255);
    EXPECT_TRUE(VectorNear((*floor->meshPositions)[0], Vector3(-7, -7, -7)));
}

TEST_F(SpriteKindsTest, ResizingATiledFillAnchoredOnTheRightKeepsItsLeftEdge)
{
    struct ReshapeCase
    {
        skrimSpriteAnchor anchor;
        float moved;
    };
    for (const ReshapeCase c : {ReshapeCase{skrimSpriteAnchor::BottomLeft, 0}, ReshapeCase{skrimSpriteAnchor::CenterRight, 10}})
    {
        Ref<skrimTiledSprite> floor = NewKind<skrimTiledSprite>(Kinds().Get(), 1);
        floor->set_Anchor(c.anchor);
        floor->ReshapeBounds(Vector3(0, 0, 0), Vector3(10, 0, 0));
        EXPECT_TRUE(VectorNear(floor->get_Dimensions(), Vector2(60, 50))) << int(c.anchor);
        Ref<OrvelEngine::Transform> place = floor->get_transform();
        EXPECT_TRUE(VectorNear(place->get_position(), Vector3(c.moved, 0, 0))) << int(c.anchor);
    }
}
} // namespace
