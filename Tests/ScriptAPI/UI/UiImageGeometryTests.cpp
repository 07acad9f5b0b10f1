// The image's geometry kinds on real rect transforms: the white quad without a sprite, keeping the sprite's aspect
// by the pivot, trimmed margins, nine slices and their borders in small rects, tiles with their clipped last row
// and column and the cap on their count, linear and radial fills, and the repair of stored fill values.
#include <cmath>

#include "Tests/ScriptAPI/UI/UiImageTestSupport.h"

namespace
{
using managed::Ref;
using OrvelEngine::Vector2;
using OrvelEngine::UI::UiFillShape;
using OrvelEngine::UI::UiImage;
using OrvelEngine::UI::UiImageKind;
using namespace uitest;

class UiImageGeometryTest : public uitest::UiGraphicTest
{
protected:
    Ref<UiImage> ImageOf(float width, float height, OrvelEngine::Sprite* sprite, UiImageKind kind,
                         Orvel::GameObject** made = nullptr)
    {
        Orvel::GameObject* element = Drawable("Image", canvas, width, height);
        if (made != nullptr)
            *made = element;
        Ref<UiImage> image = Add<UiImage>(element);
        image->set_Sprite(sprite);
        image->set_Kind(kind);
        return image;
    }
    static int32_t Quads(const std::vector<float>& xy) { return int32_t(xy.size() / 8); }
    Orvel::GameObject* canvas = OverlayCanvas();
};

TEST_F(UiImageGeometryTest, WithoutASpriteEveryKindDrawsTheWhiteQuad)
{
    for (UiImageKind kind : {UiImageKind::Simple, UiImageKind::Sliced, UiImageKind::Tiled, UiImageKind::Filled})
    {
        Ref<UiImage> image = ImageOf(40, 20, nullptr, kind);
        EXPECT_EQ(FilledPositions(image.Get()), (std::vector<float>{-20, -10, -20, 10, 20, 10, 20, -10}));
    }
}

TEST_F(UiImageGeometryTest, KeepingTheAspectPlacesTheNarrowerQuadByThePivot)
{
    Ref<OrvelEngine::Sprite> square = TestSprite(32, 32);
    Orvel::GameObject* element = nullptr;
    Ref<UiImage> image = ImageOf(200, 100, square.Get(), UiImageKind::Simple, &element);
    image->set_KeepAspect(true);
    EXPECT_EQ(FilledPositions(image.Get()), (std::vector<float>{-50, -50, -50, 50, 50, 50, 50, -50}));
    ElementRect(element)->set_pivot(Vector2(0.0f, 0.5f));
    EXPECT_EQ(FilledPositions(image.Get()), (std::vector<float>{0, -50, 0, 50, 100, 50, 100, -50}));
}

TEST_F(UiImageGeometryTest, TrimmedMarginsInsetTheSimpleQuad)
{
    Ref<OrvelEngine::Sprite> trimmed = TestSprite(32, 32, Vector4f(0, 0, 0, 0), 8, 0, 0, 16);
    Ref<UiImage> image = ImageOf(64, 64, trimmed.Get(), UiImageKind::Simple);
    EXPECT_EQ(FilledPositions(image.Get()), (std::vector<float>{-16, -32, -16, 0, 32, 0, 32, -32}));
}

TEST_F(UiImageGeometryTest, NineSlicesKeepTheirCornersAndShrinkThemInASmallRect)
{
    Ref<OrvelEngine::Sprite> framed = TestSprite(32, 32, Vector4f(8, 8, 8, 8));
    Ref<UiImage> image = ImageOf(100, 60, framed.Get(), UiImageKind::Sliced);
    std::vector<float> xy = FilledPositions(image.Get());
    ASSERT_EQ(xy.size(), 72u);  // 36 vertices
    // The first column's bottom quad is the bottom-left corner, 8 x 8; the centre spans between the corners.
    EXPECT_EQ((std::vector<float>(xy.begin(), xy.begin() + 8)), (std::vector<float>{-50, -30, -50, -22, -42, -22, -42, -30}));
    EXPECT_EQ((std::vector<float>(xy.begin() + 32, xy.begin() + 40)),
              (std::vector<float>{-42, -22, -42, 22, 42, 22, 42, -22}));
    image->set_DrawCentre(false);
    EXPECT_EQ(FilledPositions(image.Get()).size(), 64u);  // 32 vertices

    Ref<UiImage> small = ImageOf(10, 60, framed.Get(), UiImageKind::Sliced);
    xy = FilledPositions(small.Get());
    ASSERT_EQ(xy.size(), 72u);
    EXPECT_FLOAT_EQ(xy[4], 0.0f);   // the left border shrank to half the width
    EXPECT_FLOAT_EQ(xy[24 + 0], 0.0f);  // the middle column has no width
    EXPECT_FLOAT_EQ(xy[24 + 4], 0.0f);
}

TEST_F(UiImageGeometryTest, TilesRepeatAtPixelSizeWithTheLastOnesClipped)
{
    Ref<OrvelEngine::Sprite> plain = TestSprite(32, 32);
    Ref<UiImage> image = ImageOf(100, 50, plain.Get(), UiImageKind::Tiled);
    managed::Ref<OrvelEngine::UI::UiVertexList> list = managed::New<OrvelEngine::UI::UiVertexList>();
    image->FillVertices(list.Get());
    ASSERT_EQ(list->get_Count(), 32);  // 4 columns x 2 rows
    const OrvelEngine::UIVertex lastTopRight = list->get_Item(31 - 1);  // the last quad's top-right corner
    EXPECT_FLOAT_EQ(lastTopRight.position.x, 50.0f);
    EXPECT_FLOAT_EQ(lastTopRight.position.y, 25.0f);
    EXPECT_NEAR(lastTopRight.uv0.x, 4.0f / 32.0f, 1e-6f);
    EXPECT_NEAR(lastTopRight.uv0.y, 18.0f / 32.0f, 1e-6f);
}

TEST_F(UiImageGeometryTest, TheTileCountIsCappedAndAFarRegionStillEnds)
{
    // A 1-pixel centre on 1000 units: 100 columns of 10 units (and the rows capped the same way).
    Ref<OrvelEngine::Sprite> dot = TestSprite(1, 1);
    Ref<UiImage> wide = ImageOf(1000, 1, dot.Get(), UiImageKind::Tiled);
    const std::vector<float> xy = FilledPositions(wide.Get());
    EXPECT_GE(Quads(xy), 100 * 100);
    EXPECT_LE(Quads(xy), 101 * 101);
    EXPECT_FLOAT_EQ(xy[8] - xy[0], 10.0f);

    // Borders of 1e8 units round a 256-unit region: its tiles are far below the floats' spacing there, yet the
    // build ends with the capped count.
    Ref<OrvelEngine::Sprite> huge = TestSprite(2e8f, 4, Vector4f(1e8f, 0, 1e8f, 0));
    Ref<UiImage> far = ImageOf(2e8f + 256.0f, 4, huge.Get(), UiImageKind::Tiled);
    const int32_t quads = Quads(FilledPositions(far.Get()));
    EXPECT_GT(quads, 0);
    EXPECT_LE(quads, 101 * 101 + 2 * 101 + 2 * 101 + 4);
}

TEST_F(UiImageGeometryTest, FillsRevealTheirFractionLinearlyAndRadially)
{
    Ref<OrvelEngine::Sprite> plain = TestSprite(32, 32);
    Ref<UiImage> image = ImageOf(100, 100, plain.Get(), UiImageKind::Filled);
    image->set_FillShape(UiFillShape::Horizontal);
    image->set_FillFraction(0.25f);
    EXPECT_EQ(FilledPositions(image.Get()), (std::vector<float>{-50, -50, -50, 50, -25, 50, -25, -50}));
    image->set_FillStart(1);
    EXPECT_EQ(FilledPositions(image.Get()), (std::vector<float>{25, -50, 25, 50, 50, 50, 50, -50}));
    image->set_FillFraction(0.0005f);
    EXPECT_TRUE(FilledPositions(image.Get()).empty());

    image->set_FillShape(UiFillShape::RadialQuarter);
    EXPECT_EQ(image->get_FillStart(), 0);
    image->set_FillFraction(0.5f);
    const std::vector<float> triangle = FilledPositions(image.Get());
    ASSERT_EQ(triangle.size(), 8u);
    const float expected[8] = {-50, -50, -50, 50, 50, 50, 50, 50};  // bottom-right moved onto top-right
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(triangle[i], expected[i], 1e-3f) << i;

    image->set_FillShape(UiFillShape::RadialFull);
    image->set_FillFraction(0.25f);
    const std::vector<float> quarter = FilledPositions(image.Get());
    EXPECT_EQ(quarter, (std::vector<float>{-50, -50, -50, 0, 0, 0, 0, -50}));
    image->set_FillFraction(0.6f);
    EXPECT_EQ(FilledPositions(image.Get()).size(), 24u);  // 12 vertices
    image->set_FillFraction(1.0f);
    EXPECT_EQ(FilledPositions(image.Get()), (std::vector<float>{-50, -50, -50, 50, 50, 50, 50, -50}));
}

TEST_F(UiImageGeometryTest, ANegativeRadialStartRaisesOutOfTheBuild)
{
    Ref<OrvelEngine::Sprite> plain = TestSprite(32, 32);
    Ref<UiImage> image = ImageOf(100, 100, plain.Get(), UiImageKind::Filled);
    image->set_FillShape(UiFillShape::RadialQuarter);
    image->set_FillFraction(0.5f);
    image->set_FillStart(-1);
    EXPECT_THROW(FilledPositions(image.Get()), managed::ManagedException);
}

TEST_F(UiImageGeometryTest, StoredFillValuesAreRepaired)
{
    struct Case
    {
        UiFillShape shape;
        int32_t start;
        float fraction;
        int32_t repairedStart;
        float repairedFraction;
    };
    const Case cases[] = {
        {UiFillShape::Vertical, 3, 0.5f, 0, 0.5f},
        {UiFillShape::RadialHalf, 3, 0.5f, 3, 0.5f},
        {UiFillShape::RadialFull, -1, 2.0f, 0, 1.0f},
        {UiFillShape::RadialQuarter, 4, -1.0f, 0, 0.0f},
        {UiFillShape::Horizontal, 1, 0.25f, 1, 0.25f},
    };
    Ref<UiImage> image = ImageOf(10, 10, nullptr, UiImageKind::Filled);
    for (const Case& c : cases)
    {
        image->fillShape = c.shape;
        image->fillStart = c.start;
        image->fillFraction = c.fraction;
        image->OnAfterDeserialize();
        EXPECT_EQ(image->fillStart, c.repairedStart) << int(c.shape) << " " << c.start;
        EXPECT_EQ(image->fillFraction, c.repairedFraction);
    }
}
} // namespace

namespace
{
TEST_F(UiImageGeometryTest, ANegativeStartSetFromCodeIsLoggedAndTheImageStaysDirty)
{
    Ref<OrvelEngine::Sprite> plain = TestSprite(32, 32);
    Ref<UiImage> image = ImageOf(100, 100, plain.Get(), UiImageKind::Filled);
    image->set_FillShape(UiFillShape::RadialQuarter);
    image->set_FillFraction(0.5f);
    Frame();
    image->set_FillStart(-1);
    uitest::LoggedLines logged;
    Frame();
    EXPECT_EQ(logged.Containing("IndexOutOfRangeException"), 1u);
    EXPECT_TRUE(image->verticesDirty);
}
} // namespace

namespace
{
TEST_F(UiImageGeometryTest, DegenerateSpritesGiveFiniteBoundedGeometry)
{
    Ref<OrvelEngine::Sprite> empty = TestSprite(0, 0, Vector4f(5, 5, 5, 5));
    Ref<OrvelEngine::Sprite> oversized = TestSprite(4, 4, Vector4f(30, 30, 30, 30));
    Ref<OrvelEngine::Sprite> flat = TestSprite(8, 8, Vector4f(2, 2, 2, 2));
    ScriptingObjectToNative<::Sprite>(reinterpret_cast<ScriptingObjectPtr>(flat.Get()))->SetPixelsToUnits(0.0f);
    for (OrvelEngine::Sprite* sprite : {empty.Get(), oversized.Get(), flat.Get()})
        for (UiImageKind kind : {UiImageKind::Simple, UiImageKind::Sliced, UiImageKind::Tiled, UiImageKind::Filled})
        {
            Ref<UiImage> image = ImageOf(50, 50, sprite, kind);
            image->set_KeepAspect(true);
            image->set_FillFraction(0.3f);
            const std::vector<float> xy = FilledPositions(image.Get());
            EXPECT_LE(Quads(xy), 101 * 101 + 4 * 101 + 4) << int(kind);
            for (float value : xy)
                ASSERT_TRUE(std::isfinite(value)) << int(kind);
        }
}
} // namespace
